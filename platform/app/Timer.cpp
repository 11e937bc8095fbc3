/*
 * Registers each timer with its loop for the timer's lifetime, and restarts its deadline from the
 * loop's clock when it is enabled or its interval changes, then tells the loop to reschedule.
 */
#include "platform/app/Timer.h"

#include "platform/app/EventLoop.h"

namespace tobrin::app {

Timer::Timer(EventLoop& loop, int intervalMs) : loop_(loop), interval_(intervalMs) {
  loop_.AddTimer(this);
}

Timer::~Timer() {
  loop_.RemoveTimer(this);
}

void Timer::SetInterval(int ms) {
  // A negative interval becomes 0, which never fires.
  interval_ = ms < 0 ? 0 : ms;
  if (enabled_) Restart();
  loop_.OnTimersChanged();
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (enabled_) Restart();
  loop_.OnTimersChanged();
}

void Timer::Restart() {
  deadline_ = loop_.NowMs() + interval_;
}

}  // namespace tobrin::app
