#pragma once
// Colour reduction: a deterministic median cut over the colours of one or more pictures.

#include <QImage>
#include <cstdint>
#include <vector>

#include "resources/gen/GifEncoder.h"

namespace tobrin::art {

struct IndexedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;  // row by row
};

struct IndexedSet {
  std::vector<QRgb> palette;  // a power of two, 2 to 256 entries
  int transparentIndex = -1;  // -1 when no frame needs transparency
  std::vector<IndexedFrame> frames;
};

IndexedSet Quantize(const std::vector<QImage>& images, const EncodeOptions& options);

}  // namespace tobrin::art
