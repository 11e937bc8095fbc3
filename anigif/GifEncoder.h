#pragma once
// Writes one frame of the strip as a one-image GIF89a file: the frame's palette as a 256-entry
// global table, its transparency, and variable-width LZW in 254-byte sub-blocks.

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

#include "anigif/AnimationFrames.h"

namespace tobrin::anigif {

// The packing state of one encoding: codes go least significant bit first into a sub-block of
// at most 254 data bytes, which moves to the output when it is full or at the flush.
struct LzwWriter {
  std::vector<uint8_t> out;
  int64_t pos = 0;  // next free byte of out
  uint32_t accumulator = 0;
  int pendingBits = 0;
  int codeWidth = 9;
  int fill = 1;  // next data byte of block
  std::array<uint8_t, 255> block{};
};

// Appends one code at the current width; a negative code flushes the pending bits and block.
void PutLzwCode(int code, LzwWriter& w);

// The file of frame i (1-based), as it stands in the strip.
QByteArray EncodeFrameAsGif(const AnimationFrames& a, int i);

}  // namespace tobrin::anigif
