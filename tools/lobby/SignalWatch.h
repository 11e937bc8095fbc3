#pragma once
// SIGTERM, SIGINT and SIGHUP as events of the Qt loop, so that the lobby ends the way closing its
// window does (the client stopped with it). Block() must run before any thread is started (so
// before the QApplication), as every thread must have these signals blocked.

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tobrin::lobby {

class SignalWatch {
 public:
  // Blocks the three signals for the calling thread and those it starts.
  static void Block();

  explicit SignalWatch(std::function<void(int signal)> onSignal);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(int)> onSignal_;
};

}  // namespace tobrin::lobby
