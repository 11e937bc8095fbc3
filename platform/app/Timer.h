#pragma once
// The timer control: an Interval in milliseconds and an Enabled switch. Enabling it, or changing
// the interval while it is enabled, starts the interval anew; an interval of 0 never fires. The
// handler may disable, re-enable or re-arm the timer, and may pump events: the same timer fires
// again inside that pump only if it is still enabled and due.

#include <cstdint>
#include <functional>

namespace tobrin::app {

class EventLoop;

class Timer {
 public:
  explicit Timer(EventLoop& loop, int intervalMs = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  std::function<void()> OnTimer;

  // Loop-side view.
  int64_t Deadline() const { return deadline_; }
  bool Armed() const { return enabled_ && interval_ > 0; }
  uint64_t Seq() const { return seq_; }

 private:
  friend class EventLoop;
  void Restart();

  EventLoop& loop_;
  int interval_ = 0;
  bool enabled_ = false;
  int64_t deadline_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace tobrin::app
