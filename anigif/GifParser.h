#pragma once
// The block walk over a GIF file: frames, colour tables and the loop count, without decoding any
// pixel. Image data are only skipped; the frame builder cuts each image out by its span.

#include <QByteArray>

#include "anigif/GifTypes.h"

namespace tobrin::anigif {

// The most frames a file may give; the walk ends at the image after it.
inline constexpr int32_t kMaxFrames = 32767;

// Fills doc from the bytes and returns the frame count: 0 when the bytes are not a GIF or an
// image has no colour table at all. A file cut short keeps the frames before the cut.
int32_t ParseGifBlocks(const QByteArray& data, GifDocument& doc);

}  // namespace tobrin::anigif
