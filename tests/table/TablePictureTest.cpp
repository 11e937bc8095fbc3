// The table as a player sees it, at 1280 x 1024 (scale 1) and 800 x 600 (scale 0.78125): after
// the four profiles and the deal, and a few plays later.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/table/TableKit.h"
#include "window/PanelButtons.h"

namespace tobrin::test {
namespace {

QImage TableSurface(TableClient& tc) {
  tc.h.Settle();
  return tc.f().Pic1.Widget()->grab().toImage();
}

class TablePictureTest : public ::testing::TestWithParam<bool> {
 protected:
  bool Small() const { return GetParam(); }
  QString Suffix() const {
    return Small() ? QStringLiteral("800x600") : QStringLiteral("1280x1024");
  }
};

TEST_P(TablePictureTest, AfterTheDeal) {
  TableClient tc(Small() ? QSize(800, 600) : QSize(1280, 1024));
  tc.SeatFour();
  tc.Deal();
  ExpectLooksLike(TableSurface(tc), "table_deal_" + Suffix());
}

TEST_P(TablePictureTest, AfterAFewPlays) {
  TableClient tc(Small() ? QSize(800, 600) : QSize(1280, 1024));
  tc.SeatFour();
  tc.Deal();
  tc.Deliver({TurnMessage(0, kOwnBit)});
  QTest::mouseClick(tc.f().Pic1.Widget(), Qt::RightButton, Qt::NoModifier, QPoint(150, 420));
  tc.Deliver({TurnMessage(1, kLeftBit, kOwnBit, 7, kSpades),
              TurnMessage(1, kTopBit, kLeftBit, 7, kHearts), TurnMessage(2, kRightBit, kTopBit),
              TurnMessage(1, kOwnBit, kRightBit, 8, kSpades)});
  // The local turn again: 6♥ 8♥ and the club and diamond sevens are not in hand; the markers
  // frame the cards that fit.
  ExpectLooksLike(TableSurface(tc), "table_plays_" + Suffix());
}

// Where the drawn part of an image's picture (its pixels that are not transparent) lands on the
// table surface, and whether the control shows all of it.
struct Drawn {
  QRect onTable;
  bool whole;
};
Drawn DrawnPart(TableClient& tc, const forms::Image& image) {
  const QImage& picture = image.GetPicture().Image();
  QRect ink;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(picture.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
    }
  }
  const QWidget* w = image.Widget();
  QRect shown = ink;
  if (image.Stretch()) {
    const double sx = double(w->width()) / picture.width();
    const double sy = double(w->height()) / picture.height();
    shown = QRectF(ink.left() * sx, ink.top() * sy, ink.width() * sx, ink.height() * sy)
                .toAlignedRect();
  }
  const bool whole = QRect(QPoint(0, 0), w->size()).contains(shown);
  return {shown.translated(w->mapTo(tc.f().Pic1.Widget(), QPoint(0, 0))), whole};
}

// The fans of the other seats and the bank button show their pictures whole, inside the table,
// stretched into their controls or at their own sizes.
TEST_P(TablePictureTest, OurPicturesShowWholeOnTheTable) {
  TableClient tc(Small() ? QSize(800, 600) : QSize(1280, 1024));
  tc.SeatFour();
  const QRect table = tc.f().Pic1.Widget()->rect();
  auto expectWhole = [&](const forms::Image& image, const char* what) {
    ASSERT_FALSE(image.GetPicture().IsNull()) << what;
    const Drawn d = DrawnPart(tc, image);
    EXPECT_TRUE(d.whole) << what << ": the control cuts its picture";
    EXPECT_TRUE(table.contains(d.onTable))
        << what << ": drawn at " << d.onTable.left() << ".." << d.onTable.right() << " x "
        << d.onTable.top() << ".." << d.onTable.bottom();
  };
  auto expectFans = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int i = 0; i < 3; ++i) expectWhole(tc.f().shanImage[i], i == 2 ? "right fan" : "fan");
  };
  expectWhole(tc.f().Bank, "bank button");
  window::Bank_MouseMove(tc.c());
  expectWhole(tc.f().Bank, "bank button, hovered");
  tc.Deal();
  expectFans("after the deal");
  // After a seat's first play the fans show at their own sizes at scale 1; the right seat still
  // holds thirteen cards.
  tc.Deliver({TurnMessage(0, kLeftBit), TurnMessage(1, kTopBit, kLeftBit, 7, kSpades)});
  ASSERT_EQ(tc.t().custom[3].CardCount, 13);
  EXPECT_EQ(tc.f().shanImage[2].Stretch(), Small());
  expectFans("after the left seat's play");
}

INSTANTIATE_TEST_SUITE_P(Screens, TablePictureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Small" : "Large"; });

}  // namespace
}  // namespace tobrin::test
