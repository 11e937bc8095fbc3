#pragma once
// Drawing a frame: its own palette, its transparency, the composition buffer with the frame's
// disposal, smooth scaling, and the in-place mirroring of the frames.

#include <QImage>
#include <QPainter>
#include <array>

#include "anigif/AnimationFrames.h"

namespace tobrin::anigif {

// Premultiplied ARGB for each colour index of a frame: its palette colour (black beyond the
// palette's colours), and 0 for its transparent index.
std::array<uint32_t, 256> FrameColours(const AnimationFrames& a, const GifFrame& f);
// Draws frame i onto the target (through the composition buffer when there is one), reading only
// what falls inside bounds (the control's own rectangle); false for frame 0.
bool DrawCurrentFrame(AnimationFrames& a, int i, QPainter& target, const QRect& bounds);

// Flips the frames whose mirroring differs between mirrorBits and newBits (bit 0 horizontal, bit 1
// vertical), frame 1 only or all, and the composition buffer too when asked. Bit 0x20 of mirrorBits
// (frame 1 is flipped already) is cleared and frame 1 skipped. The new bits are not stored.
void MirrorFrames(AnimationFrames& a, int32_t& mirrorBits, int32_t newBits, bool firstOnly,
                  bool composition);

// Half-to-even rounding of a product, as the drawing computes rectangles.
int RoundProduct(double scale, int32_t value);

}  // namespace tobrin::anigif
