#pragma once
// Keyboard and mouse values as the original's events carry them: virtual-key codes (F1 = 112,
// Esc = 27, Alt = 18, "C" = 67...), the shift state (1 Shift, 2 Ctrl, 4 Alt) and the mouse
// button (1 left, 2 right, 4 middle).

#include <Qt>

class QKeyEvent;

namespace tobrin::forms {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// The virtual-key code of a Qt key, 0 when it has none.
int VirtualKeyCode(int qtKey);
int ShiftState(Qt::KeyboardModifiers modifiers);
int ButtonCode(Qt::MouseButton button);
int ButtonMask(Qt::MouseButtons buttons);
// The character code a key press types (13 Enter, 8 Backspace, 27 Esc, 9 Tab, else the first
// character of its text), 0 when it types nothing.
int KeyAsciiOf(const QKeyEvent& event);

}  // namespace tobrin::forms
