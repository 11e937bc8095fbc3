/*
 * Reduces one or more images to a single palette of at most 256 colours and per-frame index
 * arrays. Flatten turns each image into opaque RGB over the matte, or a transparent marker.
 * Quantize counts the distinct opaque colours and sets aside the exact key colours. It keeps every
 * remaining colour when they fit, or otherwise runs MedianCut down to the budget. The palette
 * holds the exact colours, then the reduced ones, then black padding to a power of two, with the
 * transparent entry last. Matcher maps each pixel to its nearest entry, either directly or through
 * error diffusion.
 */
#include "resources/gen/Quantizer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>

namespace tobrin::art {
namespace {

// Bit 24 lies outside every 24-bit RGB value, so this marker cannot equal a real colour.
constexpr uint32_t kTransparent = 0x01000000;  // marks a transparent pixel in the flat buffer
// Weights for red, green and blue, used both in box spread and in matching distance.
constexpr std::array<int, 3> kWeight = {3, 4, 2};

// Axis 0 is red, 1 is green and 2 is blue; axis 1 shifts by 8.
int Channel(uint32_t rgb, int axis) {
  return static_cast<int>((rgb >> (16 - 8 * axis)) & 0xFF);
}

struct ColourCount {
  uint32_t rgb;
  uint32_t count;
};

struct Box {
  std::size_t begin;
  std::size_t end;
  double error;  // weighted sum of squared distances from the mean
  int axis;      // the channel with the largest weighted spread
  uint32_t mean;
};

// Uses count-weighted sums: sum2 minus sum times mean equals the sum of count times squared
// deviation for each channel. error adds the three weighted spreads, and axis is the channel with
// the largest one.
Box MakeBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
  double n = 0;
  std::array<double, 3> sum{}, sum2{};
  for (std::size_t i = begin; i < end; ++i) {
    const double c = colours[i].count;
    n += c;
    for (int a = 0; a < 3; ++a) {
      const double v = Channel(colours[i].rgb, a);
      sum[a] += c * v;
      sum2[a] += c * v * v;
    }
  }
  Box box{begin, end, 0, 0, 0};
  double best = -1;
  uint32_t mean = 0;
  for (int a = 0; a < 3; ++a) {
    const double m = sum[a] / n;
    const double spread = kWeight[a] * (sum2[a] - sum[a] * m);
    box.error += spread;
    if (spread > best) {
      best = spread;
      box.axis = a;
    }
    const int rounded = std::clamp(static_cast<int>(m + 0.5), 0, 255);
    mean |= static_cast<uint32_t>(rounded) << (16 - 8 * a);
  }
  box.mean = mean;
  // A box of one colour gets error 0 so MedianCut never picks it, whatever rounding left in the
  // sums.
  if (end - begin < 2) box.error = 0;
  return box;
}

// Takes colours by value because it sorts subranges in place. It repeatedly halves the box with
// the largest error, stopping at budget boxes or when no box can be split.
std::vector<uint32_t> MedianCut(std::vector<ColourCount> colours, std::size_t budget) {
  std::vector<Box> boxes{MakeBox(colours, 0, colours.size())};
  while (boxes.size() < budget) {
    std::size_t pick = boxes.size();
    double worst = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].error > worst) {
        worst = boxes[i].error;
        pick = i;
      }
    }
    if (pick == boxes.size()) break;  // every box holds a single colour
    const Box box = boxes[pick];
    const int axis = box.axis;
    std::sort(colours.begin() + box.begin, colours.begin() + box.end,
              [axis](const ColourCount& x, const ColourCount& y) {
                const int cx = Channel(x.rgb, axis), cy = Channel(y.rgb, axis);
                // Ties on the axis are broken by the whole RGB value, which keeps the order
                // deterministic.
                return cx != cy ? cx < cy : x.rgb < y.rgb;
              });
    double total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    double run = 0;
    // Splits where the running pixel count first reaches half. Counts 5, 1, 1, 1 split after the
    // first colour. The loop stops before the last colour, so both halves keep at least one.
    std::size_t split = box.begin + 1;
    for (std::size_t i = box.begin; i < box.end - 1; ++i) {
      run += colours[i].count;
      split = i + 1;
      if (run * 2 >= total) break;
    }
    boxes[pick] = MakeBox(colours, box.begin, split);
    boxes.push_back(MakeBox(colours, split, box.end));
  }
  std::vector<uint32_t> palette;
  palette.reserve(boxes.size());
  for (const Box& b : boxes) palette.push_back(b.mean);
  // Two boxes can round to the same mean, so duplicates are removed and the palette can end up
  // smaller than the number of boxes.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

