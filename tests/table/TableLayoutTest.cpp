// Where the start-up layout and the new-hand reset put the table's controls, on a large screen
// (scale 1) and on an 800 x 600 one (scale 0.78125).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

using table::MainForm;

// One value the layout sets, read from the client through a lambda, with its expected value on the
// 1280 x 1024 screen and on the 800 x 600 one.
struct Place {
  const char* what;
  std::function<double(core::Client&)> value;
  double large;
  double small;
};

// Reads Left through a forms::Control reference; the lambdas below use it for Cash, Number,
// Label4, lbfont and lbwealth.
double Left(forms::Control& c) {
  return c.Left();
}

// Most small values are the large ones times 0.78125, e.g. 50 gives 39.0625 and 648 gives 506.25,
// but not all. Operation(3).Left is 1208 against 741.5625, and lbwealth.Left is 56 against 51.75,
// so each entry pins its own rule and a small value cannot be checked by scaling the large one.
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

// The parameter is true for the 800 x 600 screen and false for 1280 x 1024.
class TableLayoutTest : public ::testing::TestWithParam<bool> {};

// InitTable runs again after the start-up layout, so the values checked are those the new-hand
// reset leaves. The anchors and g_nHandTop are whole numbers: 240 × 0.78125 = 187.5 becomes 188,
// and 400 × 0.78125 = 312.5 becomes 312, each half going to the even neighbour.
TEST_P(TableLayoutTest, PlacesTheControlsAsTheLayoutSays) {
  const bool small = GetParam();
  // The screen size goes to the constructor, which sets the screen override before the client
  // starts, so the layout already sees it.
  TableClient tc(small ? QSize(800, 600) : QSize(1280, 1024));
  table::InitTable(tc.c());
  // Every place is checked even after one fails, since EXPECT_ continues, and the streamed name
  // tells which place differs.
  for (const Place& p : kPlaces) {
    EXPECT_DOUBLE_EQ(p.value(tc.c()), small ? p.small : p.large) << p.what;
  }
}

// Seating and dealing first puts profiles and cards on the table, so the reset has something to
// clear.
TEST_P(TableLayoutTest, LeavesTheTableEmptyAfterTheReset) {
  const bool small = GetParam();
  TableClient tc(small ? QSize(800, 600) : QSize(1280, 1024));
  tc.SeatFour();
  tc.Deal();
  table::InitTable(tc.c());
  MainForm& f = tc.f();
  // Indices 0 to 12 cover the 13 cards of a hand. A hidden hand card is expected to stay enabled.
  for (int i = 0; i <= 12; ++i) {
    EXPECT_FALSE(f.cardImage0[i].Visible());
    EXPECT_TRUE(f.cardImage0[i].Enabled());
    EXPECT_FALSE(f.Dianpai2[i].Visible());
    EXPECT_FALSE(f.kouPai[i].Visible());
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.shanImage[i].Visible());
  EXPECT_FALSE(f.Label3.Visible());
  // The caption is reset to the zero count, not only hidden.
  EXPECT_EQ(f.Label3.Caption(), QStringLiteral("扣牌张数：0"));
  // Every end returns to 7, the rank each column starts from, and g_bNoPlayable is set again.
  for (int16_t end : tc.t().g_SuitEnds) EXPECT_EQ(end, 7);
  EXPECT_TRUE(tc.t().g_bNoPlayable);
  // The small layout stretches every fan to 0.7 of its place whatever its picture; the large
  // one shows the picture at its own size.
  if (small) {
    // 92.96875 and 109.375 are 119 and 140 times 0.78125.
    EXPECT_DOUBLE_EQ(f.shanImage[1].Width(), 92.96875);
    EXPECT_DOUBLE_EQ(f.shanImage[1].Height(), 109.375);
  } else {
    EXPECT_FALSE(f.shanImage[1].Stretch());
  }
}

