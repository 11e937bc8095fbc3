#include "platform/forms/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tobrin::forms {

QSize Canvas::Clamp(QSize s) {
  return QSize(std::clamp(s.width(), 0, kMaxSide), std::clamp(s.height(), 0, kMaxSide));
}

void Canvas::Reset(QSize sizePx, const QColor& back, const Picture& picture) {
  sizePx = Clamp(sizePx);
  if (sizePx.isEmpty()) {
    image_ = QImage();
    return;
  }
  image_ = QImage(sizePx, QImage::Format_ARGB32_Premultiplied);
  image_.fill(back);
  if (!picture.IsNull()) {
    QPainter p(&image_);
    p.drawImage(0, 0, picture.Image());
  }
}

void Canvas::Resize(QSize sizePx, const QColor& back) {
  sizePx = Clamp(sizePx);
  if (sizePx == image_.size()) return;
  if (sizePx.isEmpty()) {
    image_ = QImage();
    return;
  }
  QImage next(sizePx, QImage::Format_ARGB32_Premultiplied);
  next.fill(back);
  if (!image_.isNull()) {
    QPainter p(&next);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
}

void Canvas::Draw(const Picture& picture, const QRectF& dst, const QRectF& src) {
  if (picture.IsNull() || image_.isNull()) return;
  auto finite = [](const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && std::abs(r.x()) < 1e6 && std::abs(r.y()) < 1e6 &&
           std::abs(r.width()) < 1e6 && std::abs(r.height()) < 1e6;
  };
  if (!finite(dst) || !finite(src)) return;
  if (dst.width() == 0 || dst.height() == 0 || src.width() == 0 || src.height() == 0) return;
  // A negative extent on either side mirrors the copy on that axis.
  const bool flipX = (dst.width() < 0) != (src.width() < 0);
  const bool flipY = (dst.height() < 0) != (src.height() < 0);
  const QRectF d = dst.normalized();
  const QRectF s = src.normalized();
  QImage part = picture.Image().copy(s.toAlignedRect());
  if (part.isNull()) return;
  if (flipX || flipY) part = part.mirrored(flipX, flipY);
  QPainter p(&image_);
  p.drawImage(d, part, QRectF(QPointF(0, 0), QSizeF(part.size())));
}

}  // namespace tobrin::forms
