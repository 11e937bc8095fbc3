#pragma once
// The owner of a top-level window as the X window manager reads it (WM_TRANSIENT_FOR), which
// keeps the window in front of its owner's. Qt writes it from the transient parent only for the
// kinds of window it takes for transient ones (tool windows, dialogs, popups), each time it maps
// the window; this writes it for a plain window too.

class QWidget;

namespace tobrin::forms {

// Call after each show that mapped the window; does nothing on other platforms or without an
// owner.
void WriteOwnerHint(QWidget& window, const QWidget* owner);

}  // namespace tobrin::forms
