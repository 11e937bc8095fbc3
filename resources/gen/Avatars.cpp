// The twenty avatar portraits: simple drawn figures, ten men (m1-m10, ids 240-249) and ten women
// (w1-w10, ids 250-259), each with its own hair, clothes, colours and a small accessory.

#include <cmath>

#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

// Parameters of one portrait; HairBack and HairFront read the same hair number differently for men
// and women.
struct Look {
  bool female;
  int hair;  // style number
  QColor hairColour, skin, shirt, background;
  int extra;  // 0 none, 1 glasses, 2 earrings, 3 cap, 4 bow, 5 beard, 6 headband, 7 tie
};

const QColor kOutline(60, 38, 26);
// All drawing coordinates are in an 85 by 90 design space, which Portrait scales to the requested
// size; kHead and kRx, kRy give the face ellipse.
const QPointF kHead(42.5, 37);
constexpr double kRx = 14.5, kRy = 17.5;

// tone must be 0 to 3; it indexes the fixed array unchecked.
QColor Skin(int tone) {
  const QColor tones[4] = {QColor(255, 222, 196), QColor(246, 204, 164), QColor(222, 170, 126),
                           QColor(178, 124, 88)};
  return tones[tone];
}

void Background(QPainter& p, const Look& look) {
  // The box is inset 0.75 so the 1.5-wide border stays inside: its right edge is 0.75 + 83.5 +
  // 0.75 = 85.
  const QRectF box(0.75, 0.75, 83.5, 88.5);
  QRadialGradient g(QPointF(42.5, 34), 62);
  // The centre is the background mixed 55% toward white, the base colour sits at 0.6 of the
  // radius, and the rim is darker.
  g.setColorAt(0, Mix(look.background, Qt::white, 0.55));
  g.setColorAt(0.6, look.background);
  g.setColorAt(1, look.background.darker(135));
  p.setPen(QPen(QColor(150, 108, 36), 1.5));
  p.setBrush(g);
  p.drawPath(Rounded(box, 9));
}

void Body(QPainter& p, const Look& look) {
  QPainterPath torso;
  // The torso runs to y 91, past the bottom of the design space, so no lower edge is drawn.
  torso.moveTo(8, 91);
  torso.cubicTo(9, 72, 22, 63, 42.5, 62);
  torso.cubicTo(63, 63, 76, 72, 77, 91);
  torso.closeSubpath();
  p.setPen(QPen(kOutline, 1));
  p.setBrush(Vertical(QRectF(8, 62, 69, 29), look.shirt.lighter(115), look.shirt.darker(120)));
  p.drawPath(torso);
  // Neck and collar.
  p.setBrush(look.skin.darker(108));
  p.drawPath(Rounded(QRectF(36, 50, 13, 15), 4));
  QPainterPath collar;
  // Women get a rounded neckline from a quad curve, men a V.
  if (look.female) {
    collar.moveTo(33, 63);
    collar.quadTo(42.5, 74, 52, 63);
  } else {
    collar.moveTo(33, 62.5);
    collar.lineTo(42.5, 72);
    collar.lineTo(52, 62.5);
  }
  p.setBrush(look.skin.darker(104));
  p.drawPath(collar);
  // The tie is drawn over the collar; Extra does nothing for extra 7, so this is where it appears.
  if (look.extra == 7) {  // a tie
    QPainterPath tie;
    tie.moveTo(40.5, 70);
    tie.lineTo(44.5, 70);
    tie.lineTo(46.5, 86);
    tie.lineTo(42.5, 90);
    tie.lineTo(38.5, 86);
    tie.closeSubpath();
    p.setBrush(QColor(200, 30, 40));
    p.drawPath(tie);
  }
  // Every woman's portrait has a pendant, whatever her extra is.
  if (look.female) {  // a pendant
    p.setPen(QPen(QColor(230, 190, 80), 0.8));
    p.setBrush(QColor(255, 220, 110));
    p.drawEllipse(QPointF(42.5, 72), 1.8, 1.8);
  }
}

