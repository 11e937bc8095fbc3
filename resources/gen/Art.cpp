/*
 * Drawing toolkit for the picture generators. Canvas and Prepare set up an image and an
 * antialiased painter. TextPath turns text into a path, and OutlinedText paints that path as
 * shadow, then outline, then fill. Suit shapes are drawn in a unit square and scaled into a box.
 * Noise runs from an integer hash through ValueNoise to Fbm, and Grain and WoodGrain use it to
 * rescale each opaque pixel; Plate, Recess and Button build rounded panels from Rounded and
 * Vertical.
 */
#include "resources/gen/Art.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tobrin::art {

// Three shift-xor steps scramble the 64-bit state; the product's upper 32 bits are returned, so
// the sequence depends only on the seed given to the constructor.
uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

QImage Canvas(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont Font(const QString& family, double pixelSize, int weight, bool italic) {
  QFont font(family);
  // Rounds to whole pixels and keeps at least 1, so a size of 0.4 becomes 1 rather than an invalid
  // 0.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

QPainterPath TextPath(const QString& text, const QFont& font, const QRectF& box,
                      Qt::Alignment align) {
  QPainterPath path;
  // Alignment uses the ink box of the glyph outlines, not font metrics. Empty or blank text gives
  // an empty box, and the path is returned unmoved.
  path.addText(0, 0, font, text);
  const QRectF ink = path.boundingRect();
  if (ink.isEmpty()) return path;
  // Centring example: box 0..100 wide, ink from 3 to 43, so dx = 50 - 23 = 27.
  double dx = box.center().x() - ink.center().x();
  if (align & Qt::AlignLeft) dx = box.left() - ink.left();
  // Right is tested after left, so if both flags are set the text is right-aligned; bottom
  // likewise wins over top.
  if (align & Qt::AlignRight) dx = box.right() - ink.right();
  double dy = box.center().y() - ink.center().y();
  if (align & Qt::AlignTop) dy = box.top() - ink.top();
  if (align & Qt::AlignBottom) dy = box.bottom() - ink.bottom();
  return QTransform::fromTranslate(dx, dy).map(path);
}

void OutlinedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                  const QBrush& fill, const QColor& outline, double outlineWidth,
                  Qt::Alignment align, const QColor& shadow) {
  const QPainterPath path = TextPath(text, font, box, align);
  painter.save();
  // The shadow is painted first, shifted by (1, 1.5) and stroked a little wider than outlineWidth,
  // so it peeks out below and to the right.
  if (shadow.alpha() > 0) {
    const QPainterPath offset = QTransform::fromTranslate(1, 1.5).map(path);
    painter.setPen(QPen(shadow, outlineWidth + 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shadow);
    painter.drawPath(offset);
  }
  if (outlineWidth > 0) {
    // The pen is twice outlineWidth because it is centred on the edge; the fill drawn next covers
    // the inner half.
    painter.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(path);
  // Restoring leaves the caller's pen, brush and state as they were.
  painter.restore();
}

namespace {

// Shapes are drawn in the unit square (0..1 on both axes); any suit other than 0, 1 or 2 gets the
// spade.
QPainterPath UnitSuit(int suit) {
  QPainterPath p;
  // Winding fill makes the overlapping club circles and stem add up instead of cancelling;
  // simplified() then merges them into one outline.
  p.setFillRule(Qt::WindingFill);
  switch (suit) {
    case 0:  // diamond
      p.moveTo(0.5, 0.0);
      p.quadTo(0.68, 0.3, 0.92, 0.5);
      p.quadTo(0.68, 0.7, 0.5, 1.0);
      p.quadTo(0.32, 0.7, 0.08, 0.5);
      p.quadTo(0.32, 0.3, 0.5, 0.0);
      break;
    case 1: {  // club
      const double r = 0.225;
      p.addEllipse(QPointF(0.5, 0.25), r, r);
      p.addEllipse(QPointF(0.255, 0.585), r, r);
      p.addEllipse(QPointF(0.745, 0.585), r, r);
      p.addEllipse(QPointF(0.5, 0.5), 0.15, 0.15);
      QPainterPath stem;
      stem.moveTo(0.46, 0.55);
      stem.quadTo(0.45, 0.9, 0.3, 1.0);
      stem.lineTo(0.7, 1.0);
      stem.quadTo(0.55, 0.9, 0.54, 0.55);
      stem.closeSubpath();
      p.addPath(stem);
      break;
    }
    case 2:  // heart
      p.moveTo(0.5, 0.24);
      p.cubicTo(0.42, 0.02, 0.0, -0.02, 0.0, 0.31);
      p.cubicTo(0.0, 0.58, 0.32, 0.74, 0.5, 1.0);
      p.cubicTo(0.68, 0.74, 1.0, 0.58, 1.0, 0.31);
      p.cubicTo(1.0, -0.02, 0.58, 0.02, 0.5, 0.24);
      break;
    default:  // spade
      p.moveTo(0.5, 0.0);
      p.cubicTo(0.38, 0.2, 0.0, 0.36, 0.0, 0.6);
      p.cubicTo(0.0, 0.79, 0.15, 0.86, 0.28, 0.86);
      p.cubicTo(0.38, 0.86, 0.45, 0.81, 0.475, 0.75);
      p.quadTo(0.46, 0.92, 0.3, 1.0);
      p.lineTo(0.7, 1.0);
      p.quadTo(0.54, 0.92, 0.525, 0.75);
      p.cubicTo(0.55, 0.81, 0.62, 0.86, 0.72, 0.86);
      p.cubicTo(0.85, 0.86, 1.0, 0.79, 1.0, 0.6);
      p.cubicTo(1.0, 0.36, 0.62, 0.2, 0.5, 0.0);
      break;
  }
  p.closeSubpath();
  return p.simplified();
}

}  // namespace

// Translate then scale maps (u, v) to (left + u*width, top + v*height); with box (10, 20, 30, 40)
// the tip (0.5, 0) lands at (25, 20).
QPainterPath SuitPath(int suit, const QRectF& box) {
  QTransform t;
  t.translate(box.left(), box.top());
  t.scale(box.width(), box.height());
  return t.map(UnitSuit(suit));
}

QColor SuitColour(int suit) {
  // Suits 0 and 2 are red; every other value is near-black.
  return (suit == 0 || suit == 2) ? QColor(204, 18, 32) : QColor(22, 22, 30);
}

QPainterPath Rounded(const QRectF& rect, double radius) {
  QPainterPath p;
  p.addRoundedRect(rect, radius, radius);
  return p;
}

QLinearGradient Vertical(const QRectF& rect, const QColor& top, const QColor& bottom) {
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  // Each channel is interpolated and rounded: 100 to 200 at t = 0.25 gives 125; t = 0 returns a, t
  // = 1 returns b.
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                m(a.alpha(), b.alpha()));
}

namespace {

double Hash(int x, int y, uint32_t seed) {
  // The arithmetic is unsigned, so overflow wraps modulo 2^32 and the hash stays defined for
  // negative x and y.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24, so the result is in [0, 1).
  return (h & 0xFFFFFF) / 16777216.0;
}

double Smooth(double t) {
  // Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so adjacent cells meet without a
  // crease.
  return t * t * (3 - 2 * t);
}

}  // namespace

double ValueNoise(double x, double y, uint32_t seed) {
  // floor rather than truncation keeps negative coordinates in the cell below: -0.3 gives cell -1
  // and fraction 0.7.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - xi), fy = Smooth(y - yi);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  // Bilinear blend of the four corner hashes with smoothed weights; as a weighted average it stays
  // in [0, 1).
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fbm(double x, double y, int octaves, uint32_t seed) {
  // Octaves must be at least 1; with zero, norm stays 0 and the division has no finite result.
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave uses its own seed, offset by 101 per step, and the coordinates grow by 2.03
    // while the amplitude halves.
    sum += amp * ValueNoise(x, y, seed + 101u * i);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed amplitudes keeps the range [0, 1); for three octaves norm is 0.5 + 0.25
  // + 0.125 = 0.875.
  return sum / norm;
}

namespace {

template <typename F>
void ForEachOpaque(QImage& image, F&& f) {
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) == 255) row[x] = f(x, y, row[x]);
    }
  }
}

