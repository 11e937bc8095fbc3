#include "platform/desktop/OwnWindows.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tobrin::desktop {

void FlushWindowSystem() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 != nullptr && x11->connection() != nullptr) xcb_flush(x11->connection());
}

void SetOwnTopMost(QWidget* window, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  // QWidget::setWindowFlags would hide the window; tell the native window only.
  window->overrideWindowFlags(flags);
  if (QWindow* native = window->windowHandle()) native->setFlags(flags);
  if (on) window->raise();
  FlushWindowSystem();
}

bool SetOwnAlpha(QWidget* window, int alpha) {
  if (alpha < 0 || alpha > 255) return false;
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
