#pragma once
// The records the control keeps about a GIF file: its frames, where their image bytes lie, its
// colour tables and the animation's extent.

#include <array>
#include <cstdint>
#include <vector>

namespace tobrin::anigif {

struct GifFrame {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Delay = 0;    // milliseconds
  int32_t Palette = 0;  // 0 global table, k the k-th local table of the file
  // 1-based index in the file of the frame's first block while parsing; the frame's column in
  // the strip once it has been built.
  int32_t Start = 0;
  uint8_t TransIndex = 0;
  uint8_t Transparent = 0;
  uint8_t Disposal = 0;
};

// The image separator (1-based index) and the bytes from it through the data terminator.
struct FrameSpan {
  int32_t Length = 0;
  int32_t Start = 0;
};

// One colour table: colour i as red * 65536 + green * 256 + blue, and the number of colours.
struct Palette {
  std::array<uint32_t, 256> colours{};
  int32_t count = 0;
};

struct GifInfo {
  int32_t ActualWidth = 0;
  int32_t ActualHeight = 0;
  int32_t Loops = 0;
  float ScaleX = 0;
  float ScaleY = 0;
};

// What the block walk finds in one file. frames[k - 1] and spans[k - 1] belong to frame k.
struct GifDocument {
  std::vector<GifFrame> frames;
  std::vector<FrameSpan> spans;
  std::vector<Palette> palettes;  // palettes[0] is the global table (count 0 when absent)
  int32_t actualWidth = 0;
  int32_t actualHeight = 0;
  int32_t loops = 0;

  int32_t FrameCount() const { return static_cast<int32_t>(frames.size()); }
  void Clear() { *this = GifDocument{}; }
};

}  // namespace tobrin::anigif
