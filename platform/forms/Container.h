#pragma once
// What holds controls: a form or a picture box. It has its own unit (twips, 15 to the pixel, or
// pixels) in which its children's Left, Top, Width and Height are given, and a z-order of its
// children. As in the original, light controls (images, labels) always lie below windowed ones
// (picture boxes, list and text boxes, custom controls) of the same container; bringing a
// control to the front or sending it to the back acts within its own layer.

#include <QSize>
#include <vector>

class QWidget;

namespace tobrin::forms {

class Control;
class Form;

enum ScaleModeValue : int { kScaleTwips = 1, kScalePixels = 3 };

class Container {
 public:
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  virtual Form& OwnerForm() const = 0;
  // The Qt widget the children's widgets live in.
  virtual QWidget* ChildHost() const = 0;
  // The inner (client) size in pixels.
  virtual QSize InnerSizePx() const = 0;

  int ScaleMode() const { return scaleMode_; }
  // Changing the unit keeps every child where it is on the screen.
  void SetScaleMode(int mode);
  double UnitsPerPixel() const { return scaleMode_ == kScaleTwips ? 15.0 : 1.0; }
  // The inner size in the container's own units.
  double ScaleWidth() const;
  double ScaleHeight() const;
  double PixelsToUnits(double px) const { return px * UnitsPerPixel(); }
  double UnitsToPixels(double units) const { return units / UnitsPerPixel(); }

  // Children from back to front (light layer first).
  const std::vector<Control*>& Children() const { return stack_; }

 protected:
  explicit Container(int scaleMode) : scaleMode_(scaleMode) {}
  // Re-applies the children's geometry (after the unit or the inner origin changed).
  void RelayoutChildren();

 private:
  friend class Control;
  void AttachChild(Control* c);
  void DetachChild(Control* c);
  void ToFront(Control* c);
  void ToBack(Control* c);
  void Restack();

  std::vector<Control*> stack_;
  int scaleMode_;
};

}  // namespace tobrin::forms
