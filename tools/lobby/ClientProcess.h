#pragma once
// The table client as a child of the lobby: started with the lobby's one command line as its only
// argument, in its own folder, its output on ours; stopped with the lobby.

#include <QProcess>
#include <QString>
#include <functional>
#include <memory>

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::lobby {

class ClientProcess {
 public:
  explicit ClientProcess(app::EventLoop& loop);
  ~ClientProcess();  // stops a running client
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  // False with the reason in *error when the program cannot be started (or one is running).
  bool Start(const QString& program, const QString& commandLine, QString* error);
  bool Running() const;
  qint64 Pid() const;
  // Asks the client to end (SIGTERM) and kills it when it has not within graceMs.
  void Stop(int graceMs = 3000);

  // The client ended by itself: its exit code, or the signal that ended it.
  std::function<void(int exitCode, bool crashed)> OnFinished;

 private:
  app::EventLoop& loop_;
  std::unique_ptr<QProcess> process_;
  bool stopping_ = false;
};

}  // namespace tobrin::lobby
