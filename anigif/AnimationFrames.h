#pragma once
// Everything drawing needs of a loaded animation: the parsed frames and palettes, the strip
// with their pixels, the composition canvas and the extent and scale.

#include "anigif/Canvas.h"
#include "anigif/FrameStrip.h"
#include "anigif/GifTypes.h"

namespace tobrin::anigif {

struct AnimationFrames {
  GifDocument doc;
  FrameStrip strip;
  Canvas canvas;
  GifInfo info;

  int32_t Count() const { return doc.FrameCount(); }
  const GifFrame& Frame(int i) const { return doc.frames[i - 1]; }
  GifFrame& Frame(int i) { return doc.frames[i - 1]; }
};

}  // namespace tobrin::anigif
