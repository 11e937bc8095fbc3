// The table window's own pictures: the felt surfaces, the two bars, the location bar, the clock,
// the web panel frame, the wealth gauge, the seat-change banner, the playable-card marker, the
// pointer, and the frame skin with its buttons and icon.

#include <QRadialGradient>
#include <cmath>

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace layout = tobrin::resources::layout;

// The gold pair sets the light and dark ends of the trims drawn by GoldLine and the gauges; the
// wood pair gives Wood its top-to-bottom gradient.
const QColor kGold(222, 182, 86);
const QColor kGoldDark(150, 108, 36);
const QColor kWoodTop(104, 56, 30);
const QColor kWoodBottom(60, 29, 14);
// One flat wood tone that OnWood passes to the encoder as the matte for the location bar and the
// web frame.
const QColor kWoodMatte(70, 36, 18);

// Only dithering differs from the default options. DrawTable uses it for the two felts, the scaled
// felt and both bars.
EncodeOptions Dithered() {
  EncodeOptions o;
  o.dither = true;
  return o;
}

EncodeOptions OnWood() {
  EncodeOptions o;
  o.matte = kWoodMatte.rgb();
  return o;
}

// The sevens are laid where each suit column's seven lands (spades, hearts, clubs, diamonds).
void SevenSlots(QPainter& p, const QColor& light) {
  // Column c gets suit 3 - c, so the four columns run in the order named above.
  const int suits[4] = {3, 2, 1, 0};
  for (int c = 0; c < 4; ++c) {
    // The slots stand 135 apart from x 260, at x 260, 395, 530 and 665, and each is 63 by 84 at y
    // 326, which leaves a 72-pixel gap between them.
    const QRectF slot(260 + c * 135, 326, 63, 84);
    QColor fill = light;
    // The fill at alpha 16 and the dashed line at alpha 70 keep the slots faint, so the cloth's
    // grain still shows through them.
    fill.setAlpha(16);
    QColor line = light;
    line.setAlpha(70);
    p.setPen(QPen(line, 1.4, Qt::DashLine));
    p.setBrush(fill);
    // The half-pixel inset keeps the dashed outline inside the 63 by 84 slot.
    p.drawPath(Rounded(slot.adjusted(0.5, 0.5, -0.5, -0.5), 6));
    QColor mark = light;
    mark.setAlpha(46);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    // The suit mark is 30 by 32, centred sideways and 30 pixels below the slot's top. The "7" sits
    // in a 16 by 22 box at the top-left corner.
    p.drawPath(SuitPath(suits[c], QRectF(slot.center().x() - 15, slot.top() + 30, 30, 32)));
    p.drawPath(TextPath("7", Font(kSerif, 22, QFont::Bold),
                        QRectF(slot.left() + 4, slot.top() + 4, 16, 22)));
  }
}

// The picture is 1024 by 768. The radial gradient has radius 720 and its centre at (512, 372),
// with the focal point 32 pixels higher, so the brightest part sits a little above the middle. The
// midway stop is 30% of the way from centre to edge colour.
QImage Felt(const QColor& centre, const QColor& edge, const QColor& light, uint32_t seed) {
  QImage image = Canvas(1024, 768, edge);
  QPainter p(&image);
  Prepare(p);
  QRadialGradient g(QPointF(512, 372), 720, QPointF(512, 340));
  g.setColorAt(0, centre);
  g.setColorAt(0.5, Mix(centre, edge, 0.3));
  g.setColorAt(1, edge);
  p.fillRect(image.rect(), g);
  // The painter is ended before Grain takes the image and begun again afterwards, so painting and
  // Grain's changes to the pixels never overlap. The seed keeps the green (5) and blue (7) felts
  // apart.
  p.end();
  Grain(image, seed, 3.5, 0.06, 40.0);
  p.begin(&image);
  Prepare(p);
  // A printed rail on the cloth, inside the part that the two bars leave free.
  QColor rail = light;
  rail.setAlpha(60);
  p.setPen(QPen(rail, 2));
  p.setBrush(Qt::NoBrush);
  // The outer rail spans y 104 to 646. That lies between the top bar's 90 rows and the bottom bar,
  // which starts at 651 (768 - 117). The inner rail is inset 9 pixels, with a smaller radius and
  // half the alpha.
  p.drawPath(Rounded(QRectF(22, 104, 980, 542), 46));
  rail.setAlpha(30);
  p.setPen(QPen(rail, 1));
  p.drawPath(Rounded(QRectF(31, 113, 962, 524), 38));
  // The slots are drawn last so they sit over the grain and the rails.
  SevenSlots(p, light);
  return image;
}

