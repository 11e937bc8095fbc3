/*
 * Draws a picture source into a target rectangle by one of three paths: an unscaled copy of only
 * the part inside the bounds, area-averaged scaling of only the visible part through
 * SmoothScaledPart, or the library's smooth scaling of the whole picture. Pixels come straight
 * from the source's own image when it has one, otherwise through row reads into a temporary image.
 */
#include "anigif/PictureBlit.h"

#include <algorithm>
#include <vector>

#include "anigif/SmoothScale.h"

namespace tobrin::anigif {

namespace {

// The pixels of the source inside from.
QImage Read(const PixelSource& source, const QRect& from) {
  QImage out(from.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  for (int j = 0; j < from.height(); ++j) {
    source.ReadRow(from.top() + j, from.left(), from.width(),
                   reinterpret_cast<uint32_t*>(out.scanLine(j)));
  }
  return out;
}

}  // namespace

void BlitPicture(QPainter& target, const PixelSource& source, const QRect& rect, bool scaled,
                 const QRect& bounds) {
  const QSize size = source.Size();
  if (rect.width() <= 0 || rect.height() <= 0 || size.isEmpty()) return;
  if (!scaled || rect.size() == size) {
    // Example: rect at (10,10) sized 50x50 with a 30x20 source gives shown (10,10,30,20) before
    // clipping to bounds, and from (0,0,30,20) in source coordinates.
    const QRect shown = QRect(rect.topLeft(), rect.size().boundedTo(size)).intersected(bounds);
    if (shown.isEmpty()) return;
    const QRect from = shown.translated(-rect.topLeft());
    if (const QImage* whole = source.Whole()) {
      target.drawImage(shown.topLeft(), *whole, from);
    } else {
      target.drawImage(shown.topLeft(), Read(source, from));
    }
    return;
  }
  if (ScalesByAreaAveraging(size, rect.size())) {
    const QRect visible =
        QRect(QPoint(0, 0), rect.size()).intersected(bounds.translated(-rect.topLeft()));
    if (visible.isEmpty()) return;
    target.drawImage(rect.topLeft() + visible.topLeft(),
                     SmoothScaledPart(source, rect.size(), visible));
    return;
  }
  const QImage* whole = source.Whole();
  // Without a direct image, the whole source is read into a copy before scaling.
  const QImage picture = whole != nullptr ? *whole : Read(source, QRect(QPoint(0, 0), size));
  if (picture.isNull()) return;
  target.drawImage(rect.topLeft(),
                   picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace tobrin::anigif
