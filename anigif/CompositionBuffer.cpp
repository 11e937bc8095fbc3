#include "anigif/CompositionBuffer.h"

#include <QPainter>
#include <algorithm>

namespace tobrin::anigif {

void CompositionBuffer::Create(int width, int height, bool withMask) {
  Reset();
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return;
  // Without a mask nothing in the buffer is transparent: an opaque picture reaches the target
  // by a plain copy instead of a blend.
  image_ =
      QImage(width, height, withMask ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (image_.isNull()) return;
  hasMask_ = withMask;
  Clear();
}

void CompositionBuffer::Clear() {
  if (Exists()) image_.fill(Background());
}

void CompositionBuffer::ClearRect(const QRect& r) {
  const QRect c = r.intersected(image_.rect());
  const uint32_t bg = Background();
  for (int y = c.top(); y <= c.bottom(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    std::fill(row + c.left(), row + c.left() + c.width(), bg);
  }
}

void CompositionBuffer::Restore(const QRect& r, const QImage& saved) {
  if (!Exists() || saved.isNull()) return;
  QPainter p(&image_);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), saved);
}

void CompositionBuffer::Mirror(bool horizontal, bool vertical) {
  if (Exists() && (horizontal || vertical)) image_ = image_.mirrored(horizontal, vertical);
}

}  // namespace tobrin::anigif
