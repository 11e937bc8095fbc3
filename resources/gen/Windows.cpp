// The smaller windows: backgrounds of the score sheet, the ranking, the seat card, the sound
// settings, the chat log, the quick phrases, the illegal-play notice and the two leave dialogs;
// the score windows' close buttons; and the treasure chests for the item plug-in stand-ins.
// Every background is a parchment sheet in the orange-red frame of the table window's skin.

#include <cmath>

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

namespace layout = tobrin::resources::layout;

// kFrameDark also fills the canvas behind each sheet and serves as the matte for the close
// buttons.
const QColor kFrameLight(236, 110, 60), kFrameDark(170, 44, 18), kFrameEdge(110, 26, 8);
const QColor kInkRed(150, 36, 16);

// Only dithering differs from the default options. It is used for every background in DrawWindows.
EncodeOptions Smooth() {
  EncodeOptions o;
  o.dither = true;
  return o;
}

// The sheet with its frame; titleHeight 0 means no title strip.
QImage Sheet(int width, int height, int titleHeight, const QString& title, double titleSize = 20) {
  // The paper starts at titleHeight, or at 5 when there is no title, and leaves a 5-pixel border
  // on the left, right and bottom. For Score (640 by 480, title 30), inner is 5, 30, 630 by 445,
  // ending at y 475.
  QImage image = Canvas(width, height, kFrameDark);
  QPainter p(&image);
  Prepare(p);
  const QRectF all(0, 0, width, height);
  p.fillRect(all, Vertical(all, kFrameLight, kFrameDark));
  const QRectF inner(5, titleHeight > 0 ? titleHeight : 5, width - 10,
                     height - 5 - (titleHeight > 0 ? titleHeight : 5));
  // The paper gradient's radius is 0.75 of the longer side, so the paper stays pale over most of
  // the sheet.
  QRadialGradient paper(inner.center(), std::max(width, height) * 0.75);
  paper.setColorAt(0, QColor(255, 249, 230));
  paper.setColorAt(0.7, QColor(246, 234, 204));
  paper.setColorAt(1, QColor(230, 210, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(paper);
  p.drawRect(inner);
  p.setPen(QPen(kFrameEdge, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
  p.setPen(QPen(QColor(120, 40, 10, 160), 1));
  p.drawRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5));
  p.setPen(QPen(QColor(255, 190, 150, 150), 1));
  p.drawLine(QPointF(1, 1.5), QPointF(width - 1, 1.5));
  if (titleHeight > 0 && !title.isEmpty()) {
    OutlinedText(p, title, Font(kKai, titleSize, QFont::Bold), QRectF(0, 0, width, titleHeight),
                 QColor(255, 250, 235), kFrameEdge, 1.2);
  }
  p.end();
  // The seed comes from the size alone: 640 * 31 + 480 = 20320 for Score. Information and
  // Settings, both 220 by 330, therefore get the same grain.
  Grain(image, static_cast<uint32_t>(width * 31 + height), 2.0, 0.0, 30);
  return image;
}

// A tinted rounded box used to group an area of a sheet. The default alpha is 40.
void Panel(QPainter& p, const QRectF& r, int alpha = 40) {
  p.setPen(QPen(QColor(150, 90, 40, 120), 1));
  p.setBrush(QColor(170, 110, 50, alpha));
  p.drawPath(Rounded(r, 5));
}

// Grows r by 2 pixels on each side, then draws a gold-edged, half-white box.
void Frame(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(150, 108, 36), 1.5));
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawPath(Rounded(r.adjusted(-2, -2, 2, 2), 4));
}

QImage Score() {
  QImage image = Sheet(640, 480, 30, QString::fromUtf8("战绩板"), 22);
  QPainter p(&image);
  Prepare(p);
  // There are four columns 160 apart, at x 8, 168, 328 and 488. Each panel starts 3 pixels left of
  // its column and is 151 wide, with rules at y 81.5 and 419.5.
  for (int i = 0; i < 4; ++i) {
    const double x = 8 + 160 * i;
    Panel(p, QRectF(x - 3, 28, 151, 448));
    Frame(p, QRectF(x, 32, 45, 41));
    p.setPen(QPen(QColor(150, 90, 40, 150), 1));
    p.drawLine(QPointF(x, 81.5), QPointF(x + 145, 81.5));
    p.drawLine(QPointF(x, 419.5), QPointF(x + 145, 419.5));
  }
  return image;
}

