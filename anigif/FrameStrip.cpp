#include "anigif/FrameStrip.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace tobrin::anigif {

namespace {
// Strips from this size on get their own zeroed mapping in huge pages: a long animation
// touches every page of the strip once, and small pages make that first touch the slow part.
constexpr size_t kMappedFrom = size_t{4} << 20;
}  // namespace

void StripMemoryFree::operator()(uint8_t* p) const {
  if (bytes >= kMappedFrom) {
    munmap(p, bytes);
  } else {
    std::free(p);
  }
}

bool FrameStrip::Create(int64_t width, int64_t height) {
  Reset();
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return false;
  const int64_t stride = ScanlineBytes(8, width);
  if (stride > kMaxBytes / height) return false;
  const auto bytes = static_cast<size_t>(stride * height);
  uint8_t* p = nullptr;
  if (bytes >= kMappedFrom) {
    void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return false;
    madvise(m, bytes, MADV_HUGEPAGE);
    p = static_cast<uint8_t*>(m);
  } else {
    p = static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (p == nullptr) return false;
  }
  bits_ = std::unique_ptr<uint8_t, StripMemoryFree>(p, StripMemoryFree{bytes});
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
