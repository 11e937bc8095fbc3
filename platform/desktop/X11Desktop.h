#pragma once
// The desktop of an X11 session. Windows are found by their exact title (_NET_WM_NAME, else
// WM_NAME in whatever text encoding it carries), also through a reparenting window manager's
// frames. A posted message is a ClientMessage of our own type (format 32: message number,
// wParam, lParam) sent straight to the window; our windows take it from Qt's native event
// filter. A system command to another program's window is the same ClientMessage (which our
// programs honour) plus, under a window manager, the standard requests to it (WM_CHANGE_STATE,
// _NET_ACTIVE_WINDOW).

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <memory>
#include <optional>

#include "platform/desktop/DesktopServices.h"

namespace tobrin::desktop {

class PostedCalls;

class X11Desktop : public DesktopServices, public QAbstractNativeEventFilter {
 public:
  // Needs a QGuiApplication on the xcb platform.
  explicit X11Desktop(app::EventLoop& loop);
  ~X11Desktop() override;

  WindowHandle FindWindow(const QString& title) override;
  WindowHandle FindOtherWindow(const QString& title) override;
  bool PostMessage(WindowHandle window, uint32_t message, int32_t wParam = 0,
                   int32_t lParam = 0) override;
  bool SendSysCommand(WindowHandle window, SysCommand command) override;
  WindowHandle HandleOf(QWidget* window) override;
  QWidget* OwnWindow(WindowHandle window) const override;

  // Whether a window manager runs (_NET_SUPPORTING_WM_CHECK on the root window).
  bool WindowManagerRuns() override;
  // The window's title as FindWindow compares it; nullopt when it has none.
  std::optional<QString> TitleOf(WindowHandle window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Atoms {
    xcb_atom_t message, netWmName, utf8String, wmName, wmState, supportingWmCheck, activeWindow,
        changeState;
  };

  bool SendClientMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                         const uint32_t (&data)[5], uint32_t eventMask);
  std::optional<QString> NetWmName(xcb_window_t window);
  std::optional<QString> WmName(xcb_window_t window);
  bool HasWmState(xcb_window_t window);
  xcb_window_t ClientIn(xcb_window_t frame, int depth);
  WindowHandle Find(const QString& title, bool othersOnly);
  // Whether the window was made on our connection to the X server (ours, or Qt's helpers).
  bool Ours(xcb_window_t window) const;

  xcb_connection_t* conn_ = nullptr;
  void* display_ = nullptr;  // Xlib Display
  xcb_window_t root_ = 0;
  // The server gives every connection a range of ids of its own for what it creates.
  uint32_t idBase_ = 0;
  uint32_t idMask_ = 0;
  Atoms atoms_{};
  std::unique_ptr<PostedCalls> posted_;
};

}  // namespace tobrin::desktop
