/*
 * Carries out window operations on our own widgets through Qt, and through xcb directly where an X
 * connection exists. The operations that change stacking or window state end with a flush, so
 * their requests leave now rather than at the next event-loop pass. Alpha goes only through Qt's
 * window opacity.
 */
#include "platform/desktop/OwnWindows.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tobrin::desktop {

namespace {

// The X server's connection, or none on another window system.
xcb_connection_t* Connection() {
  // qGuiApp is null before the application exists, and the native interface is null off xcb.
  // Either case yields no connection, which turns the X-only steps into no-ops.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

void FlushWindowSystem() {
  if (xcb_connection_t* conn = Connection()) xcb_flush(conn);
}

void NameOwnOwner(QWidget* window, const QWidget* owner) {
  // Qt has written the hint of every other kind of window itself.
  if (owner == nullptr || window->windowType() != Qt::Window) return;
  xcb_connection_t* conn = Connection();
  if (conn == nullptr) return;
  const auto ownerId = static_cast<xcb_window_t>(owner->winId());
  // Writes exactly one 32-bit window id, replacing any earlier value of the property.
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(conn);
}

void SetOwnTopMost(QWidget* window, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  // QWidget::setWindowFlags would hide the window; tell the native window only.
  window->overrideWindowFlags(flags);
  if (QWindow* native = window->windowHandle()) native->setFlags(flags);
  // Only switching on raises the window, so it comes forward at once. Switching off leaves its
  // place in the stack.
  if (on) window->raise();
  FlushWindowSystem();
}

bool SetOwnAlpha(QWidget* window, int alpha) {
  if (alpha < 0 || alpha > 255) return false;
  // Maps 0..255 linearly onto Qt's 0.0..1.0 opacity; for example, 128 gives about 0.502.
  window->setWindowOpacity(alpha / 255.0);
  return true;
}

void MinimizeOwn(QWidget* window, bool windowManagerRuns) {
  if (windowManagerRuns) {
    window->showMinimized();
  } else {
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    window->hide();
  }
  FlushWindowSystem();
}

void RestoreOwn(QWidget* window, bool windowManagerRuns) {
  if (windowManagerRuns) {
    window->showNormal();
    window->activateWindow();
  } else {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
  }
  window->raise();
  FlushWindowSystem();
}

void DragMoveOwn(QWidget* window) {
  if (QWindow* native = window->windowHandle()) native->startSystemMove();
}

}  // namespace tobrin::desktop
