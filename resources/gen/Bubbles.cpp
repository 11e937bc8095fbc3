// Speech bubbles: the three "pass" bubbles (过) and the four shaped bubble windows of the quick
// phrases, whose outside is one key colour.

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace res = tobrin::resources;

const QColor kBubbleEdge(70, 46, 30);

// A rounded bubble with a tail whose tip lies at tip and whose base is on the body's edge
// between baseA and baseB.
QPainterPath Bubble(const QRectF& body, double radius, QPointF baseA, QPointF baseB, QPointF tip) {
  QPainterPath shape = Rounded(body, radius);
  QPainterPath tail;
  tail.moveTo(baseA);
  tail.quadTo((baseA + tip) / 2 + (baseB - baseA) * 0.15, tip);
  tail.quadTo((baseB + tip) / 2, baseB);
  tail.closeSubpath();
  return shape.united(tail);
}

void Paint(QPainter& p, const QPainterPath& shape, const QRectF& b, const QColor& top,
           const QColor& bottom) {
  p.setPen(QPen(kBubbleEdge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Vertical(shape.boundingRect(), top, bottom));
  p.drawPath(shape);
  // A soft highlight along the top of the body.
  p.setPen(QPen(QColor(255, 255, 255, 160), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(b.left() + b.width() * 0.25, b.top() + 6),
             QPointF(b.left() + b.width() * 0.45, b.top() + 5));
}

QImage PassBubble(int width, int height, int side) {
  QImage image = Canvas(width, height);
  QPainter p(&image);
  Prepare(p);
  QPainterPath shape;
  const QRectF body(3, 3, width - 6, height - 26);
  if (side == 0) {  // tail to the lower left
    shape = Bubble(body, 26, {24, body.bottom() - 4}, {48, body.bottom() - 2}, {8, height - 3.0});
  } else if (side == 1) {  // tail to the lower right
    shape = Bubble(body, 26, {width - 48.0, body.bottom() - 2}, {width - 24.0, body.bottom() - 4},
                   {width - 8.0, height - 3.0});
  } else {  // tail straight down
    shape = Bubble(body, 26, {width / 2.0 - 12, body.bottom() - 2},
                   {width / 2.0 + 12, body.bottom() - 2}, {width / 2.0 + 4, height - 3.0});
  }
  Paint(p, shape, body, QColor(255, 255, 255), QColor(236, 240, 250));
  OutlinedText(p, QString::fromUtf8("过"), Font(kKai, 60, QFont::Bold), body.adjusted(0, 2, 0, 0),
               Vertical(body, QColor(255, 90, 60), QColor(180, 20, 20)), QColor(255, 255, 255), 1.5,
               Qt::AlignCenter, QColor(0, 0, 0, 80));
  return image;
}

// The window is shaped by every pixel that is not the key colour, so edge pixels are settled
// here: inside over the outline colour, outside exactly the key.
QImage Keyed(const QImage& drawn) {
  QImage out(drawn.size(), QImage::Format_RGB32);
  const QRgb key = 0xFF000000u | res::kSpeakBoxKey;
  for (int y = 0; y < drawn.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      const int a = qAlpha(in[x]);
      if (a < 128) {
        row[x] = key;
        continue;
      }
      auto over = [a](int c, int m) { return std::min(255, c + ((255 - a) * m + 127) / 255); };
      row[x] = qRgb(over(qRed(in[x]), kBubbleEdge.red()), over(qGreen(in[x]), kBubbleEdge.green()),
                    over(qBlue(in[x]), kBubbleEdge.blue()));
    }
  }
  return out;
}

QImage SpeakBox(int seat) {
  const int w = seat == 0 ? 174 : seat == 1 ? 198 : 208;
  const int h = seat < 2 ? 92 : 104;
  QImage image = Canvas(w, h);
  QPainter p(&image);
  Prepare(p);
  QPainterPath shape;
  QRectF body;
  switch (seat) {
    case 0:  // the own seat, below: the tail points down to the left
      body = QRectF(8, 3, 162, 68);
      shape = Bubble(body, 22, {26, 69}, {52, 70}, {14, 90});
      break;
    case 1:  // the left seat: the tail points left
      body = QRectF(28, 4, 166, 84);
      shape = Bubble(body, 24, {30, 22}, {30, 46}, {2, 14});
      break;
    case 2:  // the top seat: the tail points up
      body = QRectF(14, 30, 190, 71);
      shape = Bubble(body, 24, {46, 32}, {76, 32}, {34, 2});
      break;
    default:  // the right seat: the tail points right
      body = QRectF(4, 18, 170, 82);
      shape = Bubble(body, 24, {172, 34}, {172, 58}, {206, 22});
      break;
  }
  Paint(p, shape, body, QColor(255, 254, 236), QColor(250, 236, 190));
  p.end();
  return Keyed(image);
}

}  // namespace

void DrawBubbles(Catalog& catalog) {
  EncodeOptions edge;
  edge.matte = kBubbleEdge.rgb();
  catalog.Gif(232, PassBubble(131, 102, 0), edge);
  catalog.Gif(235, PassBubble(131, 102, 1), edge);
  catalog.Gif(238, PassBubble(129, 100, 2), edge);
  EncodeOptions keyed;
  keyed.exactColours = {0xFF000000u | res::kSpeakBoxKey};
  const std::string_view names[4] = {res::layout::kSpeakBox0, res::layout::kSpeakBox1,
                                     res::layout::kSpeakBox2, res::layout::kSpeakBox3};
  for (int seat = 0; seat < 4; ++seat) catalog.Layout(names[seat], SpeakBox(seat), keyed);
}

}  // namespace tobrin::art