// The inner block ends the painter before WoodGrain works on the image. Callers pass different
// seeds (11 for the top bar, 23 for the bottom bar) so the two bars don't share a grain.
void Wood(QImage& image, uint32_t seed) {
  {
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(image.rect(), kWoodTop, kWoodBottom));
  }
  WoodGrain(image, seed, 0.2);
}

// The band is width pixels tall and centred on y. The gradient runs over twice that height, from y
// - width to y + width, so the band shows only its middle half. For width 3 at y 85.5, the band
// covers 84 to 87 and the gradient spans 82.5 to 88.5.
void GoldLine(QPainter& p, double y, double x0, double x1, double width = 2) {
  QLinearGradient g(x0, y - width, x0, y + width);
  g.setColorAt(0, QColor(255, 230, 150));
  g.setColorAt(0.5, kGold);
  g.setColorAt(1, kGoldDark);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(QRectF(x0, y - width / 2, x1 - x0, width));
}

// The bar is 1024 by 90. From top to bottom it has a light edge line, the gold band at 85.5 and a
// dark line on the last row.
QImage TopBar() {
  QImage image = Canvas(1024, 90);
  Wood(image, 11);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(QColor(160, 100, 60), 1));
  p.drawLine(QPointF(0, 0.5), QPointF(1024, 0.5));
  GoldLine(p, 85.5, 0, 1024, 3);
  p.setPen(QPen(QColor(30, 14, 4), 1));
  p.drawLine(QPointF(0, 88.5), QPointF(1024, 88.5));
  // There is one group per seat. The plate runs from avatarX - 6 to labelX + 171. For seat 0 that
  // is x 1 to 336, and for seat 2 it is x 687 to 1023, which fits the 1024 width.
  const int avatarX[3] = {7, 350, 693};
  const int labelX[3] = {165, 509, 852};
  for (int s = 0; s < 3; ++s) {
    const QRectF plate(avatarX[s] - 6, 6, labelX[s] + 171 - (avatarX[s] - 6), 76);
    p.setPen(QPen(QColor(210, 168, 80, 200), 1.2));
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawPath(Rounded(plate.adjusted(0.5, 0.5, -0.5, -0.5), 9));
    // The avatar recess is 76 by 68. The label recess is 170 by 70, and the two faint lines below
    // split it into three rows at y 38.5 and 62.5.
    Recess(p, QRectF(avatarX[s] - 3, 12, 76, 68), 5, QColor(28, 16, 9), QColor(230, 190, 100, 160));
    Recess(p, QRectF(labelX[s] - 5, 11, 170, 70), 6, QColor(22, 13, 8), QColor(230, 190, 100, 110));
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.drawLine(QPointF(labelX[s], 38.5), QPointF(labelX[s] + 158, 38.5));
    p.drawLine(QPointF(labelX[s], 62.5), QPointF(labelX[s] + 158, 62.5));
    // A little suit ornament between the avatar and the name plate.
    QColor mark = kGold;
    mark.setAlpha(150);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    // mx is midway between the avatar recess's right edge (avatarX + 73) and the label recess's
    // left edge (labelX - 5). For seat 0 that gives (80 + 160) / 2 = 120.
    const double mx = (avatarX[s] + 73 + labelX[s] - 5) / 2.0;
    for (int k = 0; k < 4; ++k) {
      // The four 12-pixel marks are stacked 15 apart, at y 17, 32, 47 and 62, with suits 3 down to
      // 0.
      p.drawPath(SuitPath(3 - k, QRectF(mx - 6, 17 + k * 15, 12, 12)));
    }
  }
  return image;
}

