#pragma once
// Everything drawing needs of a loaded animation: the parsed frames and palettes, the strip
// with their pixels, the composition buffer and the extent and scale.

#include "anigif/CompositionBuffer.h"
#include "anigif/FrameStrip.h"
#include "anigif/GifTypes.h"

namespace tobrin::anigif {

struct AnimationFrames {
  GifDocument doc;
  FrameStrip strip;
  CompositionBuffer composition;
  GifInfo info;

  int32_t Count() const { return doc.FrameCount(); }
  const GifFrame& Frame(int i) const { return doc.frames[i - 1]; }
  GifFrame& Frame(int i) { return doc.frames[i - 1]; }
};

}  // namespace tobrin::anigif
