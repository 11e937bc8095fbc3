#include "anigif/FrameStrip.h"

#include <algorithm>
#include <cstdlib>

namespace tobrin::anigif {

void FrameStrip::Free::operator()(uint8_t* p) const {
  std::free(p);
}

bool FrameStrip::Create(int64_t width, int64_t height) {
  Reset();
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  const int64_t stride = ScanlineBytes(8, width);
  if (stride > kMaxBytes / height) return false;
  // calloc: large strips get zero pages that cost nothing until a frame is decoded into them.
  bits_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(stride * height), 1)));
  if (!bits_) return false;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  stride_ = stride;
  return true;
}

void FrameStrip::Reset() {
  bits_.reset();
  width_ = height_ = 0;
  stride_ = 0;
}

void FrameStrip::MirrorRect(int x, int width, int height, bool horizontal, bool vertical) {
  if (!Exists() || width <= 0 || height <= 0) return;
  if (horizontal) {
    for (int y = 0; y < height; ++y) std::reverse(Row(y) + x, Row(y) + x + width);
  }
  if (vertical) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
      std::swap_ranges(Row(top) + x, Row(top) + x + width, Row(bottom) + x);
    }
  }
}

}  // namespace tobrin::anigif