QRgb Scale(QRgb p, double factor, double add) {
  auto c = [&](int v) {
    // Each colour channel is multiplied by factor, offset by add and clamped: 200 * 1.1 + 5 = 225,
    // while 250 * 1.1 clamps to 255.
    return std::clamp(static_cast<int>(std::lround(v * factor + add)), 0, 255);
  };
  // qRgb sets alpha to 255, which matches the pixels ForEachOpaque passes in.
  return qRgb(c(qRed(p)), c(qGreen(p)), c(qBlue(p)));
}

}  // namespace

void Grain(QImage& image, uint32_t seed, double grain, double mottle, double mottleScale) {
  ForEachOpaque(image, [&](int x, int y, QRgb p) {
    // Example: with mottle 0.1 and an Fbm value of 0.75, m = 0.5 * 0.2 = 0.1, a 10% brightening;
    // the grain adds up to plus or minus grain levels per pixel.
    const double m = (Fbm(x / mottleScale, y / mottleScale, 3, seed) - 0.5) * 2 * mottle;
    const double g = (Hash(x, y, seed + 7) - 0.5) * 2 * grain;
    return Scale(p, 1.0 + m, g);
  });
}

void WoodGrain(QImage& image, uint32_t seed, double strength) {
  ForEachOpaque(image, [&](int x, int y, QRgb p) {
    // The warp varies slowly along x (scale 90) and faster down y (scale 6), and it bends the
    // streaks vertically.
    const double warp = Fbm(x / 90.0, y / 6.0, 2, seed + 3) * 6;
    // The streak noise changes a hundred times faster in y than in x (1.6 against 160), so the
    // bands run horizontally.
    const double streak = Fbm(x / 160.0, (y + warp) / 1.6, 3, seed);
    const double ring = 0.5 + 0.5 * std::sin((y + warp * 2.2) * 0.9 + streak * 9);
    // Streaks weigh four times as much as the sine rings, and strength scales both around a factor
    // of 1.
    const double f = 1.0 + strength * ((streak - 0.5) * 1.4 + (ring - 0.5) * 0.35);
    return Scale(p, f, (Hash(x, y, seed + 11) - 0.5) * 3);
  });
}

