#pragma once
// The loop of the program: the real monotonic clock, Qt's event dispatcher, socket notifiers, and
// one precise Qt timer that wakes the loop at the earliest deadline of our timers.

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

class QEventLoop;

#include "platform/app/EventLoop.h"

namespace tobrin::app {

class QtLoop : public EventLoop {
 public:
  QtLoop();
  ~QtLoop() override;

  int64_t NowMs() const override;
  void DoEvents() override;
  void PumpUntil(int64_t deadlineMs) override;
  void Block(int64_t ms) override;

  // Runs the Qt event loop until Stop(); returns the exit code given to it.
  int Run();

 private:
  struct Notifiers {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
  };

  void OnTimersChanged() override;
  void OnWatchChanged(int id) override;
  void OnWatchRemoved(int id) override;
  void OnStopped() override;
  void Wake();

  QTimer wake_;
  std::map<int, Notifiers> notifiers_;
  bool inWake_ = false;
  std::vector<QEventLoop*> pumps_;  // local loops of the running PumpUntil calls
};

}  // namespace tobrin::app
