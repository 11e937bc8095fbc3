#pragma once
// The base of controls written for this program (the animated picture control, the web panel):
// a windowed control with a transparent background that paints itself, learns of its size and
// visibility changes, converts between pixels and its container's units, and may hold Qt
// widgets of its own inside Host().

#include "platform/forms/Control.h"

namespace tobrin::forms {

class CustomControl : public Control {
 public:
  // The widget inside which the control's own Qt widgets live (it fills the control).
  QWidget* Host() const { return Widget(); }
  // The control's size in pixels.
  QSize InnerSizePx() const { return PixelRect().size(); }
  double PixelsToContainerX(double px) const;
  double PixelsToContainerY(double px) const;
  double ContainerToPixelsX(double units) const;
  double ContainerToPixelsY(double units) const;

 protected:
  CustomControl(Container& parent, QString name, Layer layer = Layer::Windowed);

  // Runs as a guarded callback: painting may raise the control's own events.
  virtual void PaintControl(QPainter& painter, const QRect& dirty);
  virtual void OnResize() {}
  virtual void OnShow() {}
  virtual void OnHide() {}

  void OnGeometryChanged() override { OnResize(); }
  void OnVisibleChanged() override;
  bool OnPaint(QWidget& target, const QRect& dirty) override;

 private:
  bool shown_ = true;
};

}  // namespace tobrin::forms