void HairBack(QPainter& p, const Look& look) {
  p.setPen(QPen(look.hairColour.darker(150), 1));
  p.setBrush(look.hairColour);
  QPainterPath back;
  // Men map to -1 and reach the default, which returns without drawing; so does women's style 6.
  switch (look.female ? look.hair : -1) {
    case 0:
    case 7:  // long and straight
      back.addRoundedRect(QRectF(24, 20, 37, 50), 14, 14);
      break;
    case 5: {  // long and wavy
      back.moveTo(26, 26);
      back.cubicTo(16, 44, 26, 56, 20, 70);
      back.quadTo(42.5, 76, 65, 70);
      back.cubicTo(59, 56, 69, 44, 59, 26);
      back.closeSubpath();
      break;
    }
    case 1:  // a ponytail to the side
      back.moveTo(55, 28);
      back.cubicTo(72, 30, 74, 52, 66, 62);
      back.cubicTo(64, 50, 62, 40, 54, 36);
      back.closeSubpath();
      break;
    case 2:  // a bun on top
      back.addEllipse(QPointF(42.5, 17), 8.5, 7);
      break;
    case 4:  // twin tails
      back.addEllipse(QPointF(22, 46), 6, 13);
      back.addEllipse(QPointF(63, 46), 6, 13);
      break;
    case 8:  // braids
      for (int k = 0; k < 4; ++k) {
        back.addEllipse(QPointF(27, 48 + k * 6), 4, 3.6);
        back.addEllipse(QPointF(58, 48 + k * 6), 4, 3.6);
      }
      break;
    case 3:
    case 9:  // a bob
      back.addRoundedRect(QRectF(24, 20, 37, 36), 12, 12);
      break;
    default:
      return;
  }
  // simplified() joins overlapping braid or twin-tail shapes so their inner outlines do not show.
  p.drawPath(back.simplified());
}

void Head(QPainter& p, const Look& look) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(look.skin);
  // Ears are drawn before the face so the face ellipse covers their inner halves.
  p.drawEllipse(QPointF(27.5, 39), 3, 4.5);  // ears
  p.drawEllipse(QPointF(57.5, 39), 3, 4.5);
  // The gradient centre is above and left of the face centre, shading the face from the top left.
  QRadialGradient g(kHead + QPointF(-4, -6), 24);
  g.setColorAt(0, look.skin.lighter(106));
  g.setColorAt(1, look.skin.darker(106));
  p.setBrush(g);
  p.drawEllipse(kHead, kRx, kRy);
  // Eyes, brows, nose, mouth.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 30, 30));
  p.drawEllipse(QPointF(36.5, 39), 2.1, look.female ? 2.6 : 2.2);
  p.drawEllipse(QPointF(48.5, 39), 2.1, look.female ? 2.6 : 2.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(37.2, 38.2), 0.7, 0.7);
  p.drawEllipse(QPointF(49.2, 38.2), 0.7, 0.7);
  p.setPen(QPen(look.hairColour.darker(130), look.female ? 1.0 : 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(33.5, 34.3), QPointF(39.5, 33.6));
  p.drawLine(QPointF(45.5, 33.6), QPointF(51.5, 34.3));
  p.setPen(QPen(look.skin.darker(135), 1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(42.5, 41), QPointF(41.5, 45));
  p.setPen(QPen(look.female ? QColor(210, 70, 90) : QColor(140, 70, 60), 1.4, Qt::SolidLine,
                Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: the arc runs from 200 to 340 degrees, the lower part of
  // the ellipse, giving a smile.
  p.drawArc(QRectF(37.5, 44, 10, 6), 200 * 16, 140 * 16);
  if (look.female) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 130, 70));
    p.drawEllipse(QPointF(33, 45), 3.5, 2.2);
    p.drawEllipse(QPointF(52, 45), 3.5, 2.2);
  }
}