// The rectangle (Left, Top, Width, Height) the board layout gives each control it places, at
// both scales; NaN where the layout leaves a value alone (or, for the clock's digits on the small
// layout, sets one of no consequence).
struct Rect {
  // Left, Top, Width and Height in that order, matching the brace lists in kBoard.
  double left, top, width, height;
};
// A NaN marks a value that is not checked. NaN never compares equal, so ExpectValue has to skip it
// rather than compare it.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// A board control with its expected rectangle at each scale. The lambda returns the control by
// reference, so its current values are read.
struct Placed {
  const char* what;
  std::function<forms::Control&(MainForm&)> control;
  Rect large;
  Rect small;
};

// clang-format off
const Placed kBoard[] = {
    {"Time_Img", [](MainForm& f) -> forms::Control& { return f.Time_Img; }, {920, 778, 81, 38}, {718.75, 607.8125, 63.28125, 29.6875}},
    {"Number", [](MainForm& f) -> forms::Control& { return f.Number; }, {968, 783, 24, 24}, {kAny, 611.71875, 18.75, 18.75}},
    {"Operation(0)", [](MainForm& f) -> forms::Control& { return f.Operation[0]; }, {478, 500, 60, 40}, {373.4375, 390.625, 46.875, 31.25}},
    {"Operation(1)", [](MainForm& f) -> forms::Control& { return f.Operation[1]; }, {478, 500, 60, 40}, {373.4375, 390.625, 46.875, 31.25}},
    {"Operation(2)", [](MainForm& f) -> forms::Control& { return f.Operation[2]; }, {478, 500, 60, 40}, {373.4375, 390.625, 46.875, 31.25}},
    {"Operation(3)", [](MainForm& f) -> forms::Control& { return f.Operation[3]; }, {1208, 629, 62, 25}, {741.5625, 491.40625, 48.4375, 19.53125}},
    {"Operation(4)", [](MainForm& f) -> forms::Control& { return f.Operation[4]; }, {1208, 604, 62, 25}, {741.5625, 471.875, 48.4375, 19.53125}},
    {"Operation(5)", [](MainForm& f) -> forms::Control& { return f.Operation[5]; }, {1208, 579, 62, 25}, {741.5625, 452.34375, 48.4375, 19.53125}},
    {"cardImage0(12)", [](MainForm& f) -> forms::Control& { return f.cardImage0[12]; }, {kAny, kAny, 90, 120}, {kAny, kAny, 70.3125, 93.75}},
    {"cardImage1(0)", [](MainForm& f) -> forms::Control& { return f.cardImage1[0]; }, {kAny, kAny, 80, 108}, {kAny, kAny, 62.5, 84.375}},
    {"cardImage2(7)", [](MainForm& f) -> forms::Control& { return f.cardImage2[7]; }, {kAny, kAny, 80, 108}, {kAny, kAny, 62.5, 84.375}},
    {"cardImage3(12)", [](MainForm& f) -> forms::Control& { return f.cardImage3[12]; }, {kAny, kAny, 80, 108}, {kAny, kAny, 62.5, 84.375}},
    // The bottom bar: ticker, chat-log button, chat box, web panel.
    {"Sysmsg(0)", [](MainForm& f) -> forms::Control& { return f.Sysmsg[0]; }, {312, 696, 281, 13}, {243.75, 541.75, 219.53125, 12.15625}},
    {"Sysmsg(1)", [](MainForm& f) -> forms::Control& { return f.Sysmsg[1]; }, {312, 709, 281, 13}, {243.75, 553.90625, 219.53125, 12.15625}},
    {"Lbchat", [](MainForm& f) -> forms::Control& { return f.Lbchat; }, {594, 695, 25, 33}, {464.0625, 542.96875, 19.53125, 25.78125}},
    {"Chat", [](MainForm& f) -> forms::Control& { return f.Chat; }, {312, 732, 250, 33}, {243.75, 571.875, 195.3125, 25.78125}},
    {"Bird", [](MainForm& f) -> forms::Control& { return f.Bird; }, {936, 680, 82, 80}, {731.25, 531.25, 64.0625, 62.5}},
    {"WebBrowser1", [](MainForm& f) -> forms::Control& { return f.WebBrowser1; }, {938, 682, 82, 80}, {733.25, 533.25, 64.0625, 62.5}},
    // Suit columns: spades, hearts, clubs, diamonds from the left; the king on top.
    {"Dianpai0(12)", [](MainForm& f) -> forms::Control& { return f.Dianpai0[12]; }, {260, 200, 63, 84}, {203.125, 156.25, 49.21875, 65.625}},
    {"Dianpai1(6)", [](MainForm& f) -> forms::Control& { return f.Dianpai1[6]; }, {395, 326, 63, 84}, {308.59375, 254.6875, 49.21875, 65.625}},
    {"Dianpai2(11)", [](MainForm& f) -> forms::Control& { return f.Dianpai2[11]; }, {530, 221, 63, 84}, {414.0625, 172.65625, 49.21875, 65.625}},
    {"Dianpai3(0)", [](MainForm& f) -> forms::Control& { return f.Dianpai3[0]; }, {665, 452, 63, 84}, {519.53125, 353.125, 49.21875, 65.625}},
    // Counters, rule labels, wealth display, the own-items frame.
    {"Label2", [](MainForm& f) -> forms::Control& { return f.Label2; }, {0, 130, kAny, kAny}, {0, 101.5625, kAny, kAny}},
    {"Label3", [](MainForm& f) -> forms::Control& { return f.Label3; }, {285, 130, kAny, kAny}, {222.65625, 101.5625, kAny, kAny}},
    {"Label4", [](MainForm& f) -> forms::Control& { return f.Label4; }, {685, 130, kAny, kAny}, {535.15625, 101.5625, kAny, kAny}},
    {"lbfont(0)", [](MainForm& f) -> forms::Control& { return f.lbfont[0]; }, {424, 280, kAny, kAny}, {321.25, 218.75, kAny, kAny}},
    {"lbfont(2)", [](MainForm& f) -> forms::Control& { return f.lbfont[2]; }, {424, 344, kAny, kAny}, {321.25, 268.75, kAny, kAny}},
    {"Imgwealth", [](MainForm& f) -> forms::Control& { return f.Imgwealth; }, {4, 517, kAny, kAny}, {3.125, 403.90625, kAny, kAny}},
    {"lbwealth", [](MainForm& f) -> forms::Control& { return f.lbwealth; }, {56, 517, kAny, kAny}, {51.75, 403.90625, kAny, kAny}},
    {"Proponeself", [](MainForm& f) -> forms::Control& { return f.Proponeself; }, {0, 658, 100, 118}, {-2.1875, 511.875, 81.40625, 99.84375}},
};
// clang-format on

