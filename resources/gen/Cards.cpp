// Card pictures: faces with rank and suit at both scales, the two jokers, the card back, and the
// fans of face-down cards (the main design with 1 to 20 backs, a second design with 1 to 6).
// Faces are drawn in a 92 x 122 reference frame and scaled to the small size.

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace res = tobrin::resources;

// Every face is drawn in this 92 x 122 reference frame, and Face scales the painter to the
// requested size.
constexpr double kW = 92, kH = 122;
const QColor kEdge(78, 78, 84);

EncodeOptions CardOptions() {
  EncodeOptions o;
  o.matte = kEdge.rgb();
  return o;
}

// Ranks 1, 11, 12 and 13 become A, J, Q and K, and any other rank is written as its number, so 10
// gives the only two-character text.
QString RankText(int rank) {
  switch (rank) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return QString::number(rank);
  }
}

void Body(QPainter& p) {
  // The half-pixel inset puts the 1 px border on the outermost pixels instead of half outside the
  // picture.
  const QRectF card(0.5, 0.5, kW - 1, kH - 1);
  p.setPen(QPen(kEdge, 1));
  p.setBrush(Vertical(card, QColor(255, 255, 255), QColor(246, 243, 234)));
  p.drawPath(Rounded(card, 7));
}

// The rank over a small suit in the top-left corner; the hand shows only this strip of a card.
void Index(QPainter& p, int suit, int rank) {
  const QColor colour = SuitColour(suit);
  const QString text = RankText(rank);
  // "10" gets a smaller font squeezed to 72% width so that both digits fit the 18 px index box.
  QFont font = Font(kSans, text.size() > 1 ? 18 : 20, QFont::Bold);
  if (text.size() > 1) font.setStretch(72);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(TextPath(text, font, QRectF(2, 4, 18, 17)));
  p.drawPath(SuitPath(suit, QRectF(4.5, 25, 13, 14)));
}

// Translating to (kW, kH) and turning by 180° maps (x, y) to (kW - x, kH - y). The second index
// therefore appears upside down in the bottom-right corner; for example, (2, 4) becomes (90, 118).
void Corners(QPainter& p, int suit, int rank) {
  Index(p, suit, rank);
  p.save();
  p.translate(kW, kH);
  p.rotate(180);
  Index(p, suit, rank);
  p.restore();
}

void Pip(QPainter& p, int suit, const QPointF& centre, double w, double h, bool flipped) {
  p.save();
  p.translate(centre);
  if (flipped) p.rotate(180);
  p.setPen(Qt::NoPen);
  QLinearGradient g(0, -h / 2, 0, h / 2);
  const QColor base = SuitColour(suit);
  // Suits 0 and 2 are lightened only to 125% at the top, while the others are lightened to 180%.
  g.setColorAt(0, base.lighter(suit == 0 || suit == 2 ? 125 : 180));
  g.setColorAt(0.6, base);
  g.setColorAt(1, base.darker(115));
  p.setBrush(g);
  p.drawPath(SuitPath(suit, QRectF(-w / 2, -h / 2, w, h)));
  p.restore();
}

void Pips(QPainter& p, int suit, int rank) {
  struct Spot {
    double col, row;
  };
  // The table is indexed by rank, so ranks 0 and 1 have no pips and rank must stay within 0 to 10.
  // Col runs 0 to 1 across the pip area and row 0 to 1 down it.
  static const std::vector<std::vector<Spot>> layouts = {
      {},
      {},
      {{.5, 0}, {.5, 1}},
      {{.5, 0}, {.5, .5}, {.5, 1}},
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {.5, .5}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {0, .5}, {1, .5}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {0, 1}, {1, 1}},
      {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {.5, .75}, {0, 1}, {1, 1}},
      {{0, 0},
       {1, 0},
       {0, 1. / 3},
       {1, 1. / 3},
       {.5, .5},
       {0, 2. / 3},
       {1, 2. / 3},
       {0, 1},
       {1, 1}},
      {{0, 0},
       {1, 0},
       {.5, 1. / 6},
       {0, 1. / 3},
       {1, 1. / 3},
       {0, 2. / 3},
       {1, 2. / 3},
       {.5, 5. / 6},
       {0, 1},
       {1, 1}},
  };
  for (const Spot& s : layouts[rank]) {
    // Col maps to x 31 to 61 and row to y 24 to 98. For example, the centre pip of the five, (0.5,
    // 0.5), lands at (46, 61), the middle of the card. Pips below the middle row are turned upside
    // down.
    const QPointF c(31 + s.col * 30, 24 + s.row * 74);
    Pip(p, suit, c, 16, 18, s.row > 0.5);
  }
}

