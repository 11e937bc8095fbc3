#pragma once
// The application: owns the event loop and the message-box service, knows the program's folder,
// and ends the process the way the original's End statement did: nothing of the running handler
// runs afterwards, and no timer or socket event follows.

#include <QString>
#include <functional>
#include <memory>

#include "platform/app/EventLoop.h"
#include "platform/app/MessageBoxes.h"

namespace tobrin::app {

class App {
 public:
  App(std::unique_ptr<EventLoop> loop, std::unique_ptr<MessageBoxes> boxes, QString programDir);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  EventLoop& Loop() { return *loop_; }
  MessageBoxes& Boxes() { return *boxes_; }
  // The folder of the program (the original's App.Path), without a trailing separator.
  const QString& ProgramDir() const { return programDir_; }

  // Ends the process: stops the loop and unwinds the running handler.
  [[noreturn]] void End(int exitCode = 0);
  bool Ended() const { return loop_->Stopped(); }
  int ExitCode() const { return loop_->ExitCode(); }

  // Runs fn as a guarded callback: End unwinds to here; a run-time error that nothing trapped
  // shows the runtime's box and ends the process, as an untrapped error did in the original.
  void Guard(const std::function<void()>& fn);

 private:
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<MessageBoxes> boxes_;
  QString programDir_;
};

}  // namespace tobrin::app
