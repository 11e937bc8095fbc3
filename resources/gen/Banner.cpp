// The 扬7 banner, resource 520: eight frames on a 211 x 119 screen. A flash (cleared again),
// the red ribbon with 扬, a short pause, the big 7, sparkles above and below, the 翻倍 plaque and
// glints, held for two seconds. Every frame is transparent through palette index 255.

#include <cmath>

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace res = tobrin::resources;

// kRed fills the 翻倍 ×2 text; kDarkRed outlines the ribbon, its tails, the 扬 and the 7.
const QColor kRed(200, 30, 26);
const QColor kDarkRed(110, 12, 10);

// Builds a four-pointed star with tips r above, right of, below and left of c. Each side is a
// quadratic curve whose control point sits only 0.18 r off centre on the diagonal, so the sides
// bow deeply inward. For r = 10 at (0, 0), the tips are (0, -10), (10, 0), (0, 10) and (-10, 0),
// and the controls are (±1.8, ±1.8).
QPainterPath Sparkle(const QPointF& c, double r) {
  QPainterPath s;
  s.moveTo(c.x(), c.y() - r);
  s.quadTo(c.x() + r * 0.18, c.y() - r * 0.18, c.x() + r, c.y());
  s.quadTo(c.x() + r * 0.18, c.y() + r * 0.18, c.x(), c.y() + r);
  s.quadTo(c.x() - r * 0.18, c.y() + r * 0.18, c.x() - r, c.y());
  s.quadTo(c.x() - r * 0.18, c.y() - r * 0.18, c.x(), c.y() - r);
  return s;
}

// After an 8 px margin at each side, the band's width is cut into 11 equal slots, and sparkle k
// lands between 10% and 90% of slot k, so the sparkles never bunch up. For the 151 px top band, a
// slot is (151 - 16) / 11 ≈ 12.3 px.
void Sparkles(QPainter& p, const QRectF& band, uint64_t seed) {
  Rng rng(seed);
  for (int k = 0; k < 11; ++k) {
    const double x = band.left() + 8 + (band.width() - 16) * (k + rng.Range(0.1, 0.9)) / 11;
    const double y = band.top() + rng.Range(8, band.height() - 8);
    const double r = rng.Range(3.5, 7.5);
    p.setPen(Qt::NoPen);
    // k % 3 is zero for k = 0, 3, 6 and 9, so four sparkles are white and seven are pale yellow.
    p.setBrush(k % 3 ? QColor(255, 236, 140) : QColor(255, 255, 255));
    p.drawPath(Sparkle(QPointF(x, y), r));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(x, y), r * 0.22, r * 0.22);
  }
}

// Sixteen thin rays, 22.5° apart and turned by 0.1 rad, alternate between 66 and 52 px long. Each
// ray spans ±0.09 rad. The x offsets are stretched by 1.5, so a long ray reaches about 99 px
// sideways, while rays near the vertical run past the canvas edge and are cut there.
QImage Flash() {
  QImage image = Canvas(211, 119);
  QPainter p(&image);
  Prepare(p);
  const QPointF c(105, 59);
  for (int k = 0; k < 16; ++k) {
    const double a = k * M_PI / 8 + 0.1;
    const double len = k % 2 ? 52 : 66;
    QPainterPath ray;
    ray.moveTo(c);
    ray.lineTo(c + QPointF(len * std::cos(a - 0.09) * 1.5, len * std::sin(a - 0.09)));
    ray.lineTo(c + QPointF(len * std::cos(a + 0.09) * 1.5, len * std::sin(a + 0.09)));
    ray.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(k % 2 ? QColor(255, 246, 190) : QColor(255, 206, 70));
    p.drawPath(ray);
  }
  QRadialGradient core(c, 34);
  core.setColorAt(0, QColor(255, 255, 255));
  core.setColorAt(0.6, QColor(255, 240, 160));
  core.setColorAt(1, QColor(255, 200, 60));
  p.setBrush(core);
  p.drawEllipse(c, 34, 30);
  return image;
}

