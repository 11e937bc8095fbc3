/*
 * Builds the lobby window: a status label, the masked command line, the client's title, one send
 * button per message in kSentMessages, a start button and a scrolling log. Button clicks go
 * through loop_.RunCallback into StartClient or SendToClient. The desktop message hook installed
 * here sends messages addressed to this window into the log and the optional log file, and passes
 * all others to the hook it replaced. The destructor puts that hook back before stopping the
 * client. AddLine feeds both the list and stdout, and UpdateStatus keeps the start button disabled
 * while the client runs.
 */
#include "tools/lobby/LobbyWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/app/EventLoop.h"
#include "tools/lobby/LobbyMessages.h"
#include "tools/lobby/MessageLogFile.h"

namespace tobrin::lobby {

namespace {
// Upper bound on list items; AddLine drops the oldest items once it is passed.
constexpr int kMaxLogLines = 2000;

// Local wall-clock time in hours, minutes, seconds and milliseconds, put in front of every log
// line.
QString Stamp() {
  return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}
}  // namespace

LobbyWindow::LobbyWindow(LobbyOptions options, desktop::DesktopServices& desktop,
                         app::EventLoop& loop, MessageLogFile* logFile)
    : options_(std::move(options)),
      desktop_(desktop),
      loop_(loop),
      logFile_(logFile),
      client_(loop) {
  setWindowTitle(options_.title);
  resize(560, 420);

  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(this);
  status_->setTextFormat(Qt::PlainText);
  layout->addWidget(status_);
  auto* line =
      new QLabel(QStringLiteral("command line: %1").arg(MaskedCommandLine(options_.fields)), this);
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  // Plain text that can be selected, so the command line can be copied out of the window.
  line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(line);
  auto* clientTitle =
      new QLabel(QStringLiteral("client window: \"%1\"").arg(options_.clientTitle), this);
  clientTitle->setTextFormat(Qt::PlainText);
  layout->addWidget(clientTitle);

  auto* buttons = new QHBoxLayout;
  for (uint32_t message : kSentMessages) {
    auto* button =
        new QPushButton(QStringLiteral("%1 %2").arg(message).arg(MeaningToClient(message)), this);
    button->setToolTip(MessageName(message));
    // The outer lambda holds the message by value, and the send itself runs through the event
    // loop.
    connect(button, &QPushButton::clicked,
            [this, message] { loop_.RunCallback([&] { SendToClient(message); }); });
    buttons->addWidget(button);
    // Keyed by message so SendButton can find a button; if a message appeared twice in
    // kSentMessages, the map would keep only the last button.
    sendButtons_[message] = button;
  }
  layout->addLayout(buttons);
  startButton_ = new QPushButton(QStringLiteral("start client"), this);
  connect(startButton_, &QPushButton::clicked,
          [this] { loop_.RunCallback([&] { StartClient(); }); });
  layout->addWidget(startButton_);

  log_ = new QListWidget(this);
  log_->setUniformItemSizes(true);
  layout->addWidget(log_, 1);

  // Set before any start is possible, so every exit of the client is reported.
  client_.OnFinished = [this](int exitCode, bool crashed) { OnClientFinished(exitCode, crashed); };
  // SetMessageHook hands back the hook it replaces; it is kept so OnWindowMessage can chain to it
  // and the destructor can restore it.
  previousHook_ = desktop_.SetMessageHook(
      [this](const desktop::WindowMessage& message) { return OnWindowMessage(message); });
  UpdateStatus();
  // The note is logged only outside caption mode and when the title differs from the one the
  // client searches for.
  if (!InCaptionMode(options_.fields) && options_.title != kClientLobbyTitle) {
    AddLine(QStringLiteral("note: out of caption mode the client looks for a lobby titled \"%1\"")
                .arg(kClientLobbyTitle));
  }
}

LobbyWindow::~LobbyWindow() {
  // The previous hook is restored first, so the installed lambda no longer refers to this object
  // while it is torn down.
  desktop_.SetMessageHook(std::move(previousHook_));
  StopClient();
}

QPushButton* LobbyWindow::SendButton(uint32_t message) const {
  auto it = sendButtons_.find(message);
  // Null for a message that has no button.
  return it == sendButtons_.end() ? nullptr : it->second;
}

void LobbyWindow::StartClient() {
  QString error;
  std::optional<QString> line = BuildCommandLine(options_.fields, &error);
  // When BuildCommandLine fails, Start is not called and error already holds the reason.
  if (!line || !client_.Start(options_.clientPath, *line, &error)) {
    AddLine(QStringLiteral("cannot start the client: %1").arg(error));
  } else {
    AddLine(QStringLiteral("client started (pid %1)").arg(client_.Pid()));
  }
  UpdateStatus();
}

void LobbyWindow::StopClient() {
  // Does nothing when no client runs, so the call in the destructor after closeEvent returns at
  // once.
  if (!client_.Running()) return;
  client_.Stop();
  AddLine(QStringLiteral("client stopped"));
  UpdateStatus();
}

bool LobbyWindow::SendToClient(uint32_t message) {
  // Looked up afresh on every send, so a restarted client's new window is found; a handle of 0
  // means no window was found.
  desktop::WindowHandle client = desktop_.FindWindow(options_.clientTitle);
  if (client == 0 || !desktop_.PostMessage(client, message, 0, 0)) {
    AddLine(QStringLiteral("→ %1 %2: no window titled \"%3\"")
                .arg(message)
                .arg(MessageName(message), options_.clientTitle));
    return false;
  }
  AddLine(QStringLiteral("→ %1 %2: %3")
              .arg(message)
              .arg(MessageName(message), MeaningToClient(message)));
  return true;
}

bool LobbyWindow::OnWindowMessage(const desktop::WindowMessage& message) {
  // Messages for other windows go to the previous hook, and count as unhandled when there is none.
  if (message.window != desktop_.HandleOf(this)) {
    return previousHook_ && previousHook_(message);
  }
  // The file gets the line before the on-screen log.
  if (logFile_) logFile_->Append(LogFileLine(message));
  AddLine(QStringLiteral("← %1").arg(DescribeReceived(message)));
  // System commands get the default handling: restore or minimise this window.
  return message.message != desktop::kSysCommandMessage;
}

void LobbyWindow::OnClientFinished(int exitCode, bool crashed) {
  AddLine(crashed ? QStringLiteral("client ended by a signal")
                  : QStringLiteral("client ended (exit code %1)").arg(exitCode));
  UpdateStatus();
}

void LobbyWindow::closeEvent(QCloseEvent* event) {
  StopClient();
  event->accept();
  // OnClosed is optional and is run through the event loop.
  if (OnClosed) loop_.RunCallback([&] { OnClosed(); });
}

void LobbyWindow::AddLine(const QString& text) {
  // An identical line replaces the last item with a fresh stamp and a count: the third identical
  // text shows "(×3)" because repeats_ is 2. Repeats return before the stdout echo.
  if (text == lastLine_ && log_->count() > 0) {
    ++repeats_;
    log_->item(log_->count() - 1)
        ->setText(QStringLiteral("%1  %2  (×%3)").arg(Stamp(), text).arg(repeats_ + 1));
    return;
  }
  lastLine_ = text;
  repeats_ = 0;
  log_->addItem(QStringLiteral("%1  %2").arg(Stamp(), text));
  while (log_->count() > kMaxLogLines) delete log_->takeItem(0);
  // Keeps the newest line in view.
  log_->scrollToBottom();
  // Each new line also goes to stdout, flushed at once so a process reading the output sees it
  // immediately.
  std::fprintf(stdout, "lobby: %s\n", text.toUtf8().constData());
  std::fflush(stdout);
}

void LobbyWindow::UpdateStatus() {
  bool running = client_.Running();
  status_->setText(running ? QStringLiteral("client running (pid %1): %2")
                                 .arg(client_.Pid())
                                 .arg(options_.clientPath)
                           : QStringLiteral("client not running: %1").arg(options_.clientPath));
  startButton_->setEnabled(!running);
}

}  // namespace tobrin::lobby
