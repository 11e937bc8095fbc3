/*
 * Wraps an app::Timer on the application's loop, registered with the form for its lifetime. Every
 * property read or write first calls EnsureLoaded on the form. ResetToDesign, reached through
 * Form, restores the design values without loading it.
 */
#include "platform/forms/Timer.h"

#include "platform/app/App.h"
#include "platform/forms/Form.h"

namespace tobrin::forms {

Timer::Timer(Form& form, QString name, int designIntervalMs, bool designEnabled)
    : form_(form),
      name_(std::move(name)),
      designInterval_(designIntervalMs),
      designEnabled_(designEnabled),
      timer_(form.App().Loop(), designIntervalMs) {
  // Each tick of the loop timer raises OnTimer.
  timer_.OnTimer = [this] { OnTimer(); };
  form_.AddTimer(this);
}

Timer::~Timer() {
  form_.RemoveTimer(this);
}

int Timer::Interval() const {
  form_.EnsureLoaded();
  return timer_.Interval();
}

void Timer::SetInterval(int ms) {
  form_.EnsureLoaded();
  timer_.SetInterval(ms);
}

bool Timer::Enabled() const {
  form_.EnsureLoaded();
  return timer_.Enabled();
}

void Timer::SetEnabled(bool on) {
  form_.EnsureLoaded();
  timer_.SetEnabled(on);
}

void Timer::ResetToDesign() {
  // Disabled, then given its design interval, then re-enabled only if it was designed enabled.
  timer_.SetEnabled(false);
  timer_.SetInterval(designInterval_);
  timer_.SetEnabled(designEnabled_);
}

}  // namespace tobrin::forms
