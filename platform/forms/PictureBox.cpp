/*
 * A picture box that is both a windowed control and a Container with its own scale, twips by
 * default. What it shows lives in canvas_, a surface built from the pixel size, the back colour
 * and the picture. ResetSurface rebuilds that surface, which discards anything drawn on it, and
 * runs after picture, back colour, reset, copy and Cls changes. PaintPicture draws onto the
 * surface in the box's own scale units, converted to pixels. A geometry change only resizes the
 * canvas. Paint copies the canvas to the widget. AutoSize sizes the control to the picture in the
 * parent's units. Pictures decoded through this box come from the registry's shared PictureStore.
 */
#include "platform/forms/PictureBox.h"

#include <QPainter>
#include <QWidget>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

PictureBox::PictureBox(Container& parent, QString name)
    : Control(parent, std::move(name), Layer::Windowed), Container(kScaleTwips) {
  auto* w = new HostedWidget<QWidget>(this, parent.ChildHost());
  w->setFocusPolicy(Qt::StrongFocus);
  // It paints all of itself, opaquely: what lies under it is not painted at all.
  w->setAttribute(Qt::WA_OpaquePaintEvent);
  AttachWidget(w);
  ResetSurface();
}

QSize PictureBox::InnerSizePx() const {
  // The whole control rect serves as the inner size; the border is not taken off.
  return PixelRect().size();
}

const Picture& PictureBox::GetPicture() const {
  Touch();
  return p_.picture;
}

void PictureBox::SetPicture(const Picture& picture) {
  Touch();
  p_.picture = picture;
  // Sizes the control first, so the canvas is rebuilt at the size the picture gives.
  FitToPicture();
  ResetSurface();
}

bool PictureBox::AutoSize() const {
  Touch();
  return p_.autoSize;
}

void PictureBox::SetAutoSize(bool on) {
  Touch();
  p_.autoSize = on;
  FitToPicture();
}

bool PictureBox::AutoRedraw() const {
  Touch();
  return p_.autoRedraw;
}

void PictureBox::SetAutoRedraw(bool on) {
  Touch();
  p_.autoRedraw = on;
}

OleColor PictureBox::BackColor() const {
  Touch();
  return p_.back;
}

void PictureBox::SetBackColor(OleColor color) {
  Touch();
  p_.back = color;
  // A new back colour rebuilds the surface, which clears anything drawn on it.
  ResetSurface();
}

int PictureBox::BorderStyle() const {
  Touch();
  return p_.borderStyle;
}

void PictureBox::SetBorderStyle(int style) {
  Touch();
  if (style != 0 && style != 1) app::Raise(app::ErrorKind::InvalidPropertyValue, "BorderStyle");
  p_.borderStyle = style;
  if (Widget() != nullptr) Widget()->update();
}

PictureStore* PictureBox::SharedPictures() const {
  return &Registry().Pictures();
}

void PictureBox::FitToPicture() {
  if (!p_.autoSize || p_.picture.IsNull()) return;
  const double u = Parent().UnitsPerPixel();
  // Picture pixels become parent units. For example, a 32 by 32 picture with u of 15 gives 480 by
  // 480.
  SetSizeInternal(p_.picture.Width() * u, p_.picture.Height() * u);
}

void PictureBox::ResetSurface() {
  canvas_.Reset(InnerSizePx(), ToQColor(p_.back), p_.picture);
  if (Widget() != nullptr) Widget()->update();
}

void PictureBox::Cls() {
  Touch();
  ResetSurface();
}

void PictureBox::PaintPicture(const Picture& picture, double x, double y) {
  const double u = UnitsPerPixel();
  // Without a size, both destination and source cover the whole picture in this box's scale units.
  PaintPicture(picture, x, y, picture.Width() * u, picture.Height() * u, 0, 0, picture.Width() * u,
               picture.Height() * u);
}

void PictureBox::PaintPicture(const Picture& picture, double x, double y, double width,
                              double height) {
  const double u = UnitsPerPixel();
  PaintPicture(picture, x, y, width, height, 0, 0, picture.Width() * u, picture.Height() * u);
}

void PictureBox::PaintPicture(const Picture& picture, double x, double y, double width,
                              double height, double srcX, double srcY, double srcWidth,
                              double srcHeight) {
  Touch();
  // A null picture raises InvalidPicture before anything is drawn.
  if (picture.IsNull()) app::Raise(app::ErrorKind::InvalidPicture, "PaintPicture");
  const double u = UnitsPerPixel();
  // Divides by units per pixel to get pixels. For example, x of 150 in twips at 15 per pixel draws
  // at pixel 10.
  canvas_.Draw(picture, QRectF(x / u, y / u, width / u, height / u),
               QRectF(srcX / u, srcY / u, srcWidth / u, srcHeight / u));
  if (Widget() != nullptr) Widget()->update();
}

Picture PictureBox::SurfaceImage() const {
  Touch();
  // The current surface, drawings included, as a new picture.
  return Picture::FromImage(canvas_.Render());
}

void PictureBox::ResetProperties() {
  p_ = State{};
  Control::ResetProperties();
  // Resetting also puts the box's own scale mode back to twips.
  SetScaleMode(kScaleTwips);
  ResetSurface();
}

void PictureBox::CopyPropertiesFrom(const Control& source) {
  if (auto* s = dynamic_cast<const PictureBox*>(&source)) {
    p_ = s->p_;
    // The scale mode is copied only from another PictureBox.
    SetScaleMode(s->ScaleMode());
  }
  Control::CopyPropertiesFrom(source);
  ResetSurface();
}

void PictureBox::OnGeometryChanged() {
  canvas_.Resize(InnerSizePx(), ToQColor(p_.back));
}

void PictureBox::Paint(QPainter& painter, const QRect& dirty) {
  if (canvas_.IsEmpty()) {
    // The widget paints opaquely, so an empty canvas still gets its whole area filled with the
    // back colour.
    painter.fillRect(QRect(QPoint(0, 0), Widget()->size()), ToQColor(p_.back));
    return;
  }
  canvas_.Paint(painter, dirty);
}

}  // namespace tobrin::forms
