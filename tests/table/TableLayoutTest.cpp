// Where the start-up layout and the new-hand reset put the table's controls, on a large screen
// (scale 1) and on an 800 x 600 one (scale 0.78125).
#include <gtest/gtest.h>

#include <functional>

#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

using table::MainForm;

struct Place {
  const char* what;
  std::function<double(core::Client&)> value;
  double large;
  double small;
};

double Left(forms::Control& c) {
  return c.Left();
}

const Place kPlaces[] = {
    // Seat panels: the second button row 32 lower, the columns 70 apart (54.6875 and 25 when
    // small).
    {"AnNiu(0).Width", [](auto& c) { return c.MainForm().AnNiu[0].Width(); }, 50, 39.0625},
    {"AnNiu(1).Left", [](auto& c) { return c.MainForm().AnNiu[1].Left(); }, 648, 506.25},
    {"AnNiu(2).Left", [](auto& c) { return c.MainForm().AnNiu[2].Left(); }, 718, 560.9375},
    {"AnNiu(4).Left", [](auto& c) { return c.MainForm().AnNiu[4].Left(); }, 858, 670.3125},
    {"AnNiu(5).Top", [](auto& c) { return c.MainForm().AnNiu[5].Top(); }, 731, 571.09375},
    {"AnNiu(8).Left", [](auto& c) { return c.MainForm().AnNiu[8].Left(); }, 858, 670.3125},
    {"Tou(0).Height", [](auto& c) { return c.MainForm().Tou[0].Height(); }, 90, 70.3125},
    {"Tou(2).Left", [](auto& c) { return c.MainForm().Tou[2].Left(); }, 350, 273.4375},
    {"Cash(3).Left", [](auto& c) { return Left(c.MainForm().Cash[3]); }, 852, 665.625},
    {"Level(0).Top", [](auto& c) { return c.MainForm().Level[0].Top(); }, 744, 581.25},
    {"OK(3).Left", [](auto& c) { return c.MainForm().OK[3].Left(); }, 900, 703.125},
    {"Bank.Left", [](auto& c) { return c.MainForm().Bank.Left(); }, 700, 543.75},
    {"Bank.Width", [](auto& c) { return c.MainForm().Bank.Width(); }, 55, 42.96875},
    {"imgLocation.Top", [](auto& c) { return c.MainForm().imgLocation.Top(); }, 654, 510.9375},
    // Board: the clock parked below the table, the action buttons, the columns.
    {"Time_Img.Top", [](auto& c) { return c.MainForm().Time_Img.Top(); }, 778, 607.8125},
    {"Number.Left", [](auto& c) { return Left(c.MainForm().Number); }, 968, 756.25},
    {"Operation(0).Left", [](auto& c) { return c.MainForm().Operation[0].Left(); }, 478, 373.4375},
    {"Operation(2).Left", [](auto& c) { return c.MainForm().Operation[2].Left(); }, 478, 373.4375},
    {"Operation(3).Left", [](auto& c) { return c.MainForm().Operation[3].Left(); }, 1208, 741.5625},
    {"Operation(5).Top", [](auto& c) { return c.MainForm().Operation[5].Top(); }, 579, 452.34375},
    {"Dianpai1(0).Width", [](auto& c) { return c.MainForm().Dianpai1[0].Width(); }, 63, 49.21875},
    {"Dianpai0(12).Top", [](auto& c) { return c.MainForm().Dianpai0[12].Top(); }, 200, 156.25},
    {"Dianpai0(0).Top", [](auto& c) { return c.MainForm().Dianpai0[0].Top(); }, 452, 353.125},
    {"Dianpai3(0).Left", [](auto& c) { return c.MainForm().Dianpai3[0].Left(); }, 665, 519.53125},
    {"Sysmsg(0).Top", [](auto& c) { return c.MainForm().Sysmsg[0].Top(); }, 696, 541.75},
    {"Sysmsg(1).Height", [](auto& c) { return c.MainForm().Sysmsg[1].Height(); }, 13, 12.15625},
    {"Sysmsg(1).Top", [](auto& c) { return c.MainForm().Sysmsg[1].Top(); }, 709, 553.90625},
    {"Label4.Left", [](auto& c) { return Left(c.MainForm().Label4); }, 685, 535.15625},
    {"lbfont(1).Left", [](auto& c) { return Left(c.MainForm().lbfont[1]); }, 424, 321.25},
    {"lbwealth.Left", [](auto& c) { return Left(c.MainForm().lbwealth); }, 56, 51.75},
    {"Imgwealth.Top", [](auto& c) { return c.MainForm().Imgwealth.Top(); }, 517, 403.90625},
    {"Proponeself.Height", [](auto& c) { return c.MainForm().Proponeself.Height(); }, 118,
     99.84375},
    {"WebBrowser1.Left", [](auto& c) { return c.MainForm().WebBrowser1.Left(); }, 938, 733.25},
    // The new-hand reset: anchors and the resting line as 16-bit integers (halves to even).
    {"custom(1).AnchorX", [](auto& c) { return double(c.table.custom[1].AnchorX); }, 240, 188},
    {"custom(2).AnchorX", [](auto& c) { return double(c.table.custom[2].AnchorX); }, 400, 312},
    {"custom(2).AnchorY", [](auto& c) { return double(c.table.custom[2].AnchorY); }, 205, 160},
    {"custom(3).AnchorX", [](auto& c) { return double(c.table.custom[3].AnchorX); }, 650, 508},
    {"g_nHandTop", [](auto& c) { return double(c.table.g_nHandTop); }, 565, 441},
    {"imgVezrakuang(3).Top", [](auto& c) { return c.MainForm().imgVezrakuang[3].Top(); }, 553,
     431.625},
    {"kouPai(2).Left", [](auto& c) { return c.MainForm().kouPai[2].Left(); }, 32, 25},
    {"kouPai(12).Top", [](auto& c) { return c.MainForm().kouPai[12].Top(); }, 562, 439.0625},
    {"shanImage(2).Left", [](auto& c) { return c.MainForm().shanImage[2].Left(); }, 860, 671.875},
    {"cardImage3(0).Left", [](auto& c) { return c.MainForm().cardImage3[0].Left(); }, 940, 734.375},
    {"cardImage2(0).Top", [](auto& c) { return c.MainForm().cardImage2[0].Top(); }, 198, 154.6875},
};

