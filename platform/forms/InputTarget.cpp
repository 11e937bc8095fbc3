/*
 * Converts Qt input into the events' arguments: button codes, shift state, and coordinates scaled
 * by EventUnitsPerPixel. The Raise* handlers then run through Registry().FromWindowSystem, and
 * each method returns whether the Qt base class should handle the event too. A handler may destroy
 * the target, so each method takes a weak pointer to life_ first and checks it afterwards.
 * pressedButtons_ and afterDoubleClick_ tie a press, a double click and the release together.
 */
#include "platform/forms/InputTarget.h"

#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Input.h"

namespace tobrin::forms {

InputTarget::~InputTarget() = default;

bool InputTarget::OnMousePress(QMouseEvent& e) {
  const int button = ButtonCode(e.button());
  const int shift = ShiftState(e.modifiers());
  const double u = EventUnitsPerPixel();
  // A press at pixel (10, 4) with 15 units per pixel reports x = 150, y = 60.
  const double x = e.position().x() * u, y = e.position().y() * u;
  pressedButtons_ |= button;
  afterDoubleClick_ = false;
  // Read before raising, since a handler may destroy the target.
  const bool pass = PassInputToBase();
  std::weak_ptr<char> life = Life();
  Registry().FromWindowSystem([&] { RaiseMouseDown(button, shift, x, y); });
  // Returns false once the target is gone, so the base class is never given a destroyed widget.
  return pass && !life.expired();
}

bool InputTarget::OnMouseRelease(QMouseEvent& e) {
  const int button = ButtonCode(e.button());
  const int shift = ShiftState(e.modifiers());
  const double u = EventUnitsPerPixel();
  const double x = e.position().x() * u, y = e.position().y() * u;
  const bool wasPressed = (pressedButtons_ & button) != 0;
  pressedButtons_ &= ~button;
  const QSize size = TargetSizePx();
  const bool inside = e.position().x() >= 0 && e.position().y() >= 0 &&
                      e.position().x() < size.width() && e.position().y() < size.height();
  // A left press followed by a release at (-1, 5) is outside the target, so no Click. The middle
  // button never clicks, and neither does a release that ends a double click.
  const bool clicks = ClickOnRelease() && wasPressed && inside && !afterDoubleClick_ &&
                      (button == kLeftButton || button == kRightButton);
  afterDoubleClick_ = false;
  std::weak_ptr<char> life = Life();
  const bool pass = PassInputToBase();
  Registry().FromWindowSystem([&] {
    RaiseMouseUp(button, shift, x, y);
    // Click follows MouseUp, and is skipped if the MouseUp handler destroyed the target.
    if (clicks && !life.expired()) RaiseClick();
  });
  return pass && !life.expired();
}

bool InputTarget::OnMouseDoubleClick(QMouseEvent& e) {
  // A double click with any other button counts as another press: MouseDown, no DblClick.
  if (e.button() != Qt::LeftButton) return OnMousePress(e);
  // Marks the left button as held, so the matching release raises MouseUp; afterDoubleClick_ keeps
  // it from raising Click.
  pressedButtons_ |= kLeftButton;
  afterDoubleClick_ = true;
  const bool pass = PassInputToBase();
  std::weak_ptr<char> life = Life();
  Registry().FromWindowSystem([&] { RaiseDblClick(); });
  return pass && !life.expired();
}

bool InputTarget::OnMouseMove(QMouseEvent& e) {
  // MouseMove carries the mask of every held button, not a single button.
  const int buttons = ButtonMask(e.buttons());
  const int shift = ShiftState(e.modifiers());
  const double u = EventUnitsPerPixel();
  const double x = e.position().x() * u, y = e.position().y() * u;
  const bool pass = PassInputToBase();
  std::weak_ptr<char> life = Life();
  Registry().FromWindowSystem([&] { RaiseMouseMove(buttons, shift, x, y); });
  return pass && !life.expired();
}

bool InputTarget::OnKeyPress(QKeyEvent& e) {
  int code = VirtualKeyCode(e.key());
  const int shift = ShiftState(e.modifiers());
  const int typed = KeyAsciiOf(e);
  int ascii = typed;
  std::weak_ptr<char> life = Life();
  Form* preview = KeyPreviewForm();
  const bool pass = PassInputToBase();
  Registry().FromWindowSystem([&] {
    // The preview form's KeyDown runs first and can set the code to 0, which keeps it from the
    // target's KeyDown.
    if (code != 0) {
      if (preview != nullptr) preview->RaiseKeyDown(code, shift);
      if (code != 0 && !life.expired()) RaiseKeyDown(code, shift);
    }
    // KeyPress is raised only for keys that type a character, with the same cancel through a zero
    // code.
    if (ascii != 0 && !life.expired()) {
      if (preview != nullptr) preview->RaiseKeyPress(ascii);
      if (ascii != 0 && !life.expired()) RaiseKeyPress(ascii);
    }
  });
  if (life.expired() || !pass) return false;
  if (typed != 0 && ascii == 0) return false;  // a handler cancelled the character
  // A handler that changed the character, for example 97 to 65, has the target type 65 itself; the
  // original key is withheld from the base class.
  if (typed != 0 && ascii != typed) {
    TypeCharacter(ascii);
    return false;
  }
  // Reached only when the base class is allowed input and the character is unchanged.
  return true;
}

bool InputTarget::OnKeyRelease(QKeyEvent& e) {
  int code = VirtualKeyCode(e.key());
  const int shift = ShiftState(e.modifiers());
  std::weak_ptr<char> life = Life();
  Form* preview = KeyPreviewForm();
  const bool pass = PassInputToBase();
  // A key without a virtual-key code raises no KeyUp.
  if (code != 0) {
    Registry().FromWindowSystem([&] {
      if (preview != nullptr) preview->RaiseKeyUp(code, shift);
      if (code != 0 && !life.expired()) RaiseKeyUp(code, shift);
    });
  }
  return !life.expired() && pass;
}

namespace {
// Switching between applications or to a popup moves no focus in the original's sense.
bool CountsAsFocusChange(const QFocusEvent& e) {
  // Focus that moves because a window was activated or a popup opened raises no GotFocus or
  // LostFocus.
  return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
}
}  // namespace

void InputTarget::OnFocusIn(QFocusEvent& e) {
  if (!CountsAsFocusChange(e)) return;
  Registry().FromWindowSystem([&] { RaiseGotFocus(); });
}

void InputTarget::OnFocusOut(QFocusEvent& e) {
  if (!CountsAsFocusChange(e)) return;
  Registry().FromWindowSystem([&] { RaiseLostFocus(); });
}

}  // namespace tobrin::forms
