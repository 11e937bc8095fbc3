#pragma once
// The timer control of a form: a named app::Timer that the form owns. Its design interval and
// enabled state come back when the form is unloaded (which stops it). OnTimer is the original's
// Timer event.

#include <QString>

#include "platform/app/Timer.h"
#include "platform/forms/Event.h"

namespace tobrin::forms {

class Form;

class Timer {
 public:
  Timer(Form& form, QString name, int designIntervalMs, bool designEnabled = false);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const QString& Name() const { return name_; }
  int Interval() const;
  void SetInterval(int ms);
  bool Enabled() const;
  void SetEnabled(bool on);

  Event<void()> OnTimer;

  // The loop-side timer (tests read its deadline).
  const app::Timer& LoopTimer() const { return timer_; }

 private:
  friend class Form;
  void ResetToDesign();

  Form& form_;
  QString name_;
  int designInterval_;
  bool designEnabled_;
  app::Timer timer_;
};

}  // namespace tobrin::forms