// The ace gets two faint rings at alpha 60 around one large pip, 38 x 42, at the card centre.
void Ace(QPainter& p, int suit) {
  const QPointF c(kW / 2, kH / 2);
  QColor ring = SuitColour(suit);
  ring.setAlpha(60);
  p.setPen(QPen(ring, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 29, 29);
  p.drawEllipse(c, 26, 26);
  Pip(p, suit, c, 38, 42, false);
}

QPainterPath Star(const QPointF& c, double outer, double inner, int points = 5) {
  QPainterPath star;
  // The points alternate between outer and inner radius, π / points apart, starting straight up.
  // So five points give ten corners 36° apart.
  for (int k = 0; k < 2 * points; ++k) {
    const double a = -M_PI / 2 + k * M_PI / points;
    const double r = k % 2 ? inner : outer;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    k ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  return star;
}

const QColor kCrownGold(238, 190, 60);
const QColor kInk(40, 28, 20);
const QColor kFlesh(252, 220, 188);

// The court figures are busts in the upper half of the frame, repeated upside down below:
// the king with a crown and a beard, the queen with a tiara and long hair, the jack with a cap.
QColor Robe(int suit, int rank) {
  const QColor base = (suit == 0 || suit == 2) ? QColor(200, 32, 40) : QColor(40, 74, 176);
  return rank == 11 ? base.lighter(122) : base;
}

// The robe is a dome from (24, 61) to (68, 61) that rises to y 46.5. Everything here is drawn in
// the upper half only, and Court mirrors it.
void Shoulders(QPainter& p, int suit, int rank) {
  QPainterPath robe;
  robe.moveTo(24, 61);
  robe.cubicTo(25, 51, 33, 46.5, 46, 46.5);
  robe.cubicTo(59, 46.5, 67, 51, 68, 61);
  robe.closeSubpath();
  const QColor colour = Robe(suit, rank);
  p.setPen(QPen(kInk, 0.9));
  p.setBrush(Vertical(QRectF(24, 46, 44, 15), colour.lighter(118), colour.darker(118)));
  p.drawPath(robe);
  if (rank == 13) {  // an ermine collar
    QPainterPath collar;
    collar.moveTo(31, 51);
    collar.cubicTo(36, 46, 56, 46, 61, 51);
    collar.lineTo(58, 54);
    collar.cubicTo(52, 50.5, 40, 50.5, 34, 54);
    collar.closeSubpath();
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(collar);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Four ink dots on the white collar give the ermine spots of the king.
    for (double x : {36.0, 42.0, 50.0, 56.0}) p.drawEllipse(QPointF(x, 50.2), 0.8, 0.8);
  }
  QPainterPath trim;
  trim.moveTo(39, 47.5);
  trim.quadTo(46, 57, 53, 47.5);
  p.setPen(QPen(kCrownGold, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(trim);
  p.setPen(Qt::NoPen);
  p.setBrush(kCrownGold);
  p.drawEllipse(QPointF(46, 55), 1.5, 1.5);
}

// The drawing order decides what covers what: the queen's long hair first, then the neck and head,
// then the king's beard, fringe, eyes and mouth on top.
void Face(QPainter& p, int rank) {
  const QPointF c(46, 37.5);
  const QColor hair = rank == 12   ? QColor(214, 160, 60)
                      : rank == 13 ? QColor(150, 130, 110)
                                   : QColor(120, 70, 30);
  p.setPen(QPen(kInk, 0.8));
  if (rank == 12) {  // long hair behind
    p.setBrush(hair);
    p.drawPath(Rounded(QRectF(37, 29, 18, 21), 6));
  }
  p.setBrush(kFlesh.darker(108));
  p.drawRect(QRectF(43.5, 43, 5, 4.5));
  p.setBrush(kFlesh);
  p.drawEllipse(c, 6.8, 8.2);
  if (rank == 13) {  // beard and moustache
    QPainterPath beard;
    beard.moveTo(39.4, 38.5);
    beard.cubicTo(40, 47.5, 52, 47.5, 52.6, 38.5);
    beard.cubicTo(50, 42.5, 42, 42.5, 39.4, 38.5);
    p.setBrush(hair);
    p.drawPath(beard);
  }
  // Hair over the forehead.
  QPainterPath fringe;
  fringe.moveTo(39.3, 36);
  fringe.cubicTo(39, 28, 53, 28, 52.7, 36);
  fringe.cubicTo(50, 32.5, 42, 32.5, 39.3, 36);
  p.setBrush(hair);
  p.drawPath(fringe);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(43.6, 37.4), 0.9, 1.0);
  p.drawEllipse(QPointF(48.4, 37.4), 0.9, 1.0);
  p.setPen(QPen(QColor(190, 60, 60), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(44.8, 41.4), QPointF(47.2, 41.4));
}

// Rank 13 gets the crown and rank 12 the tiara with a rose. Every other rank falls to the cap with
// a feather.
void Headwear(QPainter& p, int rank) {
  p.setPen(QPen(kInk, 0.8));
  if (rank == 13) {
    QPainterPath crown;
    crown.moveTo(38.5, 31);
    crown.lineTo(37, 21.5);
    crown.lineTo(41.5, 25.5);
    crown.lineTo(43.5, 18.5);
    crown.lineTo(46, 24.5);
    crown.lineTo(48.5, 18.5);
    crown.lineTo(50.5, 25.5);
    crown.lineTo(55, 21.5);
    crown.lineTo(53.5, 31);
    crown.closeSubpath();
    p.setBrush(Vertical(QRectF(37, 18, 18, 13), QColor(255, 234, 140), QColor(200, 136, 20)));
    p.drawPath(crown);
    p.setBrush(QColor(200, 20, 30));
    p.drawRect(QRectF(38.5, 28.5, 15, 2.5));
    p.setBrush(QColor(255, 250, 240));
    // The jewels sit on the four outer crown tips, the same points the crown path turns at.
    for (const QPointF& t :
         {QPointF(37, 21.5), QPointF(43.5, 18.5), QPointF(48.5, 18.5), QPointF(55, 21.5)}) {
      p.drawEllipse(t, 1.1, 1.1);
    }
  } else if (rank == 12) {
    QPainterPath tiara;
    tiara.moveTo(39, 31);
    tiara.cubicTo(40, 26, 52, 26, 53, 31);
    tiara.lineTo(51, 31);
    tiara.lineTo(49, 27.5);
    tiara.lineTo(46, 23);
    tiara.lineTo(43, 27.5);
    tiara.lineTo(41, 31);
    tiara.closeSubpath();
    p.setBrush(Vertical(QRectF(39, 23, 14, 8), QColor(255, 236, 150), QColor(210, 150, 30)));
    p.drawPath(tiara);
    p.setBrush(QColor(220, 40, 90));
    p.drawEllipse(QPointF(46, 27.5), 1.4, 1.4);
    // A rose at the side.
    for (int k = 0; k < 5; ++k) {
      const double a = -M_PI / 2 + k * 2 * M_PI / 5;
      p.setBrush(k % 2 ? QColor(236, 90, 120) : QColor(220, 50, 90));
      p.drawEllipse(QPointF(58 + 2.2 * std::cos(a), 40 + 2.2 * std::sin(a)), 2.2, 2.2);
    }
    p.setBrush(kCrownGold);
    p.drawEllipse(QPointF(58, 40), 1.2, 1.2);
  } else {
    QPainterPath cap;
    cap.moveTo(38, 31.5);
    cap.cubicTo(38, 22, 54, 22, 54, 31.5);
    cap.closeSubpath();
    p.setBrush(Vertical(QRectF(38, 22, 16, 10), QColor(90, 130, 235), QColor(30, 50, 150)));
    p.drawPath(cap);
    p.setBrush(kCrownGold);
    p.drawRect(QRectF(37, 30, 18, 2.5));
    QPainterPath feather;
    feather.moveTo(50, 25);
    feather.cubicTo(54, 17, 61, 15, 63, 17);
    feather.cubicTo(60, 20, 56, 23, 52, 27);
    feather.closeSubpath();
    p.setBrush(QColor(210, 30, 40));
    p.drawPath(feather);
  }
}

void CourtHalf(QPainter& p, int suit, int rank) {
  Shoulders(p, suit, rank);
  Face(p, rank);
  Headwear(p, rank);
  // A small suit pip and the rank letter mark the top-left of the figure frame.
  Pip(p, suit, QPointF(28, 21), 8, 9, false);
  p.setPen(Qt::NoPen);
  p.setBrush(SuitColour(suit));
  p.drawPath(TextPath(RankText(rank), Font(kSerif, 11, QFont::Bold), QRectF(23.5, 27, 9, 10)));
}

void Court(QPainter& p, int suit, int rank) {
  // The frame is centred on the card: 21.5 + 49 / 2 = 46 = kW / 2, and 12.5 + 97 / 2 = 61 = kH /
  // 2. So the 180° turn below maps the upper half exactly onto the lower half.
  const QRectF frame(21.5, 12.5, 49, 97);
  const QColor tint = rank == 13   ? QColor(253, 240, 204)
                      : rank == 12 ? QColor(252, 230, 232)
                                   : QColor(226, 236, 252);
  p.setPen(QPen(SuitColour(suit), 1.2));
  p.setBrush(tint);
  p.drawRect(frame);
  p.setPen(QPen(Mix(SuitColour(suit), Qt::white, 0.55), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame.adjusted(2, 2, -2, -2));
  CourtHalf(p, suit, rank);
  p.save();
  p.translate(kW, kH);
  p.rotate(180);
  CourtHalf(p, suit, rank);
  p.restore();
  p.setPen(QPen(Mix(SuitColour(suit), Qt::white, 0.4), 0.8));
  // A thin line separates the two halves at mid height. The disc and pip drawn next cover its
  // middle.
  p.drawLine(QPointF(24, kH / 2), QPointF(68, kH / 2));
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawEllipse(QPointF(kW / 2, kH / 2), 6, 6);
  Pip(p, suit, QPointF(kW / 2, kH / 2), 8, 9, false);
}

void Joker(QPainter& p, bool big) {
  const QColor ink = big ? QColor(204, 18, 32) : QColor(22, 22, 30);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const QString word = "JOKER";
  // JOKER runs down the left edge, one letter every 11 px, and each letter is repeated turned by
  // 180° in the bottom-right.
  for (int i = 0; i < word.size(); ++i) {
    const QFont font = Font(kSans, 10.5, QFont::Bold);
    p.drawPath(TextPath(word.mid(i, 1), font, QRectF(3, 5 + i * 11, 12, 10)));
    p.save();
    p.translate(kW, kH);
    p.rotate(180);
    p.drawPath(TextPath(word.mid(i, 1), font, QRectF(3, 5 + i * 11, 12, 10)));
    p.restore();
  }
  // A jester's hat: three horns with bells over a band.
  const QColor horns[3] = {big ? QColor(210, 30, 40) : QColor(40, 40, 48),
                           big ? QColor(40, 90, 210) : QColor(200, 200, 206),
                           big ? QColor(240, 190, 40) : QColor(90, 90, 100)};
  const QPointF tips[3] = {{24, 30}, {46, 17}, {68, 30}};
  const double bases[3][2] = {{30, 42}, {40, 52}, {50, 62}};
  // The side horns are drawn first, so the middle horn overlaps them.
  for (int k : {0, 2, 1}) {
    QPainterPath horn;
    horn.moveTo(bases[k][0], 58);
    horn.cubicTo(bases[k][0] - 2, 44, tips[k].x() + (k == 1 ? -6 : (k == 0 ? 8 : -8)),
                 tips[k].y() + 6, tips[k].x(), tips[k].y());
    horn.cubicTo(tips[k].x() + (k == 1 ? 8 : (k == 0 ? 14 : -4)), tips[k].y() + 10, bases[k][1] + 2,
                 44, bases[k][1], 58);
    horn.closeSubpath();
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(horns[k]);
    p.drawPath(horn);
  }
  p.setBrush(big ? kCrownGold : QColor(150, 150, 156));
  for (const QPointF& t : tips) p.drawEllipse(t, 3.4, 3.4);
  p.drawPath(Rounded(QRectF(27, 56, 38, 7), 3));
  // A star under the hat and the name of the card.
  p.setBrush(big ? QColor(250, 200, 40) : QColor(60, 60, 70));
  p.drawPath(Star(QPointF(46, 78), 11, 4.6));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(TextPath(QString::fromUtf8(big ? "大王" : "小王"), Font(kKai, 17, QFont::Bold),
                      QRectF(24, 92, 44, 20)));
}

// A nonzero joker draws a joker card: 2 gives the big (red) one and 1 the small one. In that case
// suit and rank are ignored. The scale maps the reference frame to the target, such as 72 / 92 ≈
// 0.78 across and 95 / 122 ≈ 0.78 down.
QImage Face(int width, int height, int suit, int rank, int joker = 0) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  Prepare(p);
  p.scale(width / kW, height / kH);
  Body(p);
  if (joker) {
    Joker(p, joker == 2);
    return image;
  }
  Corners(p, suit, rank);
  // Rank 1 is drawn as an ace, 2 to 10 as pips, and anything above 10 as a court card.
  if (rank == 1) {
    Ace(p, suit);
  } else if (rank <= 10) {
    Pips(p, suit, rank);
  } else {
    Court(p, suit, rank);
  }
  return image;
}

// design 0: deep red with a gold lattice and a medallion; design 1: navy with rings of suits.
QImage Back(int design) {
  QImage image = Canvas(78, 103);
  QPainter p(&image);
  Prepare(p);
  const QRectF card(0.5, 0.5, 77, 102);
  p.setPen(QPen(kEdge, 1));
  p.setBrush(QColor(252, 250, 244));
  p.drawPath(Rounded(card, 6));
  const QRectF inner = card.adjusted(4, 4, -4, -4);
  const QColor top = design ? QColor(40, 70, 160) : QColor(190, 30, 40);
  const QColor bottom = design ? QColor(14, 28, 90) : QColor(112, 10, 24);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(inner, top, bottom));
  p.drawPath(Rounded(inner, 3.5));
  p.save();
  // The clip keeps the lattice or rings inside the inner panel. Restoring the painter afterwards
  // lets the gold border and medallion draw unclipped.
  p.setClipPath(Rounded(inner, 3.5));
  const QColor line = design ? QColor(170, 200, 255, 80) : QColor(255, 210, 120, 90);
  p.setPen(QPen(line, 1));
  if (design == 0) {
    // Two mirrored families of diagonals run 7 px apart and start well outside the panel. The clip
    // trims them to a full criss-cross lattice.
    for (double d = -110; d < 110; d += 7) {
      p.drawLine(QPointF(inner.left() + d, inner.top()),
                 QPointF(inner.left() + d + 110, inner.bottom() + 10));
      p.drawLine(QPointF(inner.right() - d, inner.top()),
                 QPointF(inner.right() - d - 110, inner.bottom() + 10));
    }
  } else {
    for (int k = 1; k < 9; ++k) {
      // The eight rings shrink by 4.2 px across and 5.6 px down per step on each side. Against the
      // 69 x 94 panel, ring 8 is left only about 1.8 x 4.4 px.
      p.drawPath(Rounded(inner.adjusted(k * 4.2, k * 5.6, -k * 4.2, -k * 5.6), 3));
    }
  }
  p.restore();
  p.setPen(QPen(design ? QColor(190, 210, 255) : QColor(255, 214, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Rounded(inner.adjusted(2.5, 2.5, -2.5, -2.5), 2.5));
  const QPointF c = inner.center();
  if (design == 0) {
    p.setPen(QPen(QColor(255, 214, 120), 1.4));
    p.setBrush(QColor(120, 10, 20));
    p.drawEllipse(c, 17, 21);
    p.setPen(QPen(QColor(255, 214, 120, 150), 0.8));
    p.drawEllipse(c, 14, 18);
    OutlinedText(
        p, "7", Font(kSerif, 28, QFont::Bold), QRectF(c.x() - 12, c.y() - 15, 24, 30),
        Vertical(QRectF(0, c.y() - 15, 1, 30), QColor(255, 240, 170), QColor(230, 170, 50)),
        QColor(80, 0, 10), 0.8);
  } else {
    p.setPen(QPen(QColor(190, 210, 255), 1.2));
    p.setBrush(QColor(16, 32, 100));
    p.drawEllipse(c, 17, 17);
    // Four suit shapes sit 9 px above, right of, below and left of the centre, drawing suits 3
    // down to 0. Their colours alternate pale blue and pink.
    for (int s = 0; s < 4; ++s) {
      const double a = -M_PI / 2 + s * M_PI / 2;
      p.setPen(Qt::NoPen);
      p.setBrush(s % 2 ? QColor(255, 140, 140) : QColor(230, 236, 255));
      p.drawPath(SuitPath(
          3 - s, QRectF(c.x() + 9 * std::cos(a) - 5, c.y() + 9 * std::sin(a) - 5, 10, 10)));
    }
  }
  return image;
}

// The cards of a fan turn about a point below the middle card; the spread and that point are
// chosen so that the fan fills the given box, which is then met exactly by a slight scaling.
QImage Fan(const QImage& back, int cards, int width, int height) {
  const double cw = back.width(), ch = back.height();
  // Returns the union of all card rectangles, each turned about a point radius below its centre.
  // The angles are symmetric about zero; for example, 3 cards at step 10 turn by -10°, 0° and 10°.
  auto bounds = [&](double step, double radius) {
    QRectF box;
    for (int i = 0; i < cards; ++i) {
      QTransform t;
      t.translate(0, radius);
      t.rotate((i - (cards - 1) / 2.0) * step);
      t.translate(0, -radius);
      const QRectF r = t.mapRect(QRectF(-cw / 2, -ch / 2, cw, ch));
      box = i ? box.united(r) : r;
    }
    return box;
  };
  // With one card, these defaults stand: step 0 leaves the single card unturned, and the scaling
  // below stretches it to the box.
  double bestStep = 0, bestRadius = 200, bestError = 1e9;
  auto tryRadius = [&](double radius) {
    // Bisects the step between 0 and a total spread of 120° over 28 rounds and keeps lo, the
    // largest step found whose fan is still narrower than width. The radius whose fan height then
    // misses height by the least is kept.
    double lo = 0, hi = 120.0 / (cards - 1);
    for (int k = 0; k < 28; ++k) {
      const double mid = (lo + hi) / 2;
      (bounds(mid, radius).width() < width ? lo : hi) = mid;
    }
    const double error = std::abs(bounds(lo, radius).height() - height);
    if (error < bestError) {
      bestError = error;
      bestStep = lo;
      bestRadius = radius;
    }
  };
  if (cards > 1) {
    // A coarse pass tries radii from 60 to 900 in steps of 30, then a fine pass tries ±28 around
    // the best in steps of 2. The guard on cards keeps the division by cards - 1 above from
    // meeting zero.
    for (double radius = 60; radius <= 900; radius += 30) tryRadius(radius);
    const double coarse = bestRadius;
    for (double radius = coarse - 28; radius <= coarse + 28; radius += 2) tryRadius(radius);
  }
  const QRectF box = bounds(bestStep, bestRadius);
  QImage image = Canvas(width, height);
  QPainter p(&image);
  Prepare(p);
  // The scaling maps the fan's box exactly onto width x height. It is close to uniform because the
  // search already matched the box's shape.
  p.scale(width / box.width(), height / box.height());
  p.translate(-box.left(), -box.top());
  // Cards are painted from the left, so each one overlaps the card before it.
  for (int i = 0; i < cards; ++i) {
    p.save();
    p.translate(0, bestRadius);
    p.rotate((i - (cards - 1) / 2.0) * bestStep);
    p.translate(0, -bestRadius);
    p.drawImage(QRectF(-cw / 2, -ch / 2, cw, ch), back);
    p.restore();
  }
  return image;
}

// The right seat's fan stands 860 px from the left of the 1024 px table, in a control 170 px
// wide that shows the picture stretched, or at its own size once the fans stop stretching: the
// fan is drawn in the left part of its picture that stays on the table either way, and the rest
// of the picture is clear.
QImage TableFan(const QImage& back, int cards) {
  constexpr int kRoom = 1024 - 860, kControlWidth = 170;
  const int width = res::FanWidth(cards), height = res::FanHeight(cards);
  // kRoom is 164 px. For example, a 170 px picture is drawn 164 wide, and a 120 px one 120 * 164 /
  // 170 = 115 wide after integer division. The result is never wider than kRoom.
  const int drawn = std::min(width * kRoom / kControlWidth, kRoom);
  QImage image = Canvas(width, height);
  QPainter p(&image);
  p.drawImage(0, 0, Fan(back, cards, drawn, height));
  return image;
}

}  // namespace

void DrawCards(Catalog& catalog) {
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      // Each suit owns a block of 16 codes, with the ace at 14 and the two at 15 above the king.
      // For example, the ace of suit 1 is 30 and the king of suit 3 is 61.
      const int code = suit * 16 + (rank == 1 ? 14 : rank == 2 ? 15 : rank);
      catalog.Gif(code, Face(92, 122, suit, rank), CardOptions());
      catalog.Gif(res::SmallFaceId(suit, rank), Face(72, 95, suit, rank), CardOptions());
    }
  }
  catalog.Gif(res::kLargeJokerSmall, Face(92, 122, 0, 0, 1), CardOptions());
  catalog.Gif(res::kLargeJokerBig, Face(92, 122, 0, 0, 2), CardOptions());
  catalog.Gif(res::kSmallJokerSmall, Face(72, 95, 0, 0, 1), CardOptions());
  catalog.Gif(res::kSmallJokerBig, Face(72, 95, 0, 0, 2), CardOptions());
  const QImage back = Back(0);
  const QImage second = Back(1);
  catalog.Gif(res::kCardBack, back, CardOptions());
  // The main fans of 1 to 20 backs take ids 260 to 279, and the second design's fans of 1 to 6
  // take 130 to 135.
  for (int n = 1; n <= 20; ++n) {
    catalog.Gif(259 + n, TableFan(back, n), CardOptions());
  }
  for (int n = 1; n <= 6; ++n) {
    catalog.Gif(129 + n, Fan(second, n, res::SecondFanWidth(n), res::SecondFanHeight(n)),
                CardOptions());
  }
}

}  // namespace tobrin::art