QImage Hero() {
  QImage image = Sheet(655, 454, 22, QString::fromUtf8("英雄榜"), 18);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(5, 26, 127, 360));
  // The third column is 8 pixels wider, 129 against 121. The first panel, at x 5, is a separate
  // left-hand column.
  const int left[4] = {136, 264, 392, 528};
  for (int i = 0; i < 4; ++i) {
    Panel(p, QRectF(left[i] - 3, 20, (i == 2 ? 129 : 121) + 6, 366));
    Frame(p, QRectF(left[i], 24, 41, 41));
    Recess(p, QRectF(left[i] + 5, 405, 113, 27), 5, QColor(255, 250, 235), QColor(150, 90, 40));
  }
  p.setPen(QPen(QColor(150, 90, 40, 150), 1));
  p.drawLine(QPointF(8, 68.5), QPointF(649, 68.5));
  p.drawLine(QPointF(8, 394.5), QPointF(649, 394.5));
  return image;
}

QImage Information() {
  QImage image = Sheet(220, 330, 34, QString::fromUtf8("玩家信息"));
  QPainter p(&image);
  Prepare(p);
  // There are nine rows, 32 apart from y 35. Rows with even k, five of them, are shaded, and every
  // row gets a divider at x 116.5.
  for (int k = 0; k < 9; ++k) {
    const double y = 40 + 32 * k - 5;
    if (k % 2 == 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(170, 110, 50, 34));
      p.drawRect(QRectF(8, y, 204, 30));
    }
    p.setPen(QPen(QColor(150, 90, 40, 90), 1));
    p.drawLine(QPointF(116.5, y + 4), QPointF(116.5, y + 26));
  }
  return image;
}

QImage Settings() {
  QImage image = Sheet(220, 330, 34, QString::fromUtf8("音效设置"));
  QPainter p(&image);
  Prepare(p);
  // Four panels, 43 tall and 56 apart, from y 36. The rule at 254.5 falls below the last panel,
  // which ends at 247.
  for (int k = 0; k < 4; ++k) Panel(p, QRectF(10, 36 + 56 * k, 200, 43), 36);
  p.setPen(QPen(QColor(150, 90, 40, 150), 1));
  p.drawLine(QPointF(16, 254.5), QPointF(204, 254.5));
  return image;
}

