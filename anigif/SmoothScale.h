#pragma once
// Smooth scaling that reads only the source pixels behind the wanted part of the result. It gives
// the very pixels of the picture library's smooth scaling of the whole picture (area averaging
// where an axis shrinks, linear interpolation where it grows), by the same integer arithmetic,
// computed row by row from the source without a copy of it.

#include <QImage>
#include <QRect>
#include <QSize>

#include "anigif/PixelSource.h"

namespace tobrin::anigif {

// True when the library's smooth scaling from source to target is the area-averaging one this
// module reproduces: the picture shrinks to less than half its size along some axis.
bool ScalesByAreaAveraging(const QSize& source, const QSize& target);

// The part inside visible (in target coordinates) of the source smoothly scaled to target, as a
// premultiplied ARGB picture of visible's size. Only for sizes ScalesByAreaAveraging accepts.
QImage SmoothScaledPart(const PixelSource& source, const QSize& target, const QRect& visible);

}  // namespace tobrin::anigif
