/*
 * Shared half of both desktop backends. It keeps the one message hook and receives every message
 * the backends deliver through Dispatch. When the hook declines a message, Dispatch carries out
 * minimise, restore or drag-move on our own window through the OwnWindows helpers. The factory
 * picks the backend from Qt's platform name.
 */
#include "platform/desktop/DesktopServices.h"

#include <QGuiApplication>

#include "platform/desktop/InProcessDesktop.h"
#include "platform/desktop/OwnWindows.h"
#include "platform/desktop/X11Desktop.h"

namespace tobrin::desktop {

MessageHook DesktopServices::SetMessageHook(MessageHook hook) {
  // The old hook is moved out before the new one is stored, so the caller gets it back intact. An
  // empty hook sends every message straight to the default handling.
  MessageHook previous = std::move(hook_);
  hook_ = std::move(hook);
  return previous;
}

void DesktopServices::Dispatch(const WindowMessage& message) {
  // The hook may replace itself while it runs; keep this one alive until it returns.
  MessageHook hook = hook_;
  if (hook && hook(message)) return;
  if (message.message != kSysCommandMessage) return;
  QWidget* window = OwnWindow(message.window);
  if (window == nullptr) return;
  // wParam carries the command's bit pattern, and the cast through uint32_t keeps it unsigned. A
  // value that is none of the three commands falls through with nothing done.
  auto command = static_cast<SysCommand>(static_cast<uint32_t>(message.wParam));
  if (command == SysCommand::Minimize || command == SysCommand::Restore ||
      command == SysCommand::DragMove) {
    CarryOutSysCommand(window, command);
  }
}

bool DesktopServices::SetTopMost(WindowHandle window, bool on) {
  QWidget* widget = OwnWindow(window);
  if (widget == nullptr) return false;
  SetOwnTopMost(widget, on);
  return true;
}

bool DesktopServices::SetAlpha(WindowHandle window, int alpha) {
  QWidget* widget = OwnWindow(window);
  return widget != nullptr && SetOwnAlpha(widget, alpha);
}

void DesktopServices::ShowMinimized(QWidget* window, bool minimized) {
  if (minimized) {
    MinimizeOwn(window, WindowManagerRuns());
  } else {
    RestoreOwn(window, WindowManagerRuns());
  }
}

void DesktopServices::CarryOutSysCommand(QWidget* window, SysCommand command) {
  switch (command) {
    case SysCommand::Minimize:
      ShowMinimized(window, true);
      break;
    case SysCommand::Restore:
      ShowMinimized(window, false);
      break;
    case SysCommand::DragMove:
      DragMoveOwn(window);
      break;
  }
}

std::unique_ptr<DesktopServices> CreateDesktopServices(app::EventLoop& loop) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    return std::make_unique<X11Desktop>(loop);
  }
  return std::make_unique<InProcessDesktop>(loop);
}

}  // namespace tobrin::desktop