// The chat log and the quick phrases: a thin title strip that closes the window on a click.
QImage Strip(const QString& title) {
  // With titleHeight 0 the paper starts at y 5. The 15-pixel strip from y 1 then covers the top of
  // the frame, with the title on its left and the close hint on its right.
  QImage image = Sheet(320, 180, 0, QString());
  QPainter p(&image);
  Prepare(p);
  const QRectF strip(5, 1, 310, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(strip, kFrameLight, kFrameDark));
  p.drawRect(strip);
  QFont font = Font(kHei, 12, QFont::Bold);
  p.setFont(font);
  p.setPen(QColor(255, 250, 235));
  p.drawText(strip.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
  p.drawText(strip.adjusted(0, 0, -6, 0), Qt::AlignVCenter | Qt::AlignRight,
             QString::fromUtf8("点此关闭 ×"));
  return image;
}

void Warning(QPainter& p, const QRectF& box) {
  QPainterPath tri;
  tri.moveTo(box.center().x(), box.top());
  tri.lineTo(box.right(), box.bottom());
  tri.lineTo(box.left(), box.bottom());
  tri.closeSubpath();
  p.setPen(QPen(QColor(120, 60, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Vertical(box, QColor(255, 230, 90), QColor(240, 160, 20)));
  p.drawPath(tri);
  // The font is 0.62 of the box's height, and the text box is trimmed 28% at the top and 6% at the
  // bottom. For the 40-pixel box in Notice that gives size 24.8 and a box from y 53.2 to 79.6.
  OutlinedText(p, "!", Font(kSans, box.height() * 0.62, QFont::Black),
               box.adjusted(0, box.height() * 0.28, 0, -box.height() * 0.06), QColor(60, 30, 0),
               QColor(0, 0, 0), 0);
}

QImage Notice() {
  QImage image = Sheet(240, 120, 26, QString::fromUtf8("出牌非法"), 18);
  QPainter p(&image);
  Prepare(p);
  Warning(p, QRectF(16, 42, 44, 40));
  p.setFont(Font(kHei, 11));
  p.setPen(QColor(130, 80, 40));
  p.drawText(QRectF(0, 96, 230, 18), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromUtf8("点击关闭"));
  return image;
}

QImage Leave() {
  QImage image = Sheet(320, 160, 28, QString::fromUtf8("退出"), 19);
  QPainter p(&image);
  Prepare(p);
  // An open door.
  const QRectF door(20, 46, 40, 58);
  p.setPen(QPen(QColor(90, 50, 20), 1.5));
  p.setBrush(QColor(60, 30, 12));
  p.drawRect(door);
  QPainterPath leaf;
  leaf.moveTo(door.left(), door.top());
  leaf.lineTo(door.left() + 26, door.top() + 7);
  leaf.lineTo(door.left() + 26, door.bottom() + 6);
  leaf.lineTo(door.left(), door.bottom());
  leaf.closeSubpath();
  p.setBrush(Vertical(door, QColor(210, 140, 70), QColor(150, 84, 30)));
  p.drawPath(leaf);
  p.setBrush(QColor(255, 214, 90));
  p.drawEllipse(QPointF(door.left() + 21, door.center().y() + 4), 2, 2);
  return image;
}

// A 25 by 25 round button in the frame colours. cross chooses the X, and otherwise a flat bar is
// drawn.
QImage CloseButton(bool cross) {
  QImage image = Canvas(25, 25);
  QPainter p(&image);
  Prepare(p);
  QRadialGradient g(QPointF(9, 8), 18);
  g.setColorAt(0, QColor(255, 170, 120));
  g.setColorAt(0.6, kFrameLight);
  g.setColorAt(1, kFrameDark);
  p.setPen(QPen(kFrameEdge, 1));
  p.setBrush(g);
  p.drawEllipse(QRectF(1, 1, 23, 23));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  if (cross) {
    p.drawLine(QPointF(8, 8), QPointF(17, 17));
    p.drawLine(QPointF(17, 8), QPointF(8, 17));
  } else {
    p.drawLine(QPointF(7.5, 12.5), QPointF(17.5, 12.5));
  }
  return image;
}

// The base is always the bottom 26 pixels of box. When open, a 20-pixel lid stands at the top
// above a glowing heap with five coins, alternately raised 3 pixels. When closed, a domed lid
// fills the space from box.top() + 2 down to the base. The lock is drawn last, over the base's top
// edge.
void Chest(QPainter& p, const QRectF& box, bool open) {
  const QColor wood1(170, 96, 40), wood2(100, 50, 18), band(236, 190, 70);
  const QRectF base(box.left() + 2, box.bottom() - 26, box.width() - 4, 25);
  if (open) {
    // The lid stands up behind the glowing coins.
    const QRectF lid(box.left() + 4, box.top() + 2, box.width() - 8, 20);
    p.setPen(QPen(QColor(60, 26, 6), 1));
    p.setBrush(Vertical(lid, wood2, wood1));
    p.drawPath(Rounded(lid, 5));
    p.setBrush(band);
    p.drawRect(QRectF(lid.left() + 6, lid.top(), 5, lid.height()));
    p.drawRect(QRectF(lid.right() - 11, lid.top(), 5, lid.height()));
    QRadialGradient glow(QPointF(box.center().x(), base.top()), box.width() * 0.45);
    glow.setColorAt(0, QColor(255, 255, 220));
    glow.setColorAt(1, QColor(255, 220, 90));
    p.setPen(QPen(QColor(150, 100, 10), 0.8));
    p.setBrush(glow);
    QPainterPath heap;
    heap.moveTo(base.left() + 2, base.top() + 2);
    heap.cubicTo(base.left() + 10, base.top() - 14, base.right() - 10, base.top() - 14,
                 base.right() - 2, base.top() + 2);
    heap.closeSubpath();
    p.drawPath(heap);
    for (int k = 0; k < 5; ++k) {
      p.drawEllipse(QPointF(base.left() + 10 + k * 8, base.top() - 4 - (k % 2) * 3), 3.5, 2.2);
    }
  } else {
    const QRectF lid(base.left(), box.top() + 2, base.width(), base.top() - box.top());
    QPainterPath dome;
    dome.moveTo(lid.left(), lid.bottom());
    dome.lineTo(lid.left(), lid.top() + 8);
    dome.quadTo(lid.center().x(), lid.top() - 6, lid.right(), lid.top() + 8);
    dome.lineTo(lid.right(), lid.bottom());
    dome.closeSubpath();
    p.setPen(QPen(QColor(60, 26, 6), 1));
    p.setBrush(Vertical(lid, wood1, wood2));
    p.drawPath(dome);
    p.setBrush(band);
    p.drawRect(QRectF(lid.left() + 7, lid.top() + 3, 5, lid.height() - 3));
    p.drawRect(QRectF(lid.right() - 12, lid.top() + 3, 5, lid.height() - 3));
  }
  p.setPen(QPen(QColor(60, 26, 6), 1));
  p.setBrush(Vertical(base, wood1, wood2));
  p.drawPath(Rounded(base, 3));
  p.setBrush(band);
  p.drawRect(QRectF(base.left() + 7, base.top(), 5, base.height()));
  p.drawRect(QRectF(base.right() - 12, base.top(), 5, base.height()));
  p.drawRect(QRectF(base.left(), base.top(), base.width(), 3));
  // The lock.
  p.setBrush(QColor(255, 226, 120));
  p.drawPath(Rounded(QRectF(box.center().x() - 5, base.top() - 2, 10, 12), 2));
  p.setBrush(QColor(60, 30, 10));
  p.drawEllipse(QPointF(box.center().x(), base.top() + 4), 1.6, 1.6);
}

QImage ChestPicture(bool open) {
  // The open chest needs 56 rows for the standing lid; the closed one needs 44.
  QImage image = Canvas(56, open ? 56 : 44);
  QPainter p(&image);
  Prepare(p);
  Chest(p, QRectF(0, 0, 56, open ? 56 : 44), open);
  return image;
}

}  // namespace

void DrawWindows(Catalog& catalog) {
  catalog.Layout(layout::kScorePicture, Score(), Smooth());
  catalog.Layout(layout::kHeroPicture, Hero(), Smooth());
  catalog.Layout(layout::kInformationPicture, Information(), Smooth());
  catalog.Layout(layout::kVosSetPicture, Settings(), Smooth());
  catalog.Layout(layout::kTalkPicture, Strip(QString::fromUtf8("聊天记录")), Smooth());
  catalog.Layout(layout::kHuifuPicture, Strip(QString::fromUtf8("快捷短语")), Smooth());
  catalog.Layout(layout::kChuPaiPicture, Notice(), Smooth());
  catalog.Layout(layout::kFrmExitPicture, Leave(), Smooth());
  // The second leave dialog shares the first one's picture.
  catalog.LayoutSame(layout::kFrmOtherExitPicture, layout::kFrmExitPicture);
  EncodeOptions onFrame;
  onFrame.matte = kFrameDark.rgb();
  // In each pair, the _0 name gets the bar button and the _1 name gets the cross.
  for (const auto& names : {std::pair{layout::kScoreImage1_0, layout::kScoreImage1_1},
                            std::pair{layout::kHeroImage1_0, layout::kHeroImage1_1}}) {
    catalog.Layout(names.first, CloseButton(false), onFrame);
    catalog.Layout(names.second, CloseButton(true), onFrame);
  }
  EncodeOptions chest;
  // This matte equals the chest's outline colour, QColor(60, 26, 6).
  chest.matte = qRgb(60, 26, 6);
  catalog.Layout(layout::kPluginBaoPic, ChestPicture(false), chest);
  catalog.Layout(layout::kPluginBaoOpenPic, ChestPicture(true), chest);
}

}  // namespace tobrin::art