void ChatLogIcon(QPainter& p, const QRectF& box) {
  // A small scroll with lines: the chat-log hot spot sits over it.
  const QRectF sheet = box.adjusted(3, 2, -3, -4);
  p.setPen(QPen(QColor(90, 60, 20), 1));
  p.setBrush(Vertical(sheet, QColor(255, 246, 214), QColor(230, 208, 160)));
  p.drawPath(Rounded(sheet, 2));
  p.setPen(QPen(QColor(120, 90, 50), 1));
  for (int i = 0; i < 4; ++i) {
    const double y = sheet.top() + 5.5 + i * 5;
    p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3 - (i == 3 ? 5 : 0), y));
  }
  p.setPen(QPen(QColor(90, 60, 20), 1));
  p.setBrush(QColor(200, 160, 90));
  p.drawPath(Rounded(QRectF(sheet.left() - 2, sheet.bottom() - 3, sheet.width() + 4, 5), 2));
}

// The bar is 1024 by 117. A 4-pixel gold band lies along its top edge, followed by a dark line
// just below it.
QImage BottomBar() {
  QImage image = Canvas(1024, 117);
  Wood(image, 23);
  QPainter p(&image);
  Prepare(p);
  GoldLine(p, 2, 0, 1024, 4);
  p.setPen(QPen(QColor(30, 14, 4), 1));
  p.drawLine(QPointF(0, 4.5), QPointF(1024, 4.5));
  const QColor rim(230, 190, 100, 150);
  // Start-up bottom-aligns the bar (top 651), so a control at table y sits at bar y - 651.
  Recess(p, QRectF(6, 12, 93, 100), 6, QColor(28, 16, 9), rim);     // own avatar
  Recess(p, QRectF(176, 45, 130, 68), 6, QColor(22, 13, 8), rim);   // own labels
  Recess(p, QRectF(306, 40, 322, 75), 7, QColor(14, 9, 6), rim);    // ticker and chat
  Recess(p, QRectF(642, 43, 282, 71), 7, QColor(30, 18, 10), rim);  // panel buttons
  Recess(p, QRectF(931, 24, 92, 90), 7, QColor(24, 14, 8), rim);    // web panel
  // The icon at x 594 to 619 lies inside the right end of the ticker-and-chat recess, which spans
  // x 306 to 628.
  ChatLogIcon(p, QRectF(594, 44, 25, 33));
  // An embossed medallion between the avatar and the labels.
  const QPointF c(137, 71);
  QRadialGradient g(c + QPointF(-6, -8), 30);
  g.setColorAt(0, QColor(255, 232, 150));
  g.setColorAt(0.6, kGold);
  g.setColorAt(1, kGoldDark);
  p.setPen(QPen(QColor(80, 50, 10), 1.2));
  p.setBrush(g);
  p.drawEllipse(c, 27, 27);
  p.setBrush(QColor(120, 24, 20));
  p.setPen(QPen(QColor(255, 230, 160), 1));
  p.drawEllipse(c, 21, 21);
  OutlinedText(p, "7", Font(kSerif, 30, QFont::Bold), QRectF(c.x() - 20, c.y() - 20, 40, 40),
               QColor(255, 214, 90), QColor(90, 20, 10), 1.0);
  return image;
}

