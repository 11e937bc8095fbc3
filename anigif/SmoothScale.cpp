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

// One axis of the scaling in the library's 16.16 fixed point: for each target pixel the first
// source pixel it takes, and the weights of the source pixels from there on.
class Axis {
 public:
  Axis(int source, int target) : shrinks_(target < source) {
    const int64_t step = (int64_t{source} << 16) / target;
    areaStep_ = ((int64_t{target} << 14) + source - 1) / source;
    int64_t at = shrinks_ ? 0 : 0x8000 * int64_t{source} / target - 0x8000;
    first_.resize(static_cast<size_t>(target));
    weight_.resize(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
      const int64_t position = at >> 16;
      first_[i] = static_cast<int>(std::max<int64_t>(0, position));
      if (shrinks_) {
        weight_[i] = ((0x10000 - (at & 0xffff)) * areaStep_) >> 16;
      } else {
        weight_[i] = position < 0 || position >= source - 1 ? 0 : (at >> 8) & 0xff;
      }
      at += step;
    }
  }

  bool Shrinks() const { return shrinks_; }
  int First(int i) const { return first_[i]; }

  // Calls take(source position, weight) for each source pixel that target pixel i takes.
  template <typename Take>
  void ForEachTap(int i, Take take) const {
    int position = first_[i];
    const int64_t w = weight_[i];
    if (!shrinks_) {
      if (w == 0) {
        take(position, uint32_t{256});
      } else {
        take(position, static_cast<uint32_t>(256 - w));
        take(position + 1, static_cast<uint32_t>(w));
      }
      return;
    }
    take(position, static_cast<uint32_t>(w));
    int64_t rest = kAreaWhole - w;
    for (; rest > areaStep_; rest -= areaStep_) take(++position, static_cast<uint32_t>(areaStep_));
    take(++position, static_cast<uint32_t>(rest));
  }

  int Last(int i) const {
    int last = first_[i];
    ForEachTap(i, [&](int position, uint32_t) { last = position; });
    return last;
  }

 private:
  bool shrinks_;
  int64_t areaStep_ = 0;
  std::vector<int> first_;
  std::vector<int64_t> weight_;
};

// The horizontally weighted sums of source rows for the visible target columns, keeping the
// last two rows read (neighbouring target rows share source rows at their edges).
class RowSums {
 public:
  RowSums(const PixelSource& source, const Axis& axis, int left, int width)
      : source_(source), axis_(axis), left_(left), width_(width) {
    from_ = axis.First(left);
    const int to = std::min(axis.Last(left + width - 1), source.Size().width() - 1);
    for (int x = from_; x <= to; ++x) columns_.push_back(x);
    pixels_.resize(columns_.size());
    for (auto& slot : slots_) slot.sums.resize(static_cast<size_t>(width));
  }

  const std::vector<Sums>& Of(int row) {
    for (auto& slot : slots_) {
      if (slot.row == row) return slot.sums;
    }
    Slot& slot = slots_[next_];
    next_ = 1 - next_;
    slot.row = row;
    source_.ReadRow(row, columns_.data(), static_cast<int>(columns_.size()), pixels_.data());
    const int lastColumn = static_cast<int>(columns_.size()) - 1;
    for (int x = 0; x < width_; ++x) {
      Sums sums{};
      axis_.ForEachTap(left_ + x, [&](int position, uint32_t weight) {
        const uint32_t pixel = pixels_[std::min(position - from_, lastColumn)];
        for (int c = 0; c < 4; ++c) sums[c] += ((pixel >> (8 * c)) & 0xff) * weight;
      });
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
  std::vector<int> columns_;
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
