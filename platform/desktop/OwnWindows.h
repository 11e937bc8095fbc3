#pragma once
// What both backends do to a top-level window of ours.

#include "platform/desktop/DesktopServices.h"

class QWidget;

namespace tobrin::desktop {

// Keeps the window above the others (or not) without hiding or moving it.
void SetOwnTopMost(QWidget* window, bool on);
// False (and nothing changes) when alpha is outside 0..255.
bool SetOwnAlpha(QWidget* window, int alpha);
// Minimise / restore. With a window manager these are the usual window states; without one
// (where a minimised window would stay on screen) minimising also hides the window and restoring
// shows it again. Either way QWidget::isMinimized() tells the state.
void MinimizeOwn(QWidget* window, bool windowManagerRuns);
void RestoreOwn(QWidget* window, bool windowManagerRuns);
void DragMoveOwn(QWidget* window);
// Names the owner's window to the window manager as the window's owner (WM_TRANSIENT_FOR), which
// keeps the window in front of it. Qt writes it from the transient parent only for the kinds of
// window it takes for transient ones (tool windows, dialogs, popups), at each mapping: call after
// each mapping of the window. Nothing without an owner or on another window system.
void NameOwnOwner(QWidget* window, const QWidget* owner);
// Sends what Qt has queued for the X server now (raise() from a timer is not flushed otherwise).
void FlushWindowSystem();

}  // namespace tobrin::desktop
