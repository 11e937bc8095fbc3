#pragma once
// Delivers the animation timer's call to one of the control's two timer methods. The methods are
// named by their ordinal counted from the end (1 the animation tick, 2 the deferred build), as
// the control's callers name them; one forwarder serves both.

#include <QString>
#include <functional>
#include <vector>

#include "platform/app/MessageBoxes.h"

namespace tobrin::anigif {

class TimerForwarder {
 public:
  using Method = std::function<void()>;
  // methodsFromLast[0] is ordinal 1.
  TimerForwarder(app::MessageBoxes& boxes, QString className, std::vector<Method> methodsFromLast)
      : boxes_(boxes), className_(std::move(className)), methods_(std::move(methodsFromLast)) {}

  // The callable for the method of the given ordinal on forwarder thunkNo (only 0 exists); an
  // empty one, after the error box, when there is no such forwarder or method.
  Method Build(int ordinal, int paramCount, int thunkNo);

 private:
  void Fail(const QString& text);

  app::MessageBoxes& boxes_;
  QString className_;
  std::vector<Method> methods_;
};

}  // namespace tobrin::anigif