QImage Ribbon() {
  QImage image = Canvas(211, 119);
  QPainter p(&image);
  Prepare(p);
  // Folded tails behind the body.
  for (int side = 0; side < 2; ++side) {
    QPainterPath tail;
    // Side 0 builds the left tail from x = 0 rightwards, and side 1 mirrors it from x = 211 with
    // dir = -1. Each tail is a band from y 44 to 100 with a notch cut in to 13 px from the edge at
    // mid height.
    const double x0 = side ? 211 : 0, dir = side ? -1 : 1;
    tail.moveTo(x0 + dir * 1, 44);
    tail.lineTo(x0 + dir * 30, 44);
    tail.lineTo(x0 + dir * 30, 100);
    tail.lineTo(x0 + dir * 1, 100);
    tail.lineTo(x0 + dir * 13, 72);
    tail.closeSubpath();
    p.setPen(QPen(kDarkRed, 1.2));
    // The gradient rectangle covers only the tails' rows, 44 to 100, so both tails get the same
    // top-to-bottom shading whatever their x.
    p.setBrush(Vertical(QRectF(0, 44, 1, 56), QColor(170, 24, 20), QColor(100, 8, 8)));
    p.drawPath(tail);
    QPainterPath fold;
    fold.moveTo(x0 + dir * 20, 92);
    fold.lineTo(x0 + dir * 30, 100);
    fold.lineTo(x0 + dir * 30, 88);
    fold.closeSubpath();
    p.setBrush(QColor(70, 4, 4));
    p.drawPath(fold);
  }
  // The body spans x 18 to 193 and y 30 to 92. Because it is drawn after the tails, it covers
  // their inner ends and the upper part of each fold.
  const QRectF body(18, 30, 175, 62);
  p.setPen(QPen(kDarkRed, 1.5));
  p.setBrush(Vertical(body, QColor(240, 70, 50), QColor(150, 16, 14)));
  p.drawPath(Rounded(body, 6));
  p.setPen(QPen(QColor(250, 210, 90), 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(body.adjusted(4, 4, -4, -4), 3));
  p.setPen(QPen(QColor(255, 240, 180, 200), 1));
  p.drawLine(QPointF(26, 37.5), QPointF(185, 37.5));
  // The 扬 fills a 74 px square on the left, x 30 to 104, which leaves the right part free for the
  // 7, whose box starts at x 111.
  OutlinedText(p, QString::fromUtf8("扬"), Font(kKai, 64, QFont::Bold), QRectF(30, 24, 74, 74),
               Vertical(QRectF(0, 30, 1, 62), QColor(255, 250, 200), QColor(240, 170, 30)),
               kDarkRed, 2.2, Qt::AlignCenter, QColor(60, 0, 0, 140));
  return image;
}

QImage Seven() {
  QImage image = Canvas(211, 119);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(111, 10, 90, 96);
  const QPainterPath seven = TextPath("7", Font(kSerif, 118, QFont::Black), box);
  const QRectF ink = seven.boundingRect();
  // Scales the glyph about the box centre until its ink meets the box on the tighter side. For an
  // ink box of 60 x 100 against 90 x 96, f = min(1.5, 0.96) = 0.96.
  const double f = std::min(box.width() / ink.width(), box.height() / ink.height());
  const QPainterPath fitted = QTransform()
                                  .translate(box.center().x(), box.center().y())
                                  .scale(f, f)
                                  .translate(-box.center().x(), -box.center().y())
                                  .map(seven);
  // The outline takes three passes: a translucent shadow stroke shifted by (2, 3), then a 6 px
  // dark red stroke, then the gradient fill with a thin light pen, which leaves only a dark rim
  // outside the light edge.
  p.setPen(QPen(QColor(60, 0, 0, 150), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(QTransform::fromTranslate(2, 3).map(fitted));
  p.setPen(QPen(kDarkRed, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(fitted);
  p.setPen(QPen(QColor(255, 236, 150), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Vertical(box, QColor(255, 250, 210), QColor(230, 150, 20)));
  p.drawPath(fitted);
  return image;
}

QImage Plaque() {
  QImage image = Canvas(211, 119);
  QPainter p(&image);
  Prepare(p);
  // The plaque runs from y 86 to 113, across the line where the ribbon body ends at y 92.
  const QRectF face(50, 86, 110, 27);
  Plate(p, face, 9, QColor(255, 226, 110), QColor(200, 130, 20), QColor(90, 40, 0),
        QColor(255, 250, 220));
  OutlinedText(p, QString::fromUtf8("翻倍 ×2"), Font(kKai, 20, QFont::Bold),
               face.adjusted(4, 0, -4, 0), kRed, QColor(255, 250, 230), 1.2);
  return image;
}

QImage Glints() {
  QImage image = Canvas(211, 119);
  QPainter p(&image);
  Prepare(p);
  const QPointF spots[5] = {{48, 40}, {92, 76}, {140, 20}, {170, 52}, {128, 94}};
  const double sizes[5] = {9, 6, 10, 7, 6};
  for (int k = 0; k < 5; ++k) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(Sparkle(spots[k], sizes[k]));
    p.setBrush(QColor(255, 248, 200));
    p.drawEllipse(spots[k], sizes[k] * 0.3, sizes[k] * 0.3);
  }
  return image;
}

}  // namespace

void DrawBanner(Catalog& catalog) {
  QImage sparklesTop = Canvas(211, 119), sparklesBottom = Canvas(211, 119);
  {
    // The painters live only inside this block, so both have finished before the images are
    // cropped below.
    QPainter p(&sparklesTop);
    Prepare(p);
    Sparkles(p, QRectF(30, 0, 151, 34), 3);
    QPainter q(&sparklesBottom);
    Prepare(q);
    Sparkles(q, QRectF(29, 85, 153, 34), 9);
  }
  // The layers are in frame order. The empty third canvas is the pause between the ribbon and the
  // 7.
  const QImage layers[res::kBannerFrames] = {Flash(),  Ribbon(),    Canvas(211, 119),
                                             Seven(),  sparklesTop, sparklesBottom,
                                             Plaque(), Glints()};
  std::vector<AnimationFrame> frames;
  for (int i = 0; i < res::kBannerFrames; ++i) {
    const auto& f = res::kBannerFrameSpecs[i];
    // Each frame keeps only its spec's rectangle of the layer, placed at that rectangle's
    // top-left. The division by 10 turns milliseconds into GIF hundredths, truncating: 2000 ms
    // gives 200, and 125 ms gives 12.
    const QRect rect(f.left, f.top, f.width, f.height);
    frames.push_back({layers[i].copy(rect), rect.topLeft(), f.delayMs / 10, f.disposal});
  }
  EncodeOptions o;
  o.matte = qRgb(110, 30, 10);
  o.forceTransparent = true;
  // Eight bits give a 256-entry palette, so index 255 exists for the transparency.
  o.minPaletteBits = 8;
  catalog.GifAnimation(res::kBannerYang7, QSize(211, 119), frames, 0, o);
}

}  // namespace tobrin::art
