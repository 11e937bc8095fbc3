#include "platform/forms/OwnerHint.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>

namespace tobrin::forms {

// Sets the X11 WM_TRANSIENT_FOR property of a plain top-level window to its owner's window id. It
// returns early without an owner, for other window types, or when no X11 connection is available.
void WriteOwnerHint(QWidget& window, const QWidget* owner) {
  // Qt has written the hint of every other kind of window itself.
  if (owner == nullptr || window.windowType() != Qt::Window) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  const auto ownerId = static_cast<xcb_window_t>(owner->winId());
  // One 32-bit window id replaces any earlier value of the property.
  xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                      XCB_ATOM_WINDOW, 32, 1, &ownerId);
  // Flushes so the request reaches the X server now instead of waiting in xcb's buffer.
  xcb_flush(x11->connection());
}

}  // namespace tobrin::forms
