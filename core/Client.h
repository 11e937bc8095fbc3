#pragma once
// The client: the one object that owns the whole state of a table client (grouped by the module
// that owns it), its windows and the references to the platform services. Procedures take the
// client they act on; several clients can live in one process (tests), each on its own App.

#include <QString>
#include <memory>

#include "core/Hand.h"
#include "core/ImageResource.h"
#include "core/Profiles.h"
#include "core/Proxy.h"
#include "core/Reconnect.h"
#include "core/Session.h"
#include "core/Sound.h"
#include "core/Tick.h"
#include "core/Total.h"
#include "items/PropState.h"
#include "table/TableState.h"
#include "window/WindowState.h"

namespace tobrin::app {
class App;
}
namespace tobrin::desktop {
class DesktopServices;
}
namespace tobrin::forms {
class Forms;
}
namespace tobrin::table {
class Hero;
class MainForm;
class Score;
}  // namespace tobrin::table

namespace tobrin::core {

class frmExit;
class frmOtherExit;
class frmReconnect;

// The title of message boxes that show the program's default title.
inline const QString kDefaultTitle = QStringLiteral("Tobrin");

// What the client is given by the process that runs it.
struct ClientOptions {
  // The lobby's command line (the program's arguments joined by single blanks).
  QString commandLine;
  // Another copy of the program runs for this user from the same program path.
  bool previousInstance = false;
  // The name of the game site in the welcome line of the login result.
  QString siteName = QStringLiteral("Vezra山庄");
};

class Client {
 public:
  Client(app::App& app, desktop::DesktopServices& desktop, ClientOptions options);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Loads the table window, which runs the start-up sequence. Returns when start-up is over (or
  // the process ended: App().Ended()).
  void Start();

  app::App& App() { return app_; }
  desktop::DesktopServices& Desktop() { return desktop_; }
  forms::Forms& Forms() { return *forms_; }
  const ClientOptions& Options() const { return options_; }

  // The windows.
  table::MainForm& MainForm() { return *mainForm_; }
  core::frmReconnect& frmReconnect() { return *frmReconnect_; }
  core::frmExit& frmExit() { return *frmExit_; }
  core::frmOtherExit& frmOtherExit() { return *frmOtherExit_; }
  table::Score& Score() { return *score_; }
  table::Hero& Hero() { return *hero_; }

  // State, by module.
  TotalState total;
  TickState tick;
  SessionState session;
  DisplayState display;
  ImageTables images;
  ProxyState proxy;
  ProfileState profiles;
  HandState hand;
  ReconnectState reconnect;
  SoundState sound;
  table::TableState table;
  window::WindowState window;
  items::PropState items;

 private:
  void WireMainForm();

  app::App& app_;
  desktop::DesktopServices& desktop_;
  ClientOptions options_;
  std::unique_ptr<forms::Forms> forms_;
  std::unique_ptr<table::MainForm> mainForm_;
  std::unique_ptr<core::frmReconnect> frmReconnect_;
  std::unique_ptr<core::frmExit> frmExit_;
  std::unique_ptr<core::frmOtherExit> frmOtherExit_;
  std::unique_ptr<table::Score> score_;
  std::unique_ptr<table::Hero> hero_;
};

}  // namespace tobrin::core