// The plate is 394 by 39. It holds a recess for the phrases and a recess for the place name that
// ends at x 296, then the pin and four suit marks.
QImage LocationBar() {
  QImage image = Canvas(394, 39);
  QPainter p(&image);
  Prepare(p);
  Plate(p, QRectF(0, 0, 394, 39), 11, QColor(78, 44, 24), QColor(40, 20, 10), QColor(40, 20, 8),
        QColor(230, 190, 100, 200));
  Recess(p, QRectF(5, 3, 63, 33), 5, QColor(16, 10, 6), QColor(230, 190, 100, 90));     // phrases
  Recess(p, QRectF(124, 6, 172, 27), 5, QColor(12, 8, 5), QColor(230, 190, 100, 110));  // place
  // A map pin beside the place field.
  const QPointF pin(309, 10);
  QPainterPath drop;
  // The drop starts at its tip, 15 pixels below pin. It curves up the left side, arcs 180 degrees
  // over the top, and curves back down to the tip.
  drop.moveTo(pin.x(), pin.y() + 15);
  drop.cubicTo(pin.x() - 3, pin.y() + 9, pin.x() - 7, pin.y() + 5, pin.x() - 7, pin.y());
  drop.arcTo(QRectF(pin.x() - 7, pin.y() - 7, 14, 14), 180, -180);
  drop.cubicTo(pin.x() + 7, pin.y() + 5, pin.x() + 3, pin.y() + 9, pin.x(), pin.y() + 15);
  p.setPen(QPen(QColor(90, 10, 10), 1));
  p.setBrush(Vertical(drop.boundingRect(), QColor(255, 110, 90), QColor(190, 30, 30)));
  p.drawPath(drop);
  p.setBrush(QColor(255, 240, 230));
  p.setPen(Qt::NoPen);
  p.drawEllipse(pin, 2.6, 2.6);
  // The four 13-pixel boxes start at x 326, 342, 358 and 374, so the last ends at 387, inside the
  // 394 width. Odd k get the red fill and even k the cream fill.
  for (int k = 0; k < 4; ++k) {
    QRectF box(326 + k * 16, 7, 13, 13);
    p.setBrush(k % 2 ? QColor(235, 80, 70) : QColor(240, 226, 190));
    p.drawPath(SuitPath(3 - k, box));
  }
  return image;
}