void ExpectValue(double actual, double expected, const char* what, const char* field) {
  // NaN is detected with isnan, because NaN == NaN is false.
  if (!std::isnan(expected)) {
    EXPECT_DOUBLE_EQ(actual, expected) << what << "." << field;
  }
}

// There is no InitTable call here, so the values come from the layout applied while the
// TableClient constructor starts the client and logs in.
TEST_P(TableLayoutTest, BoardLayoutPlacesEveryControlOfItsSteps) {
  const bool small = GetParam();
  TableClient tc(small ? QSize(800, 600) : QSize(1280, 1024));
  for (const Placed& p : kBoard) {
    forms::Control& c = p.control(tc.f());
    // Each Placed entry supplies both scales; the parameter alone picks which rectangle is
    // compared.
    const Rect& r = small ? p.small : p.large;
    ExpectValue(c.Left(), r.left, p.what, "Left");
    ExpectValue(c.Top(), r.top, p.what, "Top");
    ExpectValue(c.Width(), r.width, p.what, "Width");
    ExpectValue(c.Height(), r.height, p.what, "Height");
  }
}

// The two instances are named Large and Small instead of index numbers, so a failure names its
// screen.
INSTANTIATE_TEST_SUITE_P(Scales, TableLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Small" : "Large"; });

}  // namespace
}  // namespace tobrin::test
