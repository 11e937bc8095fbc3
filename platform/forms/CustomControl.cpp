/*
 * Gives a self-painting control a hosted QWidget and converts between pixels and container units
 * with the parent's UnitsPerPixel: pixels times it give units, units divided by it give pixels.
 * Paint events open a QPainter on the target and run the overridable PaintControl inside the
 * registry's window-system callback. Visibility changes become OnShow or OnHide calls.
 */
#include "platform/forms/CustomControl.h"

#include <QPainter>
#include <QWidget>

#include "platform/forms/Container.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

CustomControl::CustomControl(Container& parent, QString name, Layer layer)
    : Control(parent, std::move(name), layer) {
  auto* w = new HostedWidget<QWidget>(this, parent.ChildHost());
  // Only windowed controls take focus by click or tab; other layers never take it.
  w->setFocusPolicy(layer == Layer::Windowed ? Qt::StrongFocus : Qt::NoFocus);
  AttachWidget(w);
}

double CustomControl::PixelsToContainerX(double px) const {
  return px * Parent().UnitsPerPixel();
}
double CustomControl::PixelsToContainerY(double px) const {
  return px * Parent().UnitsPerPixel();
}
double CustomControl::ContainerToPixelsX(double units) const {
  return units / Parent().UnitsPerPixel();
}
double CustomControl::ContainerToPixelsY(double units) const {
  return units / Parent().UnitsPerPixel();
}

void CustomControl::PaintControl(QPainter& /*painter*/, const QRect& /*dirty*/) {}

bool CustomControl::OnPaint(QWidget& target, const QRect& dirty) {
  QPainter p(&target);
  Registry().FromWindowSystem([&] { PaintControl(p, dirty); });
  return true;
}

void CustomControl::OnVisibleChanged() {
  if (Widget() == nullptr) return;
  const bool now = !Widget()->isHidden();
  // shown_ starts true, so a change that leaves the widget visible raises nothing; only a real
  // flip calls OnShow or OnHide.
  if (now == shown_) return;
  shown_ = now;
  if (now) {
    OnShow();
  } else {
    OnHide();
  }
}

}  // namespace tobrin::forms
