#include "platform/forms/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tobrin::forms {

namespace {

bool Whole(double v) {
  return v == std::floor(v);
}

bool Opaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) return false;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) != 255) return false;
    }
  }
  return true;
}

}  // namespace

const QImage* Canvas::Step::Drawn() const {
  if (!picture.IsNull()) return &picture.Image();
  return own.isNull() ? nullptr : &own;
}

QSize Canvas::Clamp(QSize s) {
  return QSize(std::clamp(s.width(), 0, kMaxSide), std::clamp(s.height(), 0, kMaxSide));
}

void Canvas::Reset(QSize sizePx, const QColor& back, const Picture& picture) {
  size_ = Clamp(sizePx);
  steps_.clear();
  if (size_.isEmpty()) return;
  steps_.push_back(Step{Bounds(), back, {}, {}, {}});
  if (!picture.IsNull()) AddPicture(picture, QPoint(0, 0));
}

void Canvas::Resize(QSize sizePx, const QColor& back) {
  sizePx = Clamp(sizePx);
  if (sizePx == size_) return;
  const QRect before = Bounds();
  size_ = sizePx;
  if (size_.isEmpty()) {
    steps_.clear();
    return;
  }
  for (Step& s : steps_) s.clip &= Bounds();
  std::erase_if(steps_, [](const Step& s) { return s.clip.isEmpty(); });
  // What was drawn stays where the old surface and the new one meet; the rest is background.
  const QRect kept = before & Bounds();
  if (kept.isEmpty()) {
    steps_.clear();
    steps_.push_back(Step{Bounds(), back, {}, {}, {}});
    return;
  }
  const QRect right(kept.right() + 1, 0, size_.width() - kept.width(), size_.height());
  const QRect below(0, kept.bottom() + 1, kept.width(), size_.height() - kept.height());
  for (const QRect& r : {right, below}) {
    // Nothing lies below the new area.
    if (!r.isEmpty()) Add(Step{r, back, {}, {}, {}}, false);
  }
}

void Canvas::Draw(const Picture& picture, const QRectF& dst, const QRectF& src) {
  if (picture.IsNull() || size_.isEmpty()) return;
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
  const QRect part = s.toAlignedRect();
  const QImage& whole = picture.Image();
  const bool inside = whole.rect().contains(part);
  if (!flipX && !flipY && inside && Whole(d.x()) && Whole(d.y()) &&
      d.size() == QSizeF(part.size())) {
    const QPoint at(static_cast<int>(d.x()), static_cast<int>(d.y()));
    if (part == whole.rect()) {
      AddPicture(picture, at);
    } else {
      AddImage(whole.copy(part), at);
    }
    return;
  }
  // Scaled, mirrored or between pixels: the scaled copy, drawn once as the bitmap would have
  // been drawn into, onto a transparent piece of the surface that it covers. Outside the picture
  // the copy is transparent, as a full-colour copy is.
  QImage copy = inside ? whole.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       : picture.FullColourImage().copy(part);
  if (copy.isNull()) return;
  if (flipX || flipY) copy = copy.mirrored(flipX, flipY);
  const QRect piece = d.toAlignedRect() & Bounds();
  if (piece.isEmpty()) return;
  QImage scaled(piece.size(), QImage::Format_ARGB32_Premultiplied);
  if (scaled.isNull()) return;
  scaled.fill(Qt::transparent);
  {
    QPainter p(&scaled);
    p.translate(-piece.topLeft());
    p.drawImage(d, copy, QRectF(QPointF(0, 0), QSizeF(copy.size())));
  }
  AddImage(scaled, piece.topLeft());
}

void Canvas::AddPicture(const Picture& picture, QPoint at) {
  // Whether it hides what lies below is known from its pixels; a picture that has not been shown
  // yet keeps them unread, and what lies below stays.
  const bool opaque = picture.HeldBytes() > 0 && Opaque(picture.Image());
  Add(Step{QRect(at, picture.Size()), {}, picture, {}, at}, opaque);
}

void Canvas::AddImage(const QImage& image, QPoint at) {
  Add(Step{QRect(at, image.size()), {}, {}, image, at}, Opaque(image));
}

void Canvas::Add(Step step, bool opaque) {
  step.clip &= Bounds();
  if (step.clip.isEmpty()) return;
  // An opaque image hides what was drawn before it within its bounds.
  if (opaque) {
    std::erase_if(steps_, [&step](const Step& s) { return step.clip.contains(s.clip); });
  }
  steps_.push_back(std::move(step));
  if (steps_.size() > kMostSteps) Flatten();
}

void Canvas::Flatten() {
  QImage flat = Render();
  steps_.clear();
  if (!flat.isNull()) steps_.push_back(Step{Bounds(), {}, {}, std::move(flat), {}});
}

void Canvas::Paint(QPainter& painter, const QRect& dirty) const {
  for (const Step& s : steps_) {
    const QRect r = s.clip & dirty;
    if (r.isEmpty()) continue;
    if (const QImage* image = s.Drawn()) {
      painter.drawImage(r.topLeft(), *image, r.translated(-s.at));
    } else {
      painter.fillRect(r, s.fill);
    }
  }
}

QImage Canvas::Render() const {
  if (size_.isEmpty()) return {};
  QImage out(size_, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return {};
  out.fill(Qt::transparent);
  QPainter p(&out);
  Paint(p, Bounds());
  return out;
}

std::size_t Canvas::HeldBytes() const {
  std::size_t bytes = 0;
  for (const Step& s : steps_) bytes += static_cast<std::size_t>(s.own.sizeInBytes());
  return bytes;
}

}  // namespace tobrin::forms
