#pragma once
// The lobby stand-in's window: it carries the lobby's title, starts the client, logs what the
// client posts to it, sends the client the lobby's messages from its buttons, and lets the client
// restore and minimise it with the system command.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/desktop/DesktopServices.h"
#include "tools/lobby/ClientProcess.h"
#include "tools/lobby/LobbyOptions.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::lobby {

class MessageLogFile;

class LobbyWindow : public QWidget {
 public:
  // logFile may be null.
  LobbyWindow(LobbyOptions options, desktop::DesktopServices& desktop, app::EventLoop& loop,
              MessageLogFile* logFile);
  ~LobbyWindow() override;

  void StartClient();
  void StopClient();
  bool ClientRunning() const { return client_.Running(); }
  // Finds the client's window by its title, afresh every time, and posts the message to it.
  bool SendToClient(uint32_t message);

  QListWidget* LogView() const { return log_; }
  QPushButton* SendButton(uint32_t message) const;
  QPushButton* StartButton() const { return startButton_; }

  // The window was closed (the client is stopped by then).
  std::function<void()> OnClosed;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool OnWindowMessage(const desktop::WindowMessage& message);
  void OnClientFinished(int exitCode, bool crashed);
  void AddLine(const QString& text);
  void UpdateStatus();

  LobbyOptions options_;
  desktop::DesktopServices& desktop_;
  app::EventLoop& loop_;
  MessageLogFile* logFile_;
  desktop::MessageHook previousHook_;
  ClientProcess client_;

  QLabel* status_ = nullptr;
  QListWidget* log_ = nullptr;
  QPushButton* startButton_ = nullptr;
  std::map<uint32_t, QPushButton*> sendButtons_;
  QString lastLine_;
  int repeats_ = 0;
};

}  // namespace tobrin::lobby
