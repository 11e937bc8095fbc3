#pragma once
// Drawing helpers shared by the picture modules: canvases, fonts, text as outlined paths, suit
// shapes, procedural textures and a seeded random generator (the pictures are the same bytes on
// every build, so nothing here may depend on time or global random state).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace tobrin::art {

inline const QString kHei = QStringLiteral("WenQuanYi Micro Hei");
inline const QString kKai = QStringLiteral("AR PL UKai CN");
inline const QString kMing = QStringLiteral("AR PL UMing CN");
inline const QString kSans = QStringLiteral("DejaVu Sans");
inline const QString kSerif = QStringLiteral("DejaVu Serif");

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next();
  double Unit() { return Next() / 4294967296.0; }  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t state_;
};

// A transparent (or filled) ARGB canvas.
QImage Canvas(int width, int height, QColor fill = Qt::transparent);
// A painter with antialiasing and smooth scaling switched on.
void Prepare(QPainter& painter);

QFont Font(const QString& family, double pixelSize, int weight = QFont::Normal,
           bool italic = false);

// Text as a path, centred (or aligned) in box by its ink extent.
QPainterPath TextPath(const QString& text, const QFont& font, const QRectF& box,
                      Qt::Alignment align = Qt::AlignCenter);
// Fills text with brush over an outline of the given width (0: none) and a soft drop shadow.
void OutlinedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                  const QBrush& fill, const QColor& outline, double outlineWidth,
                  Qt::Alignment align = Qt::AlignCenter, const QColor& shadow = Qt::transparent);

// Suit index: 0 diamonds, 1 clubs, 2 hearts, 3 spades.
QPainterPath SuitPath(int suit, const QRectF& box);
QColor SuitColour(int suit);

QPainterPath Rounded(const QRectF& rect, double radius);
QLinearGradient Vertical(const QRectF& rect, const QColor& top, const QColor& bottom);
QColor Mix(const QColor& a, const QColor& b, double t);

// Smooth value noise in [0, 1) on a lattice of the given cell size, and fractal sums of it.
double ValueNoise(double x, double y, uint32_t seed);
double Fbm(double x, double y, int octaves, uint32_t seed);
// Adds fine grain (amplitude in levels) and mottling to every opaque pixel.
void Grain(QImage& image, uint32_t seed, double grain, double mottle, double mottleScale);
// Wood texture: streaks along x, brightness factor applied to every opaque pixel.
void WoodGrain(QImage& image, uint32_t seed, double strength);

// A bevelled, rounded plate: fill gradient, dark outer line, light inner line.
void Plate(QPainter& painter, const QRectF& rect, double radius, const QColor& top,
           const QColor& bottom, const QColor& edge, const QColor& highlight);
// A recessed panel (inner shadow) of the given colour.
void Recess(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
            const QColor& rim);

// A glossy button face with a centred caption; used by every picture button.
struct ButtonLook {
  QColor top, bottom, edge, text, textOutline;
  QColor glow = Qt::transparent;  // an outer glow for the hover state
  double radius = 6;
  double fontSize = 15;
  QString family = kHei;
};
QImage Button(int width, int height, const QString& caption, const ButtonLook& look);

}  // namespace tobrin::art
