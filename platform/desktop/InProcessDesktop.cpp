/*
 * Simulates a desktop inside one process. Other programs' windows are entries in others_, and our
 * windows are widgets remembered in own_. Both draw handles from one counter, so the two kinds
 * never collide. Posting checks that the target exists and then queues delivery through
 * PostedCalls, while system commands are delivered at once. Delivery records the message for an
 * other-window, or runs Dispatch for one of ours.
 */
#include "platform/desktop/InProcessDesktop.h"

#include <QApplication>
#include <QWidget>

#include "platform/desktop/PostedCalls.h"

namespace tobrin::desktop {

InProcessDesktop::InProcessDesktop(app::EventLoop& loop)
    : posted_(std::make_unique<PostedCalls>(loop)) {}

InProcessDesktop::~InProcessDesktop() = default;

WindowHandle InProcessDesktop::AddOtherWindow(const QString& title) {
  // next_ is shared with HandleOf, so no handle is handed out twice, even after a window is
  // removed.
  WindowHandle handle = ++next_;
  others_[handle].title = title;
  return handle;
}

void InProcessDesktop::RemoveOtherWindow(WindowHandle window) {
  others_.erase(window);
}

InProcessDesktop::OtherWindow* InProcessDesktop::Other(WindowHandle window) {
  auto it = others_.find(window);
  return it == others_.end() ? nullptr : &it->second;
}

WindowHandle InProcessDesktop::FindWindow(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isWindow() && widget->windowTitle() == title) return HandleOf(widget);
  }
  return FindOtherWindow(title);
}

WindowHandle InProcessDesktop::FindOtherWindow(const QString& title) {
  for (const auto& [handle, other] : others_) {
    if (other.title == title) return handle;
  }
  return 0;
}

bool InProcessDesktop::PostMessage(WindowHandle window, uint32_t message, int32_t wParam,
                                   int32_t lParam) {
  if (Other(window) == nullptr && OwnWindow(window) == nullptr) return false;
  WindowMessage posted{window, message, wParam, lParam};
  // The target is looked up again at delivery, so a window removed or destroyed after posting
  // receives nothing.
  posted_->Post([this, window, posted] { Deliver(window, posted); });
  return true;
}

void InProcessDesktop::Deliver(WindowHandle window, const WindowMessage& message) {
  if (OtherWindow* other = Other(window)) {
    other->received.push_back(message);
    if (other->onMessage) {
      auto answer = other->onMessage;  // the answer may remove the window
      answer(message);
    }
    return;
  }
  if (OwnWindow(window) != nullptr) Dispatch(message);
}

bool InProcessDesktop::SendSysCommand(WindowHandle window, SysCommand command) {
  WindowMessage message{window, kSysCommandMessage, static_cast<int32_t>(command), 0};
  if (OtherWindow* other = Other(window)) {
    // The flag changes before delivery, so an onMessage answer already sees the new minimised
    // state.
    if (command == SysCommand::Minimize) other->minimized = true;
    if (command == SysCommand::Restore) other->minimized = false;
    Deliver(window, message);
    return true;
  }
  if (OwnWindow(window) == nullptr) return false;
  Dispatch(message);
  return true;
}

WindowHandle InProcessDesktop::HandleOf(QWidget* window) {
  if (window == nullptr) return 0;
  window = window->window();
  // While searching, this prunes entries whose widget has been destroyed, so a dead widget's
  // handle maps to nothing. A widget asked for again keeps its first handle.
  for (auto it = own_.begin(); it != own_.end();) {
    if (it->second.isNull()) {
      it = own_.erase(it);
    } else if (it->second == window) {
      return it->first;
    } else {
      ++it;
    }
  }
  WindowHandle handle = ++next_;
  own_[handle] = window;
  return handle;
}

QWidget* InProcessDesktop::OwnWindow(WindowHandle window) const {
  auto it = own_.find(window);
  return it == own_.end() ? nullptr : it->second.data();
}

}  // namespace tobrin::desktop
