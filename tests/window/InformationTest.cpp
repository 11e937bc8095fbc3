// The seat information card: filled from the seat's profile, placed beside the seat at both
// scales, kept while the mouse moves from seat to seat, hidden by the table and the bars.
#include "tests/window/WindowKit.h"
#include "window/Information.h"

namespace tobrin::test {
namespace {

// The card is held by pointer in the client's window state. It is null until a hover creates it,
// and null again after the table's boss key unloads it.
window::Information* Card(core::Client& c) {
  return c.window.information;
}

// The pointer is checked first, so the check is false when the card was never made or has been
// unloaded.
bool CardShows(core::Client& c) {
  return Card(c) != nullptr && Card(c)->Loaded() && Card(c)->Visible();
}

// Reads the nine value labels in order: nickname, sex, location, points, credit, logins,
// disconnects, wins and losses, as the first test's expected list shows.
QStringList Values(core::Client& c) {
  QStringList out;
  for (int i = 0; i < 9; ++i) out << Card(c)->Inf[i].Caption();
  return out;
}

TEST(InformationTest, TheCardShowsTheProfileOfTheSeatUnderTheMouse) {
  WindowClient wc(QSize(1280, 1024), false);
  Profile p;
  p.receiverSeat = kOwnBit;
  p.seat = kLeftBit;
  p.nickname = QStringLiteral("左邻");
  p.sex = 0;
  p.location = QStringLiteral("上海");
  p.points = 1234567;
  p.credit = 80;
  p.logins = 12;
  p.disconnects = 3;
  p.wins = 7;
  p.losses = 5;
  // The profile arrives for the left seat, so hovering Tou[1] shows its card; sex byte 0 reads as
  // 女.
  wc.Deliver({UserInfo(p)});
  wc.Hover(wc.f().Tou[1]);
  ASSERT_TRUE(CardShows(wc.c()));
  EXPECT_EQ(Values(wc.c()),
            (QStringList{"左邻", "女", "上海", "1234567", "80", "12", "3", "7", "5"}));
  window::Information& card = *Card(wc.c());
  EXPECT_EQ(card.Label2.Caption(), QStringLiteral("性    别"));
  EXPECT_EQ(card.Label3.Caption(), QStringLiteral("所 在 地"));
  EXPECT_EQ(card.Inf[0].FontSize(), 12);
  // Rows start at 600 twips and are 480 apart, so Inf[8] sits at 600 + 8 × 480 = 4440.
  EXPECT_EQ(card.Inf[8].Top(), 600 + 480 * 8);
  EXPECT_EQ(card.Alpha(), 200);

  // Any other sex byte is a man; the sheet is refilled only once it was hidden.
  p.sex = 7;
  p.nickname = QStringLiteral("左邻二");
  wc.Deliver({UserInfo(p)});
  // Nid[1] belongs to the same seat, so while the card still shows it keeps the old nickname. Only
  // after imgDinglan hides the card does a hover on Cash[1] refill it with 左邻二 and 男.
  wc.Hover(wc.f().Nid[1]);
  EXPECT_EQ(card.Inf[0].Caption(), QStringLiteral("左邻"));
  wc.Hover(wc.f().imgDinglan);
  EXPECT_FALSE(CardShows(wc.c()));
  wc.Hover(wc.f().Cash[1]);
  EXPECT_EQ(card.Inf[0].Caption(), QStringLiteral("左邻二"));
  EXPECT_EQ(card.Inf[1].Caption(), QStringLiteral("男"));
}

TEST(InformationTest, AnEmptySeatShowsNothing) {
  WindowClient wc(QSize(1280, 1024), false);
  // No profile was delivered for the top seat, so hovering it makes no card.
  wc.Hover(wc.f().Tou[2]);
  EXPECT_FALSE(CardShows(wc.c()));
}

TEST(InformationTest, TheFirstSeatsCardStaysUntilTheTableIsCrossed) {
  WindowClient wc;
  table::MainForm& f = wc.f();
  // Moving from the left seat to the top seat's Nid keeps the left seat's card. Crossing Pic1
  // hides it, and the next hover over Level[2] shows the top seat's card.
  wc.Hover(f.Tou[1]);
  wc.Hover(f.Nid[2]);
  EXPECT_EQ(Card(wc.c())->Inf[0].Caption(), QStringLiteral("左邻"));
  wc.Hover(f.Pic1, QPoint(500, 300));
  EXPECT_FALSE(CardShows(wc.c()));
  wc.Hover(f.Level[2]);
  EXPECT_EQ(Card(wc.c())->Inf[0].Caption(), QStringLiteral("对家"));
  wc.Hover(f.imgDilan);
  EXPECT_FALSE(CardShows(wc.c()));
}

TEST(InformationTest, TheCardStandsBesideItsSeat) {
  WindowClient wc;
  table::MainForm& f = wc.f();
  f.Move(1500, 600);
  // pl and pt are the table picture's place on the screen: its offset inside the window plus the
  // window's position.
  const double pl = f.Pic1.Left() + f.Left();
  const double pt = f.Pic1.Top() + f.Top();
  struct Seat {
    int index;
    double left, top;
  };
  // The window is 15600 twips wide: the seats' cards start at 0, 5200 and 10400 twips.
  for (const Seat& s :
       {Seat{0, pl, pt + 0.42 * f.Height()}, Seat{1, pl, pt + 0.11 * f.Height()},
        Seat{2, pl + 5200, pt + 0.11 * f.Height()}, Seat{3, pl + 10400, pt + 0.11 * f.Height()}}) {
    SCOPED_TRACE(s.index);
    wc.Hover(f.Tou[s.index]);
    ASSERT_TRUE(CardShows(wc.c()));
    EXPECT_DOUBLE_EQ(Card(wc.c())->Left(), s.left);
    EXPECT_DOUBLE_EQ(Card(wc.c())->Top(), s.top);
    wc.Hover(f.imgDinglan);
  }
}

TEST(InformationTest, TheOwnCardInTheSmallLayoutStandsAtThreeTenthsOfTheHeight) {
  WindowClient wc(QSize(800, 600));
  table::MainForm& f = wc.f();
  // The window's top of 300 twips does not appear in the expected top, which is 0.3 of the window
  // height alone.
  f.Move(0, 300);
  wc.Hover(f.Tou[0]);
  ASSERT_TRUE(CardShows(wc.c()));
  EXPECT_DOUBLE_EQ(Card(wc.c())->Top(), 0.3 * f.Height());
}

TEST(InformationTest, TheTableBossKeyUnloadsTheCardAndTheNextHoverMakesItAgain) {
  WindowClient wc;
  wc.Hover(wc.f().Tou[3]);
  ASSERT_TRUE(CardShows(wc.c()));
  wc.Key(wc.f().Pic1, Qt::Key_F1);
  EXPECT_EQ(Card(wc.c()), nullptr);
  // The window is set back to normal before the next hover, which builds a new card with the right
  // seat's name and the 12-point font.
  wc.f().SetWindowState(forms::kStateNormal);
  wc.Hover(wc.f().Tou[3]);
  ASSERT_TRUE(CardShows(wc.c()));
  EXPECT_EQ(Card(wc.c())->Inf[0].Caption(), QStringLiteral("右舍"));
  EXPECT_EQ(Card(wc.c())->Inf[0].FontSize(), 12);
}

}  // namespace
}  // namespace tobrin::test