class Matcher {
 public:
  explicit Matcher(const std::vector<uint32_t>& palette) : palette_(palette) {}

  // Remembers the nearest index for each colour already seen, so repeated colours skip the linear
  // search.
  uint8_t Exact(uint32_t rgb) {
    auto it = exact_.find(rgb);
    if (it != exact_.end()) return it->second;
    const uint8_t index = Search(rgb);
    exact_.emplace(rgb, index);
    return index;
  }

  // Nearest colour of the 6-bit cell around rgb (used while diffusing errors).
  uint8_t Cell(int r, int g, int b) {
    // Keeps the top 6 bits of each channel, giving 2^18 cells. The table is allocated on first
    // use, with -1 marking a cell not yet searched.
    const uint32_t key = static_cast<uint32_t>((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
    if (cells_.empty()) cells_.assign(1u << 18, -1);
    int16_t& slot = cells_[key];
    if (slot < 0) {
      const uint32_t centre =
          static_cast<uint32_t>(((r & ~3) | 2) << 16 | ((g & ~3) | 2) << 8 | ((b & ~3) | 2));
      slot = Search(centre);
    }
    return static_cast<uint8_t>(slot);
  }

 private:
  // Linear search by weighted squared distance; ties go to the lower index. The result indexes
  // palette_, not the final palette.
  uint8_t Search(uint32_t rgb) const {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      long d = 0;
      for (int a = 0; a < 3; ++a) {
        const long delta = Channel(rgb, a) - Channel(palette_[i], a);
        d += kWeight[a] * delta * delta;
      }
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    return static_cast<uint8_t>(best);
  }

  // Held by reference, so the Matcher must not outlive the vector passed in.
  const std::vector<uint32_t>& palette_;
  std::unordered_map<uint32_t, uint8_t> exact_;
  // int16_t can hold indices up to 255 as well as the -1 marker.
  std::vector<int16_t> cells_;
};

// Opaque colours over the matte, or kTransparent.
std::vector<uint32_t> Flatten(const QImage& source, const EncodeOptions& options) {
  // Premultiplied channels are already scaled by alpha, so adding (255 - a) times the matte over
  // 255 composites onto the matte. Red 100 at alpha 200 over matte red 22 gives 100 + 1337 / 255 =
  // 105.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::vector<uint32_t> out;
  out.reserve(static_cast<std::size_t>(image.width()) * image.height());
  const int mr = qRed(options.matte), mg = qGreen(options.matte), mb = qBlue(options.matte);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = row[x];
      const int a = qAlpha(p);
      if (a < options.alphaCut) {
        out.push_back(kTransparent);
        continue;
      }
      const int r = std::min(255, qRed(p) + ((255 - a) * mr + 127) / 255);
      const int g = std::min(255, qGreen(p) + ((255 - a) * mg + 127) / 255);
      const int b = std::min(255, qBlue(p) + ((255 - a) * mb + 127) / 255);
      out.push_back(static_cast<uint32_t>(r << 16 | g << 8 | b));
    }
  }
  return out;
}

}  // namespace

