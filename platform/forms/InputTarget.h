#pragma once
// Turns the widget's mouse, key and focus events into the original's events, for forms and
// controls alike: MouseDown/MouseUp/MouseMove with button, shift state and x, y in the target's
// units; Click after a press and release over the target (left or right button); DblClick;
// KeyDown/KeyPress/KeyUp with key preview by the form; GotFocus/LostFocus. Every event from the
// window system runs as a guarded callback of the application's loop.

#include <memory>

#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

class Form;
class Forms;

class InputTarget : public WidgetOwner {
 public:
  ~InputTarget() override;

  bool OnMousePress(QMouseEvent& e) override;
  bool OnMouseRelease(QMouseEvent& e) override;
  bool OnMouseDoubleClick(QMouseEvent& e) override;
  bool OnMouseMove(QMouseEvent& e) override;
  bool OnKeyPress(QKeyEvent& e) override;
  bool OnKeyRelease(QKeyEvent& e) override;
  void OnFocusIn(QFocusEvent& e) override;
  void OnFocusOut(QFocusEvent& e) override;

  // The events, raised as the original raised them (the Raise* functions are what a Qt event
  // ends in; code may call them to simulate the user).
  virtual void RaiseClick() = 0;
  virtual void RaiseDblClick() = 0;
  virtual void RaiseMouseDown(int button, int shift, double x, double y) = 0;
  virtual void RaiseMouseUp(int button, int shift, double x, double y) = 0;
  virtual void RaiseMouseMove(int button, int shift, double x, double y) = 0;
  virtual void RaiseKeyDown(int& keyCode, int shift) = 0;
  virtual void RaiseKeyPress(int& keyAscii) = 0;
  virtual void RaiseKeyUp(int& keyCode, int shift) = 0;
  virtual void RaiseGotFocus() = 0;
  virtual void RaiseLostFocus() = 0;

 protected:
  InputTarget() = default;

  virtual Forms& Registry() const = 0;
  // The size of the target's widget: a release outside it is no click.
  virtual QSize TargetSizePx() const = 0;
  // Units of the x, y of mouse events per pixel.
  virtual double EventUnitsPerPixel() const = 0;
  // The form whose key handlers run first (key preview on), or nullptr.
  virtual Form* KeyPreviewForm() const = 0;
  // Whether the Qt base class should also handle input (text and list boxes).
  virtual bool PassInputToBase() const { return false; }
  // Whether Click comes from a press and release (false: the target raises it itself).
  virtual bool ClickOnRelease() const { return true; }
  // A key press whose character a handler changed: the target types the new one itself.
  virtual void TypeCharacter(int /*keyAscii*/) {}

  std::weak_ptr<char> Life() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
  int pressedButtons_ = 0;
  bool afterDoubleClick_ = false;
};

}  // namespace tobrin::forms
