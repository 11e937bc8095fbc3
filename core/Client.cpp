/*
 * Builds the table client's windows on one forms registry, ties the owned dialogs to the table
 * window, and routes window-state changes and main-form events to the free procedures that take
 * the client. The constructor creates forms_ before any window, since each window is built on it.
 * The destructor restores the message hook and then releases the windows in reverse order, with
 * the registry last. Start runs the main form's Load, which begins the start-up sequence.
 */
#include "core/Client.h"

#include "core/Connection.h"
#include "core/Leave.h"
#include "core/Reconnect.h"
#include "core/Startup.h"
#include "core/Tick.h"
#include "platform/app/App.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"

#include <QWidget>
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableForms.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

Client::Client(app::App& app, desktop::DesktopServices& desktop, ClientOptions options)
    : app_(app),
      desktop_(desktop),
      options_(std::move(options)),
      forms_(std::make_unique<forms::Forms>(app)),
      mainForm_(std::make_unique<table::MainForm>(*forms_)),
      frmReconnect_(std::make_unique<core::frmReconnect>(*forms_, *this)),
      frmExit_(std::make_unique<core::frmExit>(*forms_, *this)),
      frmOtherExit_(std::make_unique<core::frmOtherExit>(*forms_, *this)),
      score_(std::make_unique<table::Score>(*forms_)),
      hero_(std::make_unique<table::Hero>(*forms_)) {
  table::OwnedByTable(*this, *frmExit_);
  table::OwnedByTable(*this, *frmOtherExit_);
  table::OwnedByTable(*this, *score_);
  table::OwnedByTable(*this, *hero_);
  // Minimising and restoring our windows goes through the desktop's system command, which does
  // what the window system needs (hiding the window where no window manager would).
  forms_->applyWindowState = [this](QWidget& window, int state) {
    // Maximising is shown directly on the widget; every other state goes to the desktop, where any
    // value other than minimised counts as a restore.
    if (state == forms::kStateMaximized) {
      window.showMaximized();
      return;
    }
    desktop_.SendSysCommand(desktop_.HandleOf(&window), state == forms::kStateMinimized
                                                            ? desktop::SysCommand::Minimize
                                                            : desktop::SysCommand::Restore);
  };
  WireMainForm();
}

Client::~Client() {
  // The hook saved in g_lOldWndProc is put back only when the session records that one was
  // installed.
  if (session.hookInstalled) desktop_.SetMessageHook(session.g_lOldWndProc);
  // The windows go before their registry.
  hero_.reset();
  score_.reset();
  frmOtherExit_.reset();
  frmExit_.reset();
  frmReconnect_.reset();
  mainForm_.reset();
  forms_.reset();
}

// Each handler captures this, so the main form, which the destructor releases before the client is
// gone, never calls into a dead client. Form_Unload's int argument is ignored.
void Client::WireMainForm() {
  table::MainForm& f = *mainForm_;
  f.Form_Load = [this] { MainForm_Load(*this); };
  f.Form_Activate = [this] { MainForm_Activate(*this); };
  f.Form_Unload = [this](int&) { MainForm_Unload(*this); };
  f.Form_Resize = [this] { window::MainForm_Resize(*this); };
  f.TimerBong.OnTimer = [this] { TimerBong_Timer(*this); };
  f.TimerKeepAlive.OnTimer = [this] { TimerKeepAlive_Timer(*this); };
  f.Winsock1.OnDataArrival = [this](int n) { Winsock1_DataArrival(*this, n); };
  f.Winsock1.OnClose = [this] { Winsock1_Close(*this); };
}

void Client::Start() {
  app_.Guard([this] { mainForm_->Load(); });
}

}  // namespace tobrin::core