IndexedSet Quantize(const std::vector<QImage>& images, const EncodeOptions& options) {
  std::vector<std::vector<uint32_t>> flat;
  // forceTransparent reserves the transparent slot even when no pixel is transparent.
  bool anyTransparent = options.forceTransparent;
  std::vector<uint32_t> all;
  for (const QImage& image : images) {
    flat.push_back(Flatten(image, options));
    for (uint32_t c : flat.back()) {
      if (c == kTransparent) {
        anyTransparent = true;
      } else {
        all.push_back(c);
      }
    }
  }
  std::vector<uint32_t> exact;
  // Exact colours are compared by RGB only, with alpha dropped.
  for (QRgb c : options.exactColours) exact.push_back(c & 0xFFFFFF);
  std::sort(all.begin(), all.end());
  std::vector<ColourCount> colours;
  // Counts runs in the sorted list. Exact colours are left out, so they take no budget and can
  // never be chosen for other pixels.
  for (std::size_t i = 0; i < all.size();) {
    std::size_t j = i;
    while (j < all.size() && all[j] == all[i]) ++j;
    if (std::find(exact.begin(), exact.end(), all[i]) == exact.end()) {
      colours.push_back({all[i], static_cast<uint32_t>(j - i)});
    }
    i = j;
  }
  // With transparency and two exact colours, the budget is 256 - 1 - 2 = 253.
  const std::size_t budget = 256 - (anyTransparent ? 1 : 0) - exact.size();
  std::vector<uint32_t> palette;
  const bool exactFit = colours.size() <= budget;
  if (exactFit) {
    for (const ColourCount& c : colours) palette.push_back(c.rgb);
  } else {
    palette = MedianCut(colours, budget);
  }
  // If every pixel is transparent or an exact colour, one entry is still added, taken from the
  // first exact colour or else the matte.
  if (palette.empty()) palette.push_back(exact.empty() ? options.matte & 0xFFFFFF : exact[0]);

  IndexedSet set;
  const std::size_t used = exact.size() + palette.size() + (anyTransparent ? 1 : 0);
  // Starts at 2^minPaletteBits, at least 2, and doubles until all entries fit: 6 used entries with
  // 1 bit give 8, with the transparent index 7. That last slot is never a colour because used
  // counts it.
  std::size_t size = std::size_t{1} << std::max(1, options.minPaletteBits);
  while (size < used) size <<= 1;
  if (size > 256) throw std::runtime_error("palette overflow");
  for (uint32_t c : exact) set.palette.push_back(0xFF000000u | c);
  for (uint32_t c : palette) set.palette.push_back(0xFF000000u | c);
  set.palette.resize(size, qRgb(0, 0, 0));
  if (anyTransparent) set.transparentIndex = static_cast<int>(size - 1);

  // Indices from the reduced palette are shifted past the exact colours.
  const uint8_t base = static_cast<uint8_t>(exact.size());
  Matcher matcher(palette);
  for (std::size_t f = 0; f < images.size(); ++f) {
    IndexedFrame frame;
    frame.width = images[f].width();
    frame.height = images[f].height();
    frame.indices.resize(flat[f].size());
    // Diffusion runs only when colours were reduced; with an exact fit every pixel already has its
    // own entry.
    const bool diffuse = options.dither && !exactFit;
    // Error rows have one spare slot on each side: slot x + 1 is pixel x, so slots x and x + 2 are
    // its neighbours. Stored errors are 16 times too large, since the weights 7, 3, 5 and 1 add to
    // 16.
    std::vector<std::array<int, 3>> errNow(frame.width + 2), errNext(frame.width + 2);
    for (int y = 0; y < frame.height; ++y) {
      std::fill(errNext.begin(), errNext.end(), std::array<int, 3>{0, 0, 0});
      for (int x = 0; x < frame.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * frame.width + x;
        const uint32_t c = flat[f][at];
        if (c == kTransparent) {
          frame.indices[at] = static_cast<uint8_t>(set.transparentIndex);
          continue;
        }
        const auto key = std::find(exact.begin(), exact.end(), c);
        // Exact colours are never dithered and pass no error on.
        if (key != exact.end()) {
          frame.indices[at] = static_cast<uint8_t>(key - exact.begin());
          continue;
        }
        if (!diffuse) {
          frame.indices[at] = static_cast<uint8_t>(base + matcher.Exact(c));
          continue;
        }
        std::array<int, 3> want{};
        for (int a = 0; a < 3; ++a) {
          // Dividing by 16 undoes the sixteenfold scale of the stored error.
          want[a] = std::clamp(Channel(c, a) + errNow[x + 1][a] / 16, 0, 255);
        }
        const uint8_t index = matcher.Cell(want[0], want[1], want[2]);
        frame.indices[at] = static_cast<uint8_t>(base + index);
        for (int a = 0; a < 3; ++a) {
          // Seven eighths of the error travels on, which keeps flat areas calm.
          const int e = (want[a] - Channel(palette[index], a)) * 7 / 8;
          errNow[x + 2][a] += e * 7;
          errNext[x][a] += e * 3;
          errNext[x + 1][a] += e * 5;
          errNext[x + 2][a] += e;
        }
      }
      // The next row's errors become current; the old row is zeroed at the start of the following
      // row.
      std::swap(errNow, errNext);
    }
    set.frames.push_back(std::move(frame));
  }
  return set;
}

}  // namespace tobrin::art