class TableLayoutTest : public ::testing::TestWithParam<bool> {};

TEST_P(TableLayoutTest, PlacesTheControlsAsTheLayoutSays) {
  const bool small = GetParam();
  TableClient tc(small ? QSize(800, 600) : QSize(1280, 1024));
  table::InitTable(tc.c());
  for (const Place& p : kPlaces) {
    EXPECT_DOUBLE_EQ(p.value(tc.c()), small ? p.small : p.large) << p.what;
  }
}

TEST_P(TableLayoutTest, LeavesTheTableEmptyAfterTheReset) {
  const bool small = GetParam();
  TableClient tc(small ? QSize(800, 600) : QSize(1280, 1024));
  tc.SeatFour();
  tc.Deal();
  table::InitTable(tc.c());
  MainForm& f = tc.f();
  for (int i = 0; i <= 12; ++i) {
    EXPECT_FALSE(f.cardImage0[i].Visible());
    EXPECT_TRUE(f.cardImage0[i].Enabled());
    EXPECT_FALSE(f.Dianpai2[i].Visible());
    EXPECT_FALSE(f.kouPai[i].Visible());
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.shanImage[i].Visible());
  EXPECT_FALSE(f.Label3.Visible());
  EXPECT_EQ(f.Label3.Caption(), QStringLiteral("扣牌张数：0"));
  for (int16_t end : tc.t().g_SuitEnds) EXPECT_EQ(end, 7);
  EXPECT_TRUE(tc.t().g_bNoPlayable);
  // The small layout stretches every fan to 0.7 of its place whatever its picture; the large
  // one shows the picture at its own size.
  if (small) {
    EXPECT_DOUBLE_EQ(f.shanImage[1].Width(), 92.96875);
    EXPECT_DOUBLE_EQ(f.shanImage[1].Height(), 109.375);
  } else {
    EXPECT_FALSE(f.shanImage[1].Stretch());
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TableLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Small" : "Large"; });

}  // namespace
}  // namespace tobrin::test
