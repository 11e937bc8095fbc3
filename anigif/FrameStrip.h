#pragma once
// The frame strip: one 8-bit picture holding every frame side by side (frame k from its Start
// column, in its top Height rows). Its values are colour indices; the colours come from the
// frame's palette only when the frame is drawn.

#include <cstdint>
#include <memory>

namespace tobrin::anigif {

// Rows of a bitmap with the given bits per pixel, padded to 32 bits.
inline int64_t ScanlineBytes(int bits, int64_t width) {
  return ((bits * width + 31) & ~31) / 8;
}

// Releases the strip's memory the way it was taken (a mapping for large strips).
struct StripMemoryFree {
  size_t bytes = 0;
  void operator()(uint8_t* p) const;
};

class FrameStrip {
 public:
  // The largest strip the control makes (bytes); a file that needs more does not load.
  static constexpr int64_t kMaxBytes = int64_t{1} << 28;

  // A zeroed strip; false (and no strip) when the size is empty or beyond kMaxBytes.
  bool Create(int64_t width, int64_t height);
  void Reset();
  bool Exists() const { return bits_ != nullptr; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int64_t Stride() const { return stride_; }
  // Row y counted from the top.
  uint8_t* Row(int y) { return bits_.get() + y * stride_; }
  const uint8_t* Row(int y) const { return bits_.get() + y * stride_; }

  // Reverses the rectangle (x, 0, width, height) in place.
  void MirrorRect(int x, int width, int height, bool horizontal, bool vertical);

 private:
  std::unique_ptr<uint8_t, StripMemoryFree> bits_;
  int width_ = 0;
  int height_ = 0;
  int64_t stride_ = 0;
};

}  // namespace tobrin::anigif
