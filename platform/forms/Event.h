#pragma once
// An event of a form or control, named as the original's (Click, MouseDown...). Subsystems
// install handlers; raising it runs them in the order they were added. Assigning a handler
// replaces every earlier one, which is the usual case: one event procedure per event.

#include <functional>
#include <utility>
#include <vector>

namespace tobrin::forms {

template <typename Signature>
class Event;

template <typename... Args>
class Event<void(Args...)> {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Event& operator=(Handler handler) {
    handlers_.clear();
    if (handler) handlers_.push_back(std::move(handler));
    return *this;
  }
  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void Clear() { handlers_.clear(); }
  bool IsSet() const { return !handlers_.empty(); }

  // Raises the event. A handler may replace the handlers while it runs; the ones taken at the
  // start of the call are the ones that run.
  void operator()(Args... args) const {
    if (handlers_.empty()) return;
    if (handlers_.size() == 1) {
      Handler h = handlers_.front();
      h(std::forward<Args>(args)...);
      return;
    }
    std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace tobrin::forms
