// A look at the table as the program lays it out at scale 1, composed from the drawn pictures,
// written with the previews so that the art can be judged as a whole.

#include <QPainter>

#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {
namespace {

// Decodes the stored bytes, so the scene shows each picture as encoded, with palette and
// transparency applied; at() throws when the id is not in the catalog.
QImage Gif(const Catalog& c, int id) {
  return QImage::fromData(c.Gifs().at(id).gif, "GIF");
}
QImage Lay(const Catalog& c, std::string_view name) {
  return QImage::fromData(c.Layouts().at(std::string(name)).gif, "GIF");
}

// A width of 0 or less draws the image at its own size; otherwise it is scaled into w by h.
void Put(QPainter& p, const QImage& image, double x, double y, double w = 0, double h = 0) {
  if (w <= 0) {
    p.drawImage(QPointF(x, y), image);
  } else {
    p.drawImage(QRectF(x, y, w, h), image);
  }
}

void Label(QPainter& p, const QString& text, double x, double y, const QColor& colour,
           double size) {
  p.setFont(Font(kMing, size));
  p.setPen(colour);
  // drawText takes a baseline, so adding the font size places the text roughly below y.
  p.drawText(QPointF(x, y + size), text);
}

}  // namespace

// Paints on top of the background layout picture in order, so later pictures cover earlier ones.
// Every layout name and GIF number used here must already be in the catalog, or at() throws.
QImage TableScene(const Catalog& c) {
  namespace layout = tobrin::resources::layout;
  // The decoded GIF is converted to a 32-bit format so that a QPainter can draw on it.
  QImage scene = Lay(c, layout::kMainFormPic1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scene);
  Prepare(p);
  Put(p, Lay(c, layout::kMainFormImgDinglan), 0, 0);
  Put(p, Lay(c, layout::kMainFormImgDilan), 0, 651);
  Put(p, Lay(c, layout::kMainFormImgLocation), 632, 654, 394, 39);
  Put(p, Gif(c, 516), 640, 659, 57, 13);
  Put(p, Gif(c, 519), 640, 675, 57, 13);
  Label(p, QString::fromUtf8("浙江杭州"), 760, 668, QColor(0, 255, 0), 16);
  Put(p, Lay(c, layout::kMainFormBank), 700, 660);
  Put(p, Lay(c, layout::kMainFormBird), 936, 680, 82, 80);
  // Panel buttons.
  const int left[9] = {573, 648, 718, 788, 858, 648, 718, 788, 858};
  const int top[9] = {730, 699, 699, 699, 699, 731, 731, 731, 731};
  const int ids[9] = {150, 152, 154, 158, 160, 162, 164, 166, 168};
  // The fourth button uses id 159 instead of 158; the first is 50 pixels wide and the others are
  // 60.
  for (int i = 0; i < 9; ++i)
    Put(p, Gif(c, ids[i] + (i == 3 ? 1 : 0)), left[i], top[i], i ? 60 : 50, 30);
  // Seats.
  Put(p, Gif(c, 240), 10, 668, 85, 90);
  const int seatX[3] = {7, 350, 693}, labelX[3] = {165, 509, 852};
  for (int s = 0; s < 3; ++s) {
    // Seat avatars are ids 243, 249 and 255.
    Put(p, Gif(c, 243 + 6 * s), seatX[s], 15, 70, 62);
    Label(p, QString::fromUtf8("[新手] 玩家%1").arg(s + 1), labelX[s], 17, QColor(128, 255, 255),
          12);
    Label(p, QString::fromUtf8("%1金币").arg(23500 * (s + 1)), labelX[s], 41, QColor(128, 255, 255),
          12);
    // mid(s, 1) takes one numeral per seat.
    Label(p, QString::fromUtf8("第%1级").arg(QString::fromUtf8("三五七").mid(s, 1)), labelX[s], 65,
          QColor(128, 255, 255), 13);
  }
  Label(p, QString::fromUtf8("[高手] 我自己"), 181, 702, QColor(128, 255, 255), 12);
  Label(p, QString::fromUtf8("58200金币"), 181, 725, QColor(128, 255, 255), 12);
  Label(p, QString::fromUtf8("第十级"), 181, 745, QColor(128, 255, 255), 13);
  // Ticker and chat box.
  p.fillRect(QRectF(312, 696, 281, 13), Qt::black);
  p.fillRect(QRectF(312, 709, 281, 13), Qt::black);
  Label(p, QString::fromUtf8("游戏将在15秒内开始"), 314, 709, QColor(128, 255, 128), 11);
  p.fillRect(QRectF(312, 732, 250, 33), Qt::black);
  // Fans, ready marks, the clock.
  Put(p, Gif(c, 272), 0, 240);
  Put(p, Gif(c, 268), 430, 90);
  Put(p, Gif(c, 270), 860, 240);
  Put(p, Gif(c, 280), 60, 280);
  Put(p, Gif(c, 282), 900, 280);
  Put(p, Lay(c, layout::kMainFormTimeImg), 200, 500, 81, 38);
  Label(p, "9", 252, 502, QColor(0, 255, 0), 24);
  Put(p, Lay(c, layout::kMainFormImgwealth), 4, 517);
  Label(p, "10", 56, 517, QColor(0, 255, 0), 24);
  Put(p, Lay(c, layout::kMainFormImgShuffle), 176, 552);
  // Suit columns: spades 5 to 9, hearts 7 to 8, clubs 7, diamonds empty.
  auto column = [&](int col, int suit, int lo, int hi) {
    for (int rank = hi; rank >= lo; --rank) {
      // Card code is suit times 16 plus rank, with ace (1) as 14 and two (2) as 15: the ace of
      // suit 3 is 62.
      const int code = suit * 16 + (rank == 1 ? 14 : rank == 2 ? 15 : rank);
      // Higher ranks are drawn first and higher up, so each lower card lies 21 pixels further down
      // and over the one before.
      Put(p, Gif(c, code), 260 + col * 135, 200 + (13 - rank) * 21, 63, 84);
    }
  };
  column(0, 3, 5, 9);
  column(1, 2, 6, 8);
  column(2, 1, 7, 7);
  // The other seats' played cards and the own hand.
  Put(p, Gif(c, 2 * 16 + 10), 510, 198, 80, 108);
  const int hand[13][2] = {{3, 14}, {3, 12}, {3, 4}, {2, 13}, {2, 11}, {2, 10}, {2, 5},
                           {1, 15}, {1, 9},  {1, 8}, {0, 13}, {0, 7},  {0, 3}};
  for (int j = 0; j < 13; ++j) {
    // Cards step 19.8 pixels, 0.22 of a 90-pixel card; the sixth card is raised 24 pixels.
    const double x = 300 + j * 0.22 * 90;
    const double y = (j == 5) ? 565 - 24 : 565;
    Put(p, Gif(c, hand[j][0] * 16 + hand[j][1]), x, y, 90, 120);
  }
  // The x value lines up with the twelfth hand card: 300 plus 11 steps of 19.8, plus 9.
  Put(p, Lay(c, layout::kMainFormImgVezrakuang), 300 + 11 * 19.8 + 9, 553, 5, 5);
  Put(p, Gif(c, 178), 478, 500, 60, 40);
  // Ids 3, 8 and 13, each offset 13.5 pixels.
  for (int i = 0; i < 3; ++i) Put(p, Gif(c, 3 + i * 5), 5 + i * 13.5, 562, 63, 84);
  // The banner's last frame where the player shows it.
  const Drawn& banner = c.Gifs().at(tobrin::resources::kBannerYang7);
  // previews.back() is the composed last frame of the animation.
  Put(p, banner.previews.back(), 440, 312, 169, 89);
  Put(p, Lay(c, layout::kMainFormCursor), 498, 520);
  return scene;
}

}  // namespace tobrin::art