void Plate(QPainter& painter, const QRectF& rect, double radius, const QColor& top,
           const QColor& bottom, const QColor& edge, const QColor& highlight) {
  painter.save();
  // Insetting by half a pixel centres the 1-pixel edge line inside rect; the highlight sits one
  // pixel further in with a radius shrunk by 1, never below 0.
  painter.setPen(QPen(edge, 1));
  painter.setBrush(Vertical(rect, top, bottom));
  painter.drawPath(Rounded(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius));
  painter.setPen(QPen(highlight, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(Rounded(rect.adjusted(1.5, 1.5, -1.5, -1.5), std::max(0.0, radius - 1)));
  painter.restore();
}

void Recess(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
            const QColor& rim) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(Rounded(rect, radius));
  // The clip keeps the shadow strokes inside the panel.
  painter.setClipPath(Rounded(rect, radius));
  for (int i = 0; i < 4; ++i) {
    painter.setPen(QPen(QColor(0, 0, 0, 70 - 15 * i), 1));
    painter.setBrush(Qt::NoBrush);
    // Each pass moves the outline i pixels down and right, fading in alpha 70, 55, 40, 25. After
    // clipping only the top and left edges show, as an inner shadow.
    painter.drawPath(Rounded(rect.adjusted(0.5 + i, 0.5 + i, 0.5 + i, 0.5 + i), radius));
  }
  // Clipping is switched off so the rim can sit half a pixel outside the panel with a radius 0.5
  // larger.
  painter.setClipping(false);
  painter.setPen(QPen(rim, 1));
  painter.drawPath(Rounded(rect.adjusted(-0.5, -0.5, 0.5, 0.5), radius + 0.5));
  painter.restore();
}

QImage Button(int width, int height, const QString& caption, const ButtonLook& look) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  Prepare(p);
  // A visible glow shrinks the face by 1 pixel on each side to make room for the 2-pixel glow ring
  // outside it.
  const double inset = look.glow.alpha() > 0 ? 1.0 : 0.0;
  const QRectF face = QRectF(0, 0, width, height).adjusted(inset, inset, -inset, -inset);
  if (look.glow.alpha() > 0) {
    p.setPen(QPen(look.glow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Rounded(QRectF(0, 0, width, height).adjusted(1, 1, -1, -1), look.radius + 1));
  }
  p.setPen(QPen(look.edge, 1));
  p.setBrush(Vertical(face, look.top, look.bottom));
  p.drawPath(Rounded(face.adjusted(0.5, 0.5, -0.5, -0.5), look.radius));
  // Gloss over the upper half.
  QRectF gloss = face.adjusted(2, 1.5, -2, -face.height() * 0.5);
  QLinearGradient g(gloss.topLeft(), gloss.bottomLeft());
  g.setColorAt(0, QColor(255, 255, 255, 150));
  g.setColorAt(1, QColor(255, 255, 255, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(Rounded(gloss, std::max(1.0, look.radius - 2)));
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(face.adjusted(1.5, 1.5, -1.5, -1.5), std::max(1.0, look.radius - 1)));
  if (!caption.isEmpty()) {
    OutlinedText(p, caption, Font(look.family, look.fontSize, QFont::Bold),
                 face.adjusted(0, 0, 0, 0.5), look.text, look.textOutline, 1.3, Qt::AlignCenter);
  }
  return image;
}

}  // namespace tobrin::art
