#include "anigif/SmoothScale.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tobrin::anigif {

namespace {

// The weights of a shrinking axis sum to this; those of a growing axis to 256.
constexpr int64_t kAreaWhole = 1 << 14;

// Blue, green, red and alpha sums of weighted pixels.
using Sums = std::array<uint32_t, 4>;

// The source pixels one target pixel takes along an axis: the first with its weight, then
// `middle` pixels of one weight, then (when lastWeight is not 0) one more.
struct Taps {
  int first = 0;
  int middle = 0;
  uint32_t firstWeight = 0;
  uint32_t middleWeight = 0;
  uint32_t lastWeight = 0;
  int Last() const { return first + middle + (lastWeight != 0 ? 1 : 0); }
};

// One axis of the scaling in the library's 16.16 fixed point.
class Axis {
 public:
  Axis(int source, int target) : shrinks_(target < source) {
    const int64_t step = (int64_t{source} << 16) / target;
    const int64_t areaStep = ((int64_t{target} << 14) + source - 1) / source;
    int64_t at = shrinks_ ? 0 : 0x8000 * int64_t{source} / target - 0x8000;
    taps_.resize(static_cast<size_t>(target));
    for (Taps& t : taps_) {
      const int64_t position = at >> 16;
      t.first = static_cast<int>(std::max<int64_t>(0, position));
      if (shrinks_) {
        const int64_t w = ((0x10000 - (at & 0xffff)) * areaStep) >> 16;
        int64_t rest = kAreaWhole - w;
        t.firstWeight = static_cast<uint32_t>(w);
        t.middleWeight = static_cast<uint32_t>(areaStep);
        if (rest > areaStep) {
          t.middle = static_cast<int>((rest - 1) / areaStep);
          rest -= t.middle * areaStep;
        }
        t.lastWeight = static_cast<uint32_t>(rest);
      } else {
        const int64_t w = position < 0 || position >= source - 1 ? 0 : (at >> 8) & 0xff;
        t.firstWeight = static_cast<uint32_t>(256 - w);
        t.lastWeight = static_cast<uint32_t>(w);
      }
      at += step;
    }
  }

  bool Shrinks() const { return shrinks_; }
  const Taps& At(int i) const { return taps_[i]; }

  // Calls take(source position, weight) for each source pixel that target pixel i takes.
  template <typename Take>
  void ForEachTap(int i, Take take) const {
    const Taps& t = taps_[i];
    take(t.first, t.firstWeight);
    for (int k = 1; k <= t.middle; ++k) take(t.first + k, t.middleWeight);
    if (t.lastWeight != 0) take(t.first + t.middle + 1, t.lastWeight);
  }

 private:
  bool shrinks_;
  std::vector<Taps> taps_;
};

void AddWeighted(Sums& sums, uint32_t pixel, uint32_t weight) {
  for (int c = 0; c < 4; ++c) sums[c] += ((pixel >> (8 * c)) & 0xff) * weight;
}

// Adds weight times the sum of n pixels: the pixels are added up first, blue and red in one
// 64-bit word, green and alpha in another, and weighted once.
void AddEvenlyWeighted(Sums& sums, const uint32_t* pixels, int n, uint32_t weight) {
  uint64_t blueRed = 0;
  uint64_t greenAlpha = 0;
  for (int k = 0; k < n; ++k) {
    const uint64_t v = pixels[k];
    blueRed += (v & 0xff) | ((v & 0xff0000) << 16);
    greenAlpha += ((v >> 8) & 0xff) | ((v & 0xff000000) << 8);
  }
  sums[0] += static_cast<uint32_t>(blueRed) * weight;
  sums[1] += static_cast<uint32_t>(greenAlpha) * weight;
  sums[2] += static_cast<uint32_t>(blueRed >> 32) * weight;
  sums[3] += static_cast<uint32_t>(greenAlpha >> 32) * weight;
}

// The horizontally weighted sums of source rows for the visible target columns, keeping the
// last two rows read (neighbouring target rows share source rows at their edges).
class RowSums {
 public:
  RowSums(const PixelSource& source, const Axis& axis, int left, int width)
      : source_(source), axis_(axis), left_(left), width_(width) {
    from_ = axis.At(left).first;
    const int to = axis.At(left + width - 1).Last();
    pixels_.resize(static_cast<size_t>(to - from_ + 1));
    // Never past the picture's last column; a tap beyond it takes that column again.
    held_ = std::min(static_cast<int>(pixels_.size()), source.Size().width() - from_);
    for (auto& slot : slots_) slot.sums.resize(static_cast<size_t>(width));
  }

  const std::vector<Sums>& Of(int row) {
    for (auto& slot : slots_) {
      if (slot.row == row) return slot.sums;
    }
    Slot& slot = slots_[next_];
    next_ = 1 - next_;
    slot.row = row;
    source_.ReadRow(row, from_, held_, pixels_.data());
    std::fill(pixels_.begin() + held_, pixels_.end(), pixels_[held_ - 1]);
    for (int x = 0; x < width_; ++x) {
      const Taps& t = axis_.At(left_ + x);
      const uint32_t* p = pixels_.data() + (t.first - from_);
      Sums sums{};
      AddWeighted(sums, p[0], t.firstWeight);
      if (t.middle > 0) AddEvenlyWeighted(sums, p + 1, t.middle, t.middleWeight);
      if (t.lastWeight != 0) AddWeighted(sums, p[t.middle + 1], t.lastWeight);
      slot.sums[x] = sums;
    }
    return slot.sums;
  }

 private:
  struct Slot {
    int row = -1;
    std::vector<Sums> sums;
  };
  const PixelSource& source_;
  const Axis& axis_;
  const int left_;
  const int width_;
  int from_ = 0;
  int held_ = 0;
  std::vector<uint32_t> pixels_;
  std::array<Slot, 2> slots_;
  int next_ = 0;
};

}  // namespace

bool ScalesByAreaAveraging(const QSize& source, const QSize& target) {
  return !target.isEmpty() && !source.isEmpty() &&
         (2 * int64_t{target.width()} < source.width() ||
          2 * int64_t{target.height()} < source.height());
}

QImage SmoothScaledPart(const PixelSource& source, const QSize& target, const QRect& visible) {
  const QSize size = source.Size();
  const QRect part = visible.intersected(QRect(QPoint(0, 0), target));
  if (part.isEmpty() || !ScalesByAreaAveraging(size, target)) return QImage();
  QImage out(part.size(), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  const Axis across(size.width(), target.width());
  const Axis down(size.height(), target.height());
  // Shrinking both ways, each row sum loses its low four bits before the rows are added up;
  // otherwise one of the two weight sums is 256 and the total scales by 2^22.
  const bool bothShrink = across.Shrinks() && down.Shrinks();
  const int shift = bothShrink ? 24 : 22;
  RowSums rows(source, across, part.left(), part.width());
  std::vector<Sums> total(static_cast<size_t>(part.width()));
  for (int y = 0; y < part.height(); ++y) {
    std::fill(total.begin(), total.end(), Sums{});
    down.ForEachTap(part.top() + y, [&](int row, uint32_t weight) {
      const std::vector<Sums>& sums = rows.Of(std::min(row, size.height() - 1));
      for (int x = 0; x < part.width(); ++x) {
        for (int c = 0; c < 4; ++c) {
          total[x][c] += (bothShrink ? sums[x][c] >> 4 : sums[x][c]) * weight;
        }
      }
    });
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < part.width(); ++x) {
      uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= ((total[x][c] >> shift) & 0xff) << (8 * c);
      line[x] = pixel;
    }
  }
  return out;
}

}  // namespace tobrin::anigif
