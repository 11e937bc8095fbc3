/*
 * Turns a frame's colour indices in the strip into premultiplied colours (FrameColours) and draws
 * it. With a composition buffer, DrawCurrentFrame paints the frame into the buffer, blits the
 * whole buffer at the animation's scaled extent, then applies the frame's disposal. Because of
 * that, frames must be drawn in order from frame 1. Without a buffer, FramePixels feeds the frame
 * alone to BlitPicture at its scaled rectangle. MirrorFrames flips frame regions of the strip in
 * place and moves the frames' positions to match.
 */
#include "anigif/FrameDrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "anigif/PictureBlit.h"

namespace tobrin::anigif {

namespace {

// Marks frame 1 as already flipped: MirrorFrames clears this bit and starts at frame 2.
constexpr int32_t kFrameOneMirrored = 0x20;

// out[k] = colours[indices[k]] for n pixels, eight indices read at once: composing every frame
// of a long animation spends most of its time outside the decoder here.
void LookUpColours(const uint8_t* indices, int n, const std::array<uint32_t, 256>& colours,
                   uint32_t* out) {
  int k = 0;
  // On a little-endian machine, byte j of the 64-bit word is indices[k + j], so the shifts pick
  // the pixels in order; other byte orders use only the tail loop.
  if constexpr (std::endian::native == std::endian::little) {
    for (; k + 8 <= n; k += 8) {
      uint64_t i;
      std::memcpy(&i, indices + k, sizeof i);
      uint32_t* o = out + k;
      o[0] = colours[i & 0xFF];
      o[1] = colours[(i >> 8) & 0xFF];
      o[2] = colours[(i >> 16) & 0xFF];
      o[3] = colours[(i >> 24) & 0xFF];
      o[4] = colours[(i >> 32) & 0xFF];
      o[5] = colours[(i >> 40) & 0xFF];
      o[6] = colours[(i >> 48) & 0xFF];
      o[7] = colours[i >> 56];
    }
  }
  // The last n mod 8 pixels, or every pixel on a big-endian machine.
  for (; k < n; ++k) out[k] = colours[indices[k]];
}

// Frame f read from the strip through its colours; rows and columns the strip does not hold
// read as index 0.
class FramePixels : public PixelSource {
 public:
  // rows_ and columns_ are how much of the frame the strip holds. For example, strip width 100,
  // Start 90 and Width 20 give columns_ 10, so columns 10 to 19 read as colours_[0].
  FramePixels(const AnimationFrames& a, const GifFrame& f)
      : strip_(a.strip),
        frame_(f),
        colours_(FrameColours(a, f)),
        rows_(std::clamp(a.strip.Height(), 0, f.Height)),
        columns_(std::clamp(a.strip.Width() - f.Start, 0, f.Width)) {}
  QSize Size() const override {
    return strip_.Exists() ? QSize(frame_.Width, frame_.Height) : QSize();
  }
  void ReadRow(int y, int x, int n, uint32_t* out) const override {
    if (y >= rows_) {
      std::fill(out, out + n, colours_[0]);
      return;
    }
    const uint8_t* row = strip_.Row(y) + frame_.Start;
    // Columns from x that the strip still holds, clamped to 0..n. For example, columns_ 10, x 6
    // and n 8 give held 4, and the last four pixels get colours_[0].
    const int held = std::clamp(columns_ - x, 0, n);
    LookUpColours(row + x, held, colours_, out);
    std::fill(out + held, out + n, colours_[0]);
  }