// The plate is 81 by 38. It has the alarm clock on the left and, at x 45 to 77, the window for the
// digits.
QImage Clock() {
  QImage image = Canvas(81, 38);
  QPainter p(&image);
  Prepare(p);
  Plate(p, QRectF(0, 0, 81, 38), 9, QColor(92, 58, 30), QColor(44, 24, 12), QColor(20, 12, 4),
        kGold);
  // An alarm clock: two bells, the face, the hands.
  const QPointF c(22, 20.5);
  p.setPen(QPen(QColor(60, 10, 10), 1));
  p.setBrush(QColor(230, 190, 60));
  p.drawEllipse(QPointF(13, 8), 4.5, 4);
  p.drawEllipse(QPointF(31, 8), 4.5, 4);
  p.setPen(QPen(QColor(60, 10, 10), 1.5));
  p.drawLine(QPointF(14, 32), QPointF(11, 35));
  p.drawLine(QPointF(30, 32), QPointF(33, 35));
  QRadialGradient rim(c + QPointF(-3, -4), 16);
  rim.setColorAt(0, QColor(255, 120, 100));
  rim.setColorAt(1, QColor(170, 20, 20));
  p.setPen(QPen(QColor(70, 8, 8), 1));
  p.setBrush(rim);
  p.drawEllipse(c, 13.5, 13.5);
  p.setBrush(QColor(255, 252, 240));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, 10.5, 10.5);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  // There are 12 ticks, 30 degrees apart. The x part uses sin and the y part uses minus cos, so h
  // = 0 points straight up in y-down coordinates. Ticks where h % 3 == 0 start at radius 7.5
  // rather than 8.8, so the four quarter marks are longer. All ticks end at 9.8.
  for (int h = 0; h < 12; ++h) {
    const double a = h * M_PI / 6;
    const double r0 = h % 3 == 0 ? 7.5 : 8.8;
    p.drawLine(c + QPointF(std::sin(a) * r0, -std::cos(a) * r0),
               c + QPointF(std::sin(a) * 9.8, -std::cos(a) * 9.8));
  }
  p.setPen(QPen(QColor(30, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
  // The dark hand points straight up, 7 pixels long. The thinner red hand points down and to the
  // right.
  p.drawLine(c, c + QPointF(0, -7));
  p.setPen(QPen(QColor(200, 20, 20), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(5.5, 2.5));
  p.setBrush(QColor(30, 30, 30));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, 1.4, 1.4);
  // The window behind the countdown digits.
  Recess(p, QRectF(45, 4, 32, 30), 4, QColor(4, 22, 6), QColor(230, 190, 100, 140));
  return image;
}

// The frame is 82 by 80. A gold plate surrounds an inner panel inset by 3 pixels, which has a
// blue-green gradient, the bird, and the word beneath it.
QImage WebFrame() {
  QImage image = Canvas(82, 80);
  QPainter p(&image);
  Prepare(p);
  Plate(p, QRectF(0, 0, 82, 80), 7, QColor(250, 220, 120), QColor(170, 120, 40), QColor(60, 40, 10),
        QColor(255, 246, 200));
  const QRectF inner(3, 3, 76, 74);
  p.setPen(QPen(QColor(90, 60, 20), 1));
  p.setBrush(Vertical(inner, QColor(30, 82, 96), QColor(10, 36, 48)));
  p.drawPath(Rounded(inner, 5));
  // A bird in flight, the panel's emblem while no page is shown.
  QPainterPath bird;
  bird.moveTo(18, 40);
  bird.cubicTo(28, 28, 36, 30, 41, 42);
  bird.cubicTo(46, 28, 56, 22, 66, 30);
  bird.cubicTo(56, 30, 49, 36, 44, 48);
  bird.cubicTo(42, 51, 39, 51, 37, 48);
  bird.cubicTo(33, 41, 26, 38, 18, 40);
  p.setPen(QPen(QColor(255, 255, 255, 120), 1));
  p.setBrush(Vertical(bird.boundingRect(), QColor(255, 240, 190), QColor(230, 180, 80)));
  p.drawPath(bird);
  OutlinedText(p, "Tobrin", Font(kSerif, 10, QFont::Bold), QRectF(3, 56, 76, 14),
               QColor(240, 220, 160), QColor(0, 0, 0), 0);
  return image;
}

// The gradient's centre sits 0.35r left of and 0.4r above the middle, with radius 1.4r. The ring
// is at 0.72r and the square hole is 0.6r across. With r = 10.5, as in WealthGauge, the hole is
// 6.3 pixels wide.
void CoinWithHole(QPainter& p, const QPointF& c, double r) {
  QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
  g.setColorAt(0, QColor(255, 244, 170));
  g.setColorAt(0.55, QColor(236, 186, 60));
  g.setColorAt(1, QColor(160, 100, 20));
  p.setPen(QPen(QColor(100, 60, 10), 1));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(QColor(150, 96, 20), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.72, r * 0.72);
  const double h = r * 0.3;
  p.setPen(QPen(QColor(110, 70, 10), 1));
  p.setBrush(QColor(60, 34, 14));
  p.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
}

// The gauge is 80 by 29. From left to right it holds the coin, a multiplication sign (U+00D7), and
// a dark recess at x 48 to 76.
QImage WealthGauge() {
  QImage image = Canvas(80, 29);
  QPainter p(&image);
  Prepare(p);
  Plate(p, QRectF(0, 0, 80, 29), 9, QColor(120, 70, 30), QColor(60, 30, 12), QColor(40, 20, 6),
        kGold);
  CoinWithHole(p, QPointF(15, 14.5), 10.5);
  OutlinedText(p, QString(QChar(0x00D7)), Font(kSans, 17, QFont::Bold), QRectF(28, 3, 18, 23),
               QColor(255, 220, 110), QColor(60, 20, 0), 1.0);
  Recess(p, QRectF(48, 4, 28, 21), 4, QColor(8, 20, 8), QColor(230, 190, 100, 120));
  return image;
}

// The banner is 185 by 35. The ribbon tails are drawn first, and the body then covers them from x
// 10 to 175. That leaves only their notched outer ends showing, at 0 to 16 and 169 to 185.
QImage ShuffleBanner() {
  QImage image = Canvas(185, 35);
  QPainter p(&image);
  Prepare(p);
  // Ribbon tails behind the body.
  QPainterPath tails;
  // Each tail is a rectangle whose outer edge is notched inward to a point at mid-height (x 7 on
  // the left, 178 on the right).
  tails.moveTo(0, 8);
  tails.lineTo(16, 8);
  tails.lineTo(16, 33);
  tails.lineTo(0, 33);
  tails.lineTo(7, 20.5);
  tails.closeSubpath();
  tails.moveTo(185, 8);
  tails.lineTo(169, 8);
  tails.lineTo(169, 33);
  tails.lineTo(185, 33);
  tails.lineTo(178, 20.5);
  tails.closeSubpath();
  p.setPen(QPen(QColor(80, 10, 10), 1));
  p.setBrush(QColor(150, 22, 22));
  p.drawPath(tails);
  const QRectF body(10, 1.5, 165, 30);
  p.setPen(QPen(QColor(90, 12, 12), 1));
  p.setBrush(Vertical(body, QColor(232, 64, 48), QColor(160, 20, 20)));
  p.drawPath(Rounded(body, 5));
  p.setPen(QPen(kGold, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(body.adjusted(2, 2, -2, -2), 3.5));
  // Two arrows chasing each other: seats changing places.
  const QPointF c(31, 16.5);
  p.setPen(QPen(QColor(255, 224, 120), 2.4, Qt::SolidLine, Qt::RoundCap));
  // Qt measures arc angles in sixteenths of a degree. Each arc spans 140 degrees, one starting at
  // 30 and the other at 210, which leaves two 40-degree gaps where the arrowheads go.
  p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 30 * 16, 140 * 16);
  p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 210 * 16, 140 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 224, 120));
  // head1 sits at the left gap pointing downward and head2 at the right gap pointing upward, so
  // the arrows chase each other round.
  QPolygonF head1{{c.x() - 10.5, c.y() - 4}, {c.x() - 4.5, c.y() - 4}, {c.x() - 7.5, c.y() + 1}};
  QPolygonF head2{{c.x() + 10.5, c.y() + 4}, {c.x() + 4.5, c.y() + 4}, {c.x() + 7.5, c.y() - 1}};
  p.drawPolygon(head1);
  p.drawPolygon(head2);
  // The text is filled with a gradient laid over the banner's body rather than over the text box.
  OutlinedText(p, QString::fromUtf8("随机换座"), Font(kKai, 21, QFont::Bold),
               QRectF(44, 2, 124, 29), Vertical(body, QColor(255, 246, 190), QColor(246, 196, 70)),
               QColor(90, 10, 6), 1.4);
  return image;
}