// Drawn after Head so the hairline overlaps the forehead.
void HairFront(QPainter& p, const Look& look) {
  p.setPen(QPen(look.hairColour.darker(150), 1));
  p.setBrush(Vertical(QRectF(26, 16, 33, 22), look.hairColour.lighter(125), look.hairColour));
  QPainterPath h;
  const int style = look.hair;
  if (!look.female) {
    switch (style) {
      // Men's styles 0, 4, 6 and 9 take the default short cut.
      case 2:  // spiky
        h.moveTo(27.5, 37);
        h.lineTo(25, 24);
        h.lineTo(31, 26);
        h.lineTo(30, 15);
        h.lineTo(37, 21);
        h.lineTo(40, 11);
        h.lineTo(45, 20);
        h.lineTo(51, 12);
        h.lineTo(52, 22);
        h.lineTo(59, 17);
        h.lineTo(57.5, 37);
        h.cubicTo(55, 29, 47, 26, 42, 28);
        h.cubicTo(36, 26, 30, 29, 27.5, 37);
        break;
      case 5:  // curls
        for (int k = 0; k < 9; ++k) {
          // Nine circles step from 1.05π to 1.95π in 0.1125π steps. With Qt's y axis pointing
          // down, sin is negative there, placing them around the top of the head; k = 4 gives
          // 1.5π, directly above it.
          const double a = M_PI * (1.05 + k * 0.9 / 8);
          h.addEllipse(kHead + QPointF(16 * std::cos(a), 15 * std::sin(a) - 2), 6, 6);
        }
        break;
      case 7:  // a bald crown with hair at the sides
        h.addEllipse(QPointF(28.5, 31), 3.5, 6);
        h.addEllipse(QPointF(56.5, 31), 3.5, 6);
        break;
      case 3:  // a buzz cut
        h.moveTo(28, 34);
        h.cubicTo(27, 17, 58, 17, 57, 34);
        h.cubicTo(52, 26, 33, 26, 28, 34);
        break;
      case 1:  // a side parting
        h.moveTo(27.5, 38);
        h.cubicTo(23, 14, 60, 10, 58, 36);
        h.cubicTo(54, 26, 44, 24, 36, 27);
        h.cubicTo(32, 29, 29, 33, 27.5, 38);
        break;
      case 8:  // long and loose
        h.moveTo(26, 44);
        h.cubicTo(20, 14, 64, 12, 59, 44);
        h.cubicTo(57, 32, 52, 26, 45, 25);
        h.lineTo(40, 30);
        h.lineTo(38, 25);
        h.cubicTo(32, 28, 28, 34, 26, 44);
        break;
      default:  // short and neat
        h.moveTo(28, 36);
        h.cubicTo(25, 15, 60, 12, 57, 36);
        h.cubicTo(54, 27, 47, 24, 42, 27);
        h.cubicTo(36, 24, 31, 28, 28, 36);
        break;
    }
  } else {
    // Women's style 6 is a pixie cut, styles 1 and 2 are pulled back, and every other style gets
    // the fringe.
    switch (style) {
      case 6:  // a pixie cut
        h.moveTo(27, 40);
        h.cubicTo(22, 14, 62, 12, 58, 38);
        h.cubicTo(52, 28, 44, 27, 34, 32);
        h.cubicTo(31, 34, 29, 37, 27, 40);
        break;
      case 2:
      case 1:  // pulled back
        h.moveTo(28, 35);
        h.cubicTo(26, 16, 59, 16, 57, 35);
        h.cubicTo(53, 26, 32, 26, 28, 35);
        break;
      default:  // a fringe over the forehead, hair down the sides
        h.moveTo(27, 50);
        h.cubicTo(20, 18, 65, 16, 58, 50);
        h.cubicTo(58, 40, 57, 33, 53, 28);
        h.cubicTo(47, 32, 38, 32, 32, 28);
        h.cubicTo(28, 33, 27, 40, 27, 50);
        break;
    }
  }
  p.drawPath(h.simplified());
}

void Extra(QPainter& p, const Look& look) {
  // Drawn last so accessories sit above hair and face; extras 0 and 7 draw nothing here.
  switch (look.extra) {
    case 1:  // glasses
      p.setPen(QPen(QColor(30, 30, 40), 1.2));
      p.setBrush(QColor(200, 230, 255, 60));
      p.drawPath(Rounded(QRectF(31.5, 35, 10, 8), 2.5));
      p.drawPath(Rounded(QRectF(43.5, 35, 10, 8), 2.5));
      p.drawLine(QPointF(41.5, 38), QPointF(43.5, 38));
      break;
    case 2:  // earrings
      p.setPen(QPen(QColor(150, 110, 20), 0.8));
      p.setBrush(QColor(255, 215, 90));
      p.drawEllipse(QPointF(27, 46), 1.8, 1.8);
      p.drawEllipse(QPointF(58, 46), 1.8, 1.8);
      break;
    case 3: {  // a cap
      QPainterPath cap;
      cap.moveTo(27, 31);
      cap.cubicTo(26, 13, 59, 13, 58, 31);
      cap.closeSubpath();
      p.setPen(QPen(kOutline, 1));
      p.setBrush(Vertical(QRectF(26, 13, 33, 18), QColor(240, 80, 60), QColor(170, 30, 30)));
      p.drawPath(cap);
      p.setBrush(QColor(150, 24, 24));
      // The brim runs from x 40 to 66, sticking out to the right of the crown.
      p.drawPath(Rounded(QRectF(40, 27.5, 26, 5), 2.5));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(42.5, 19.5), 2, 2);
      break;
    }
    case 4: {  // a bow
      p.setPen(QPen(kOutline, 0.8));
      p.setBrush(QColor(240, 70, 110));
      QPainterPath bow;
      // Two triangles meet at (50, 22) and a circle covers the join as the knot.
      bow.moveTo(50, 22);
      bow.lineTo(44, 17);
      bow.lineTo(44, 27);
      bow.closeSubpath();
      bow.moveTo(50, 22);
      bow.lineTo(56, 17);
      bow.lineTo(56, 27);
      bow.closeSubpath();
      p.drawPath(bow);
      p.drawEllipse(QPointF(50, 22), 2, 2);
      break;
    }
    case 5:  // beard and moustache
      p.setPen(QPen(look.hairColour.darker(140), 0.8));
      p.setBrush(look.hairColour);
      {
        QPainterPath beard;
        beard.moveTo(29, 42);
        beard.cubicTo(30, 60, 55, 60, 56, 42);
        beard.cubicTo(52, 49, 46, 47, 42.5, 47);
        beard.cubicTo(39, 47, 33, 49, 29, 42);
        p.drawPath(beard);
      }
      break;
    case 6:  // a headband
      p.setPen(QPen(kOutline, 0.8));
      p.setBrush(QColor(255, 255, 255));
      p.drawPath(Rounded(QRectF(27.5, 25, 30, 4.5), 2));
      p.setBrush(QColor(230, 60, 80));
      p.drawPath(Rounded(QRectF(27.5, 26.2, 30, 2), 1));
      break;
    default:
      break;
  }
}

