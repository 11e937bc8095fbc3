#pragma once
// Top-level windows as the other programs on the desktop see them: find one by its exact title,
// post it a numbered message, send it the restore / minimise system command, and, for windows of
// ours, keep one on top or make it translucent. Messages posted to our own windows reach one
// hook (our forms' window procedure); whatever the hook leaves unhandled gets the default
// handling, which carries out system commands and drops everything else.
//
// Backends: X11 (the program, and process tests under Xvfb) and in-process (unit tests).

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::desktop {

// A top-level window of any process; 0 is "no window".
using WindowHandle = uint64_t;

// The message number of a system command; its wParam is one of SysCommand.
inline constexpr uint32_t kSysCommandMessage = 0x0112;

enum class SysCommand : uint32_t {
  Minimize = 0xF020,
  Restore = 0xF120,
  // Move the window with the mouse until the button is released (a drag by the caption).
  DragMove = 0xF012,
};

struct WindowMessage {
  WindowHandle window = 0;  // the window it was posted to
  uint32_t message = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
};

// Returns true when it handled the message; false hands it on to the default handling.
using MessageHook = std::function<bool(const WindowMessage&)>;

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // The top-level window whose title is exactly `title` (hidden ones included), of this or any
  // other process; 0 when there is none.
  virtual WindowHandle FindWindow(const QString& title) = 0;
  // The same among the windows of other processes only: no window of ours (nor a helper window
  // the toolkit made for us) is ever taken for another program's.
  virtual WindowHandle FindOtherWindow(const QString& title) = 0;

  // Posts a message; it is delivered later, from the event loop. False when no such window.
  virtual bool PostMessage(WindowHandle window, uint32_t message, int32_t wParam = 0,
                           int32_t lParam = 0) = 0;

  // Sends a system command. To a window of ours it runs at once (hook first, then the default
  // handling); to another program's window it is a request that program carries out. False when
  // no such window.
  virtual bool SendSysCommand(WindowHandle window, SysCommand command) = 0;

  // Windows of ours only (false for any other). Topmost keeps position and size; alpha is
  // 0..255, a value outside that range is not applied.
  bool SetTopMost(WindowHandle window, bool on);
  bool SetAlpha(WindowHandle window, int alpha);

  // The handle of one of our top-level widgets (creates its native window where needed), and
  // the widget behind a handle of ours (nullptr for another program's window).
  virtual WindowHandle HandleOf(QWidget* window) = 0;
  virtual QWidget* OwnWindow(WindowHandle window) const = 0;

  // Minimises or restores a window of ours at once, without a message (the window's own
  // minimise, as a boss key does it). Under X11 without a window manager, where a minimised
  // window would stay on the screen, minimising also hides it and restoring shows it again;
  // either way QWidget::isMinimized() tells the state.
  void ShowMinimized(QWidget* window, bool minimized);
  // Whether a window manager keeps the windows' states (always, as far as Qt's offscreen
  // platform is concerned).
  virtual bool WindowManagerRuns() = 0;

  // Installs the hook for messages to our windows and returns the one it replaces, so that the
  // new hook can hand messages on to it and the old one can be put back.
  MessageHook SetMessageHook(MessageHook hook);

 protected:
  // Runs the hook, then the default handling when the hook declines. Called on the caller's
  // stack (sent messages) or from a loop callback (posted ones).
  void Dispatch(const WindowMessage& message);
  // The default handling of a system command for one of our windows.
  void CarryOutSysCommand(QWidget* window, SysCommand command);

 private:
  MessageHook hook_;
};

// The backend for this process: X11 when Qt runs on xcb, in-process otherwise.
std::unique_ptr<DesktopServices> CreateDesktopServices(app::EventLoop& loop);

}  // namespace tobrin::desktop
