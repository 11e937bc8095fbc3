// The table as a player sees it, at 1280 x 1024 (scale 1) and 800 x 600 (scale 0.78125): after
// the four profiles and the deal, and a few plays later.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/table/TableKit.h"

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

INSTANTIATE_TEST_SUITE_P(Screens, TablePictureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Small" : "Large"; });

}  // namespace
}  // namespace tobrin::test