QImage Portrait(const Look& look, int width, int height) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  Prepare(p);
  // Maps the 85 by 90 design units onto the output; 87 by 92 gives factors of about 1.024 and
  // 1.022.
  p.scale(width / 85.0, height / 90.0);
  Background(p, look);
  // The clip is set after the background and inside its border, so the figure cannot cover the
  // frame.
  p.setClipPath(Rounded(QRectF(1.5, 1.5, 82, 87), 8));
  // The figure is drawn a little larger than its sketch, standing on the bottom edge.
  p.translate(42.5, 92);
  p.scale(1.1, 1.1);
  p.translate(-42.5, -92);
  // Order matters: back hair, then body, head, front hair, accessory, each painting over the last.
  HairBack(p, look);
  Body(p, look);
  Head(p, look);
  HairFront(p, look);
  Extra(p, look);
  return image;
}

}  // namespace

void DrawAvatars(Catalog& catalog) {
  const QColor black(36, 30, 28), brown(96, 58, 30), chestnut(140, 74, 36), blonde(226, 186, 98),
      auburn(160, 60, 36), grey(150, 150, 154), darkBrown(64, 40, 24);
  // Entries 0 to 9 are men and 10 to 19 women; Skin takes only tones 0 to 3.
  const Look looks[20] = {
      {false, 0, black, Skin(1), QColor(60, 110, 200), QColor(150, 200, 240), 0},
      {false, 1, brown, Skin(0), QColor(40, 150, 90), QColor(180, 230, 180), 7},
      {false, 2, darkBrown, Skin(2), QColor(230, 120, 30), QColor(255, 210, 140), 0},
      {false, 3, black, Skin(1), QColor(90, 90, 110), QColor(200, 200, 215), 5},
      {false, 0, chestnut, Skin(1), QColor(220, 60, 60), QColor(250, 190, 180), 3},
      {false, 5, black, Skin(3), QColor(120, 70, 170), QColor(210, 190, 240), 0},
      {false, 1, black, Skin(0), QColor(30, 50, 90), QColor(170, 190, 220), 1},
      {false, 7, grey, Skin(1), QColor(120, 90, 60), QColor(230, 210, 170), 5},
      {false, 8, blonde, Skin(0), QColor(30, 140, 160), QColor(170, 230, 230), 0},
      {false, 2, brown, Skin(2), QColor(250, 250, 250), QColor(160, 220, 140), 6},
      {true, 0, black, Skin(0), QColor(230, 90, 130), QColor(255, 200, 215), 0},
      {true, 1, chestnut, Skin(1), QColor(90, 160, 230), QColor(190, 220, 255), 2},
      {true, 2, black, Skin(1), QColor(200, 40, 60), QColor(255, 190, 170), 2},
      {true, 3, brown, Skin(0), QColor(250, 200, 60), QColor(255, 240, 170), 0},
      {true, 4, black, Skin(0), QColor(140, 90, 200), QColor(225, 200, 250), 4},
      {true, 5, auburn, Skin(1), QColor(40, 150, 110), QColor(190, 235, 210), 2},
      {true, 6, blonde, Skin(0), QColor(60, 60, 80), QColor(200, 205, 225), 2},
      {true, 7, darkBrown, Skin(2), QColor(240, 130, 60), QColor(255, 215, 170), 6},
      {true, 8, black, Skin(3), QColor(230, 230, 240), QColor(200, 180, 240), 2},
      {true, 9, brown, Skin(1), QColor(70, 120, 220), QColor(200, 225, 255), 1},
  };
  EncodeOptions o;
  // The matte equals the border colour drawn by Background.
  o.matte = qRgb(150, 108, 36);
  for (int i = 0; i < 20; ++i) {
    const bool larger = i == 1;  // resource 241 is two pixels larger
    // Portrait i becomes resource 240 + i; only i = 1 (resource 241) is 87 by 92, the rest 85 by
    // 90.
    catalog.Gif(240 + i, Portrait(looks[i], larger ? 87 : 85, larger ? 92 : 90), o);
  }
}

}  // namespace tobrin::art
