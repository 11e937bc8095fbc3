#include "anigif/PictureBlit.h"

#include <algorithm>
#include <vector>

namespace tobrin::anigif {

namespace {

constexpr int64_t kSamplesPerPixel = 4;

// The i-th of n positions spread evenly over length pixels (the middle of its share).
int SamplePosition(int i, int n, int length) {
  if (n == length) return i;
  return static_cast<int>((2 * int64_t{i} + 1) * length / (2 * int64_t{n}));
}

// The pixels of the source inside from, at size (from's own size, or fewer samples of it).
QImage Read(const PixelSource& source, const QRect& from, const QSize& size) {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  std::vector<int> xs(static_cast<size_t>(size.width()));
  for (int i = 0; i < size.width(); ++i) {
    xs[i] = from.left() + SamplePosition(i, size.width(), from.width());
  }
  for (int j = 0; j < size.height(); ++j) {
    const int y = from.top() + SamplePosition(j, size.height(), from.height());
    source.ReadRow(y, xs.data(), size.width(), reinterpret_cast<uint32_t*>(out.scanLine(j)));
  }
  return out;
}

int Samples(int source, int target) {
  return static_cast<int>(std::min<int64_t>(source, kSamplesPerPixel * target));
}

}  // namespace

void BlitPicture(QPainter& target, const PixelSource& source, const QRect& rect, bool scaled,
                 const QRect& bounds) {
  const QSize size = source.Size();
  if (rect.width() <= 0 || rect.height() <= 0 || size.isEmpty()) return;
  if (!scaled || rect.size() == size) {
    const QRect shown = QRect(rect.topLeft(), rect.size().boundedTo(size)).intersected(bounds);
    if (shown.isEmpty()) return;
    const QRect from = shown.translated(-rect.topLeft());
    if (const QImage* whole = source.Whole()) {
      target.drawImage(shown.topLeft(), *whole, from);
    } else {
      target.drawImage(shown.topLeft(), Read(source, from, from.size()));
    }
    return;
  }
  const QSize samples(Samples(size.width(), rect.width()), Samples(size.height(), rect.height()));
  const QImage* whole = source.Whole();
  const QImage picture = whole != nullptr && samples == size
                             ? *whole
                             : Read(source, QRect(QPoint(0, 0), size), samples);
  if (picture.isNull()) return;
  target.drawImage(rect.topLeft(),
                   picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace tobrin::anigif
