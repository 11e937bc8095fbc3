#pragma once
// Drawing a picture into a rectangle of the target at a cost in proportion to what the target
// shows, not to the picture. Unscaled, only the part inside the bounds is read. Scaled, the
// picture is read at no more than four of its pixels per target pixel along each axis and then
// smoothly scaled; so a picture at most four times the rectangle's size is scaled whole, as it
// stands, and a larger one from evenly spread samples of it.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>

namespace tobrin::anigif {

// A picture read a row of chosen columns at a time.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  virtual QSize Size() const = 0;
  // The premultiplied ARGB of the pixels (xs[k], y) for k < n.
  virtual void ReadRow(int y, const int* xs, int n, uint32_t* out) const = 0;
  // The picture itself when it is one already (drawn without a copy), else null.
  virtual const QImage* Whole() const { return nullptr; }
};

// Draws the source into rect, plainly (its top left part of the rectangle's size, only inside
// bounds) or, when scaled and the sizes differ, smoothly stretched to the rectangle.
void BlitPicture(QPainter& target, const PixelSource& source, const QRect& rect, bool scaled,
                 const QRect& bounds);

}  // namespace tobrin::anigif