 private:
  const FrameStrip& strip_;
  const GifFrame& frame_;
  const std::array<uint32_t, 256> colours_;
  const int rows_;
  const int columns_;
};

// Paints frame f's opaque pixels into the composition buffer; its transparent pixels leave it as it
// is.
void PaintIntoComposition(AnimationFrames& a, const GifFrame& f) {
  const auto colours = FrameColours(a, f);
  QImage& c = a.composition.Image();
  // Clipped to the buffer, so frame parts outside it are dropped; y - f.Top and r.left() - f.Left
  // map buffer coordinates back to the frame.
  const QRect r = QRect(f.Left, f.Top, f.Width, f.Height).intersected(c.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uint8_t* src = a.strip.Row(y - f.Top) + f.Start + (r.left() - f.Left);
    auto* dst = reinterpret_cast<uint32_t*>(c.scanLine(y)) + r.left();
    if (!f.Transparent) {
      LookUpColours(src, r.width(), colours, dst);
      continue;
    }
    for (int x = 0; x < r.width(); ++x) {
      const uint32_t v = colours[src[x]];
      // Every palette entry carries alpha 0xFF, so only the transparent index maps to 0 and only
      // its pixels are skipped.
      if (v != 0) dst[x] = v;
    }
  }
}

}  // namespace

int RoundProduct(double scale, int32_t value) {
  const double v = std::nearbyint(scale * static_cast<double>(value));
  // The negated test also turns NaN into 0, like any result outside int. For example, 1.5 * 5 =
  // 7.5 gives 8, and 2.5 gives 2.
  if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int>(v);
}

std::array<uint32_t, 256> FrameColours(const AnimationFrames& a, const GifFrame& f) {
  std::array<uint32_t, 256> out;
  // Indices beyond the palette's count stay opaque black; a palette number out of range leaves all
  // 256 black.
  out.fill(0xFF000000u);
  if (f.Palette >= 0 && f.Palette < static_cast<int32_t>(a.doc.palettes.size())) {
    const Palette& p = a.doc.palettes[f.Palette];
    for (int i = 0; i < p.count; ++i) out[i] = 0xFF000000u | p.colours[i];
  }
  // Set after the palette, so the transparent index wins over its colour.
  if (f.Transparent) out[f.TransIndex] = 0;
  return out;
}

bool DrawCurrentFrame(AnimationFrames& a, int i, QPainter& target, const QRect& bounds) {
  if (i <= 0 || i > a.Count()) return false;
  const GifInfo& info = a.info;
  const bool scaled = info.ScaleX != 1.0f || info.ScaleY != 1.0f;
  const GifFrame& f = a.Frame(i);
  const QRect rect(f.Left, f.Top, f.Width, f.Height);
  if (a.composition.Exists()) {
    // Frame 1 starts a pass; every later frame builds on what the earlier ones left.
    if (i == 1) a.composition.Clear();
    QImage saved;
    // Disposal 3 needs the rectangle as it was before this frame paints over it.
    if (f.Disposal == 3) saved = a.composition.Save(rect);
    if (a.strip.Exists()) PaintIntoComposition(a, f);
    BlitPicture(target, ImagePixels(a.composition.Image()),
                QRect(0, 0, RoundProduct(info.ScaleX, info.ActualWidth),
                      RoundProduct(info.ScaleY, info.ActualHeight)),
                scaled, bounds);
    // Disposal runs after the blit, so it changes only what the next frame starts from.
    if (f.Disposal == 2) a.composition.ClearRect(rect);
    if (f.Disposal == 3)
      a.composition.Restore(rect.intersected(a.composition.Image().rect()), saved);
    return true;
  }
  // Transparent pixels reach BlitPicture as 0.
  BlitPicture(target, FramePixels(a, f),
              QRect(RoundProduct(info.ScaleX, f.Left), RoundProduct(info.ScaleY, f.Top),
                    RoundProduct(info.ScaleX, f.Width), RoundProduct(info.ScaleY, f.Height)),
              scaled, bounds);
  return true;
}

void MirrorFrames(AnimationFrames& a, int32_t& mirrorBits, int32_t newBits, bool firstOnly,
                  bool composition) {
  int first = 1;
  if (mirrorBits & kFrameOneMirrored) {
    mirrorBits &= ~kFrameOneMirrored;
    first = 2;
  }
  if (mirrorBits == newBits) return;
  // Only differing bits flip. For example, mirrorBits 1 and newBits 3 give a vertical flip only.
  const bool flipH = ((mirrorBits ^ newBits) & 1) != 0;
  const bool flipV = ((mirrorBits ^ newBits) & 2) != 0;
  // With no frames, last is 0 and nothing is flipped.
  const int last = firstOnly ? std::min(1, a.Count()) : a.Count();
  for (int i = first; i <= last; ++i) {
    GifFrame& f = a.Frame(i);
    a.strip.MirrorRect(f.Start, f.Width, std::min(f.Height, a.strip.Height()), flipH, flipV);
    // The right edge becomes the left edge. For example, ActualWidth 100, Left 10 and Width 30
    // give Left 60.
    if (flipH) f.Left = a.info.ActualWidth - (f.Width + f.Left);
    if (flipV) f.Top = a.info.ActualHeight - (f.Height + f.Top);
  }
  if (composition) a.composition.Mirror(flipH, flipV);
}

}  // namespace tobrin::anigif
