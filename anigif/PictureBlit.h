#pragma once
// Drawing a picture into a rectangle of the target without a copy of the whole picture.
// Unscaled, only the part inside the bounds is read. Scaled to less than half its size along
// some axis, only the source pixels behind the part of the rectangle inside the bounds are read
// and averaged; a picture at most twice the rectangle's size each way is scaled whole, as it
// stands. Either way the pixels are those of smoothly scaling the whole picture.

#include <QPainter>
#include <QRect>

#include "anigif/PixelSource.h"

namespace tobrin::anigif {

// Draws the source into rect, plainly (its top left part of the rectangle's size, only inside
// bounds) or, when scaled and the sizes differ, smoothly stretched to the rectangle.
void BlitPicture(QPainter& target, const PixelSource& source, const QRect& rect, bool scaled,
                 const QRect& bounds);

}  // namespace tobrin::anigif
