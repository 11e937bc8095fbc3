#pragma once
// Calls queued to run later from the event loop, as a loop callback, the way a posted window
// message is handled: after the poster returned, in posting order, never after the loop stopped.
// Pending calls die with this object.

#include <QObject>
#include <functional>

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::desktop {

class PostedCalls : public QObject {
 public:
  explicit PostedCalls(app::EventLoop& loop) : loop_(loop) {}
  void Post(std::function<void()> call);

 private:
  app::EventLoop& loop_;
};

}  // namespace tobrin::desktop
