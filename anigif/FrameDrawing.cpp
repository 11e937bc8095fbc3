#include "anigif/FrameDrawing.h"

#include <algorithm>
#include <cmath>

namespace tobrin::anigif {

namespace {

constexpr int32_t kFrameOneMirrored = 0x20;

// Draws a picture into the rectangle, stretching it smoothly when the sizes differ.
void Blit(QPainter& target, const QImage& source, const QRect& r, bool scaled) {
  if (r.width() <= 0 || r.height() <= 0 || source.isNull()) return;
  if (scaled && r.size() != source.size()) {
    target.drawImage(r.topLeft(),
                     source.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    target.drawImage(r.topLeft(), source, QRect(QPoint(0, 0), r.size()));
  }
}

// Paints frame f's opaque pixels onto the canvas; its transparent pixels leave it as it is.
void PaintOnCanvas(AnimationFrames& a, const GifFrame& f) {
  const auto colours = FrameColours(a, f);
  QImage& c = a.canvas.Image();
  const QRect r = QRect(f.Left, f.Top, f.Width, f.Height).intersected(c.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uint8_t* src = a.strip.Row(y - f.Top) + f.Start + (r.left() - f.Left);
    auto* dst = reinterpret_cast<uint32_t*>(c.scanLine(y)) + r.left();
    for (int x = 0; x < r.width(); ++x) {
      const uint32_t v = colours[src[x]];
      if (v != 0) dst[x] = v;
    }
  }
}

}  // namespace

int RoundProduct(double scale, int32_t value) {
  const double v = std::nearbyint(scale * static_cast<double>(value));
  if (!(v > -2147483648.0 && v < 2147483647.0)) return 0;
  return static_cast<int>(v);
}

std::array<uint32_t, 256> FrameColours(const AnimationFrames& a, const GifFrame& f) {
  std::array<uint32_t, 256> out;
  out.fill(0xFF000000u);
  if (f.Palette >= 0 && f.Palette < static_cast<int32_t>(a.doc.palettes.size())) {
    const Palette& p = a.doc.palettes[f.Palette];
    for (int i = 0; i < p.count; ++i) out[i] = 0xFF000000u | p.colours[i];
  }
  if (f.Transparent) out[f.TransIndex] = 0;
  return out;
}

QImage FrameImage(const AnimationFrames& a, int i) {
  const GifFrame& f = a.Frame(i);
  if (f.Width <= 0 || f.Height <= 0 || !a.strip.Exists()) return QImage();
  QImage image(f.Width, f.Height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  const auto colours = FrameColours(a, f);
  const int rows = std::min(f.Height, a.strip.Height());
  for (int y = 0; y < f.Height; ++y) {
    auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
    if (y >= rows) {
      std::fill(dst, dst + f.Width, colours[0]);
      continue;
    }
    const uint8_t* src = a.strip.Row(y) + f.Start;
    for (int x = 0; x < f.Width; ++x) dst[x] = colours[src[x]];
  }
  return image;
}

bool DrawCurrentFrame(AnimationFrames& a, int i, QPainter& target) {
  if (i <= 0 || i > a.Count()) return false;
  const GifInfo& info = a.info;
  const bool scaled = info.ScaleX != 1.0f || info.ScaleY != 1.0f;
  const GifFrame& f = a.Frame(i);
  const QRect rect(f.Left, f.Top, f.Width, f.Height);
  if (a.canvas.Exists()) {
    if (i == 1) a.canvas.Clear();
    QImage saved;
    if (f.Disposal == 3) saved = a.canvas.Save(rect);
    if (a.strip.Exists()) PaintOnCanvas(a, f);
    Blit(target, a.canvas.Image(),
         QRect(0, 0, RoundProduct(info.ScaleX, info.ActualWidth),
               RoundProduct(info.ScaleY, info.ActualHeight)),
         scaled);
    if (f.Disposal == 2) a.canvas.ClearRect(rect);
    if (f.Disposal == 3) a.canvas.Restore(rect.intersected(a.canvas.Image().rect()), saved);
    return true;
  }
  Blit(target, FrameImage(a, i),
       QRect(RoundProduct(info.ScaleX, f.Left), RoundProduct(info.ScaleY, f.Top),
             RoundProduct(info.ScaleX, f.Width), RoundProduct(info.ScaleY, f.Height)),
       scaled);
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
  const bool flipH = ((mirrorBits ^ newBits) & 1) != 0;
  const bool flipV = ((mirrorBits ^ newBits) & 2) != 0;
  const int last = firstOnly ? std::min(1, a.Count()) : a.Count();
  for (int i = first; i <= last; ++i) {
    GifFrame& f = a.Frame(i);
    a.strip.MirrorRect(f.Start, f.Width, std::min(f.Height, a.strip.Height()), flipH, flipV);
    if (flipH) f.Left = a.info.ActualWidth - (f.Width + f.Left);
    if (flipV) f.Top = a.info.ActualHeight - (f.Height + f.Top);
  }
  if (composition) a.canvas.Mirror(flipH, flipV);
}

}  // namespace tobrin::anigif