// A 10 by 10 ball whose gradient's centre is up and left of middle, giving it a highlight.
QImage Marker() {
  QImage image = Canvas(10, 10);
  QPainter p(&image);
  Prepare(p);
  QRadialGradient g(QPointF(3.6, 3.4), 6.5);
  g.setColorAt(0, QColor(255, 255, 220));
  g.setColorAt(0.45, QColor(255, 222, 40));
  g.setColorAt(1, QColor(236, 120, 0));
  p.setPen(QPen(QColor(140, 60, 0), 0.8));
  p.setBrush(g);
  p.drawEllipse(QRectF(0.6, 0.6, 8.8, 8.8));
  return image;
}

QImage Pointer() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  Prepare(p);
  // The arrow's tip is at (2.5, 1.5). The tail notch runs out to (12, 28.5) and back, and a white
  // line down the left edge adds shine.
  QPolygonF arrow{{2.5, 1.5},   {2.5, 24},    {8, 19},     {12, 28.5},
                  {16.5, 26.5}, {12.5, 17.5}, {19.5, 17.5}};
  p.setPen(QPen(QColor(60, 30, 0), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient g(2, 2, 16, 26);
  g.setColorAt(0, QColor(255, 248, 200));
  g.setColorAt(0.5, QColor(250, 204, 70));
  g.setColorAt(1, QColor(200, 130, 20));
  p.setBrush(g);
  p.drawPolygon(arrow);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.drawLine(QPointF(4, 5), QPointF(4, 19));
  return image;
}

// The picture is 46 by 220. The strips leave a 30 by 192 centre, x 8 to 38 and y 20 to 212, in the
// canvas colour. Prepare is not called here.
QImage Skin() {
  QImage image = Canvas(46, 220, QColor(245, 232, 205));
  QPainter p(&image);
  // Top band (0-20), stretched sideways by the window, so it varies only downwards.
  QLinearGradient top(0, 0, 0, 20);
  top.setColorAt(0, QColor(255, 160, 110));
  top.setColorAt(0.08, QColor(240, 112, 62));
  top.setColorAt(0.85, QColor(196, 58, 26));
  top.setColorAt(1, QColor(140, 34, 12));
  p.fillRect(QRect(0, 0, 46, 20), top);
  // Side edges (8 pixels), stretched downwards, so they vary only sideways.
  QLinearGradient left(0, 0, 8, 0);
  left.setColorAt(0, QColor(132, 32, 12));
  left.setColorAt(0.35, QColor(230, 98, 50));
  left.setColorAt(1, QColor(150, 40, 16));
  p.fillRect(QRect(0, 20, 8, 192), left);
  QLinearGradient right(38, 0, 46, 0);
  right.setColorAt(0, QColor(150, 40, 16));
  right.setColorAt(0.65, QColor(230, 98, 50));
  right.setColorAt(1, QColor(132, 32, 12));
  p.fillRect(QRect(38, 20, 8, 192), right);
  QLinearGradient bottom(0, 212, 0, 220);
  bottom.setColorAt(0, QColor(150, 40, 16));
  bottom.setColorAt(0.4, QColor(230, 98, 50));
  bottom.setColorAt(1, QColor(132, 32, 12));
  p.fillRect(QRect(0, 212, 46, 8), bottom);
  p.setPen(QColor(110, 26, 8));
  // A 45 by 219 rectangle drawn with a one-pixel pen lands on the outermost pixel ring of the 46
  // by 220 picture.
  p.drawRect(QRect(0, 0, 45, 219));
  return image;
}

// A negative lighten gives darker tones, a faint inner highlight (alpha 40) and a glyph shifted
// half a pixel down and right. A lighten of 0 or more mixes toward white: with 0.35, the top is
// mixed by 0.35 and the bottom by 0.21.
QImage ChromeButton(const QColor& base, bool close, double lighten) {
  QImage image = Canvas(16, 16);
  QPainter p(&image);
  Prepare(p);
  const QColor top = lighten >= 0 ? Mix(base.lighter(130), Qt::white, lighten) : base.darker(125);
  const QColor bottom =
      lighten >= 0 ? Mix(base.darker(120), Qt::white, lighten * 0.6) : base.darker(170);
  const QRectF face(0.5, 0.5, 15, 15);
  p.setPen(QPen(base.darker(220), 1));
  p.setBrush(Vertical(face, top, bottom));
  p.drawPath(Rounded(face, 3));
  p.setPen(QPen(QColor(255, 255, 255, lighten >= 0 ? 110 : 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(face.adjusted(1, 1, -1, -1), 2));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  const double shift = lighten < 0 ? 0.5 : 0;
  if (close) {
    p.drawLine(QPointF(5 + shift, 5 + shift), QPointF(11 + shift, 11 + shift));
    p.drawLine(QPointF(11 + shift, 5 + shift), QPointF(5 + shift, 11 + shift));
  } else {
    p.drawLine(QPointF(4.5 + shift, 11 + shift), QPointF(11.5 + shift, 11 + shift));
  }
  return image;
}

// The back card is drawn turned -16 degrees about (13, 17). restore drops that transform before
// the face card is placed at (19, 16), turned 10 degrees, so the face overlaps the back.
QImage Icon() {
  QImage image = Canvas(32, 32);
  QPainter p(&image);
  Prepare(p);
  p.save();
  p.translate(13, 17);
  p.rotate(-16);
  const QRectF back(-9, -13, 18, 25);
  p.setPen(QPen(QColor(60, 10, 10), 1));
  p.setBrush(Vertical(back, QColor(200, 40, 40), QColor(120, 10, 20)));
  p.drawPath(Rounded(back, 2.5));
  p.setPen(QPen(QColor(255, 210, 120), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(back.adjusted(2, 2, -2, -2), 1.5));
  p.restore();
  p.translate(19, 16);
  p.rotate(10);
  const QRectF face(-9, -13, 18, 25);
  p.setPen(QPen(QColor(50, 50, 50), 1));
  p.setBrush(QColor(255, 253, 246));
  p.drawPath(Rounded(face, 2.5));
  p.setPen(Qt::NoPen);
  // Suit 2 sets both the ink colour and the mark, so the "7" and the suit shape share one colour.
  p.setBrush(SuitColour(2));
  p.drawPath(TextPath("7", Font(kSerif, 15, QFont::Bold), QRectF(-7, -12, 14, 14)));
  p.drawPath(SuitPath(2, QRectF(-4.5, 3, 9, 8)));
  return image;
}

}  // namespace

void DrawTable(Catalog& catalog) {
  // Each felt is built once and reused. Pic3 shares Pic1's picture, and Pic2 is the green felt
  // scaled from 1024 by 768 to 800 by 600, which keeps the same 4:3 shape.
  const QImage green = Felt(QColor(40, 150, 74), QColor(6, 70, 32), QColor(200, 255, 210), 5);
  const QImage blue = Felt(QColor(44, 110, 186), QColor(8, 38, 94), QColor(200, 225, 255), 7);
  catalog.Layout(layout::kMainFormPic1, green, Dithered());
  catalog.LayoutSame(layout::kMainFormPic3, layout::kMainFormPic1);
  catalog.Layout(layout::kMainFormPic4, blue, Dithered());
  catalog.Layout(layout::kMainFormPic2,
                 green.scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                 Dithered());
  catalog.Layout(layout::kMainFormImgDinglan, TopBar(), Dithered());
  catalog.Layout(layout::kMainFormImgDilan, BottomBar(), Dithered());
  catalog.Layout(layout::kMainFormImgLocation, LocationBar(), OnWood());
  catalog.Layout(layout::kMainFormTimeImg, Clock());
  catalog.Layout(layout::kMainFormBird, WebFrame(), OnWood());
  catalog.LayoutFromGif(layout::kMainFormBank, 450);
  catalog.Layout(layout::kMainFormImgwealth, WealthGauge());
  catalog.Layout(layout::kMainFormImgShuffle, ShuffleBanner());
  catalog.LayoutFromGif(layout::kMainFormOK, 280);
  catalog.Layout(layout::kMainFormImgVezrakuang, Marker());
  // This matte equals the pointer's outline colour, QColor(60, 30, 0).
  EncodeOptions dark;
  dark.matte = qRgb(60, 30, 0);
  catalog.Layout(layout::kMainFormCursor, Pointer(), dark);
  catalog.Layout(layout::kMainFormSkin, Skin());
  catalog.Layout(layout::kMainFormIcon, Icon());
  EncodeOptions onSkin;
  // This matte equals the skin's top-band gradient stop at 0.85, QColor(196, 58, 26).
  onSkin.matte = qRgb(196, 58, 26);
  const QColor orange(238, 118, 40), blueButton(58, 118, 218);
  // Each button gets three pictures. Lighten 0 gives the plain face, 0.35 a lighter one, and -1
  // the darkened face with the shifted glyph.
  catalog.Layout(layout::kMainFormImgClose1, ChromeButton(orange, true, 0), onSkin);
  catalog.Layout(layout::kMainFormImgClose2, ChromeButton(orange, true, 0.35), onSkin);
  catalog.Layout(layout::kMainFormImgClose3, ChromeButton(orange, true, -1), onSkin);
  catalog.Layout(layout::kMainFormImgMin1, ChromeButton(blueButton, false, 0), onSkin);
  catalog.Layout(layout::kMainFormImgMin2, ChromeButton(blueButton, false, 0.35), onSkin);
  catalog.Layout(layout::kMainFormImgMin3, ChromeButton(blueButton, false, -1), onSkin);
}

}  // namespace tobrin::art
