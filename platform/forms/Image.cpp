/*
 * The image control: a focus-less widget that the control paints from its state. Setting the
 * picture or Stretch refits the control's size and repaints only when the value actually changed.
 * Reset replaces the whole state with defaults, and copying takes another Image's state; both
 * repaint.
 */
#include "platform/forms/Image.h"

#include <QPainter>
#include <QWidget>

#include "platform/forms/Container.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

Image::Image(Container& parent, QString name) : Control(parent, std::move(name), Layer::Light) {
  // A child of the parent's host widget; NoFocus so that a click on the image leaves the keyboard
  // focus where it is.
  auto* w = new HostedWidget<QWidget>(this, parent.ChildHost());
  w->setFocusPolicy(Qt::NoFocus);
  AttachWidget(w);
}

const Picture& Image::GetPicture() const {
  Touch();
  return i_.picture;
}

void Image::SetPicture(const Picture& picture) {
  Touch();
  // Compared before assigning so that setting the same picture again skips the repaint; the size
  // is still refitted.
  const bool same = i_.picture.SameAs(picture);
  i_.picture = picture;
  FitToPicture();
  if (!same && Widget() != nullptr) Widget()->update();
}

bool Image::Stretch() const {
  Touch();
  return i_.stretch;
}

void Image::SetStretch(bool on) {
  Touch();
  const bool same = i_.stretch == on;
  i_.stretch = on;
  FitToPicture();
  if (!same && Widget() != nullptr) Widget()->update();
}

PictureStore* Image::SharedPictures() const {
  return &Registry().Pictures();
}

void Image::FitToPicture() {
  // With Stretch on, or with no picture, the size stays as it is. Otherwise a 32×32-pixel picture
  // at 15 units per pixel makes the control 480×480.
  if (i_.stretch || i_.picture.IsNull()) return;
  const double u = Parent().UnitsPerPixel();
  SetSizeInternal(i_.picture.Width() * u, i_.picture.Height() * u);
}

void Image::ResetProperties() {
  Control::ResetProperties();
  i_ = State{};
  if (Widget() != nullptr) Widget()->update();
}

void Image::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  // State is copied only from another Image; any other source leaves this control's picture and
  // Stretch as they were.
  if (auto* s = dynamic_cast<const Image*>(&source)) i_ = s->i_;
  if (Widget() != nullptr) Widget()->update();
}

void Image::Paint(QPainter& painter, const QRect& /*dirty*/) {
  if (i_.picture.IsNull()) return;
  const QSize size = Widget()->size();
  // A stretched picture whose widget already has the picture's size is drawn unscaled, like an
  // unstretched one.
  if (i_.stretch && size != i_.picture.Size()) {
    // Scaled from the full-colour pixels, so that the picture looks as it always has.
    painter.drawImage(QRect(QPoint(0, 0), size), i_.picture.FullColourImage());
  } else {
    // Drawn at its own size from the top-left corner; this call paints nothing outside it.
    painter.drawImage(0, 0, i_.picture.Image());
  }
}

}  // namespace tobrin::forms
