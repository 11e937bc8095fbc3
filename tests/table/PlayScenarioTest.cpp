// A hand on the virtual clock against the fake server: the deal, the local turn with its
// gestures and the play message, the time-out play and cover, and the other seats' plays,
// covers and the 扬7 banner.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "core/Tick.h"
#include "platform/app/Timer.h"
#include "table/Cards.h"
#include "table/ChuPai.h"
#include "table/Layout.h"
#include "table/Selection.h"
#include "table/SuitColumns.h"
#include "table/TableForms.h"
#include "table/TableProcedures.h"
#include "tests/support/ServerMessages.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

using table::MainForm;

// Records something every 5 ms of the loop's clock while the loop handles events.
class Sampler {
 public:
  Sampler(app::EventLoop& loop, std::function<void()> sample) : timer_(loop, 5) {
    timer_.OnTimer = std::move(sample);
    timer_.SetEnabled(true);
  }

 private:
  app::Timer timer_;
};

struct Point {
  double left, top;
  bool operator==(const Point&) const = default;
};

void Click(forms::Control& c, Qt::MouseButton button, QPoint at = QPoint(5, 5)) {
  QTest::mouseClick(c.Widget(), button, Qt::NoModifier, at);
}

bool SoundRequested(TableClient& tc, const QString& file) {
  for (const QString& line : tc.SoundLog()) {
    if (line.endsWith(file)) return true;
  }
  return false;
}

// Kings, queens, twos and aces only: once the spades are opened nothing fits.
std::vector<int32_t> NoSevenNorNeighbour() {
  return {Card(kSpades, 13), Card(kSpades, 12), Card(kSpades, 2),    Card(kSpades, 1),
          Card(kHearts, 13), Card(kHearts, 1),  Card(kHearts, 2),    Card(kClubs, 13),
          Card(kClubs, 1),   Card(kClubs, 2),   Card(kDiamonds, 13), Card(kDiamonds, 1),
          Card(kDiamonds, 2)};
}

class PlayScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tc.SeatFour();
    tc.Deal();
  }
  void Turn(const core::GameMessage& m) { tc.Deliver({m}); }
  // The opening turn goes to the local player.
  void OwnOpening(uint8_t seconds = 15) { Turn(TurnMessage(0, kOwnBit, 0, 0, 0, seconds)); }

  TableClient tc;
  MainForm& f = tc.f();
  table::TableState& t = tc.t();
};

TEST_F(PlayScenarioTest, TheDealShowsTheSortedHandAndThirteenBacksPerSeat) {
  EXPECT_TRUE(SoundRequested(tc, "voices/sys010.wav"));
  EXPECT_EQ(t.custom[0].CardCount, 13);
  for (int j = 0; j < 13; ++j) {
    EXPECT_TRUE(f.cardImage0[j].Visible());
    EXPECT_EQ(f.cardImage0[j].Top(), 565);
  }
  EXPECT_TRUE(ShowsFace(tc.c(), f.cardImage0[0], 55));  // 7♠ first
  // Every card of the hand shows the table's own pointer.
  EXPECT_EQ(f.cardImage0[12].MousePointer(), forms::kPointerCustom);
  EXPECT_EQ(f.cardImage0[12].Widget()->cursor().shape(), Qt::BitmapCursor);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(t.custom[seat].CardCount, 13);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(f.shanImage[i].Visible());
    EXPECT_EQ(f.shanImage[i].GetPicture().Bytes(), resources::GifResource(272));
  }
}

TEST_F(PlayScenarioTest, ARightClickOnTheTablePlaysTheMarkedCard) {
  OwnOpening();
  EXPECT_TRUE(f.Operation[0].Visible());
  EXPECT_TRUE(f.Operation[0].Enabled());
  EXPECT_FALSE(f.Operation[2].Visible());
  forms::Image& seven = *tc.ImageOf(Card(kSpades, 7));
  EXPECT_EQ(seven.Top(), 565 - 24);  // the one playable card is raised

  const Point start{seven.Left(), seven.Top()};
  const Point end{f.Dianpai0[6].Left(), f.Dianpai0[6].Top()};
  std::vector<Point> path;
  const int64_t clickedAt = tc.h.loop.NowMs();
  {
    Sampler sampler(tc.h.loop, [&] {
      Point p{seven.Left(), seven.Top()};
      if (seven.Visible() && (path.empty() || !(path.back() == p))) path.push_back(p);
    });
    Click(f.Pic1, Qt::RightButton, QPoint(200, 400));
  }
  // Eleven places, 20 ms apart, while events were handled.
  ASSERT_EQ(path.size(), 11u);
  EXPECT_EQ(path.front(), start);
  EXPECT_EQ(path.back(), end);
  EXPECT_EQ(path[5], (Point{start.left + (end.left - start.left) * 5 / 10,
                            start.top + (end.top - start.top) * 5 / 10}));
  EXPECT_GE(tc.h.loop.NowMs() - clickedAt, 220);

  EXPECT_FALSE(seven.Visible());
  EXPECT_TRUE(f.Dianpai0[6].Visible());
  EXPECT_EQ(t.g_SuitEnds[0], 6);
  EXPECT_EQ(t.g_SuitEnds[1], 8);
  EXPECT_FALSE(t.g_bOpening);
  EXPECT_FALSE(tc.c().tick.g_bMyTurn);
  EXPECT_FALSE(f.Operation[0].Visible());
  EXPECT_FALSE(f.Time_Img.Visible());
  // The hand closes up: twelve cards from (300 + 0.18 W).
  ASSERT_EQ(t.custom[0].CardCount, 12);
  for (int j = 0; j < 12; ++j) {
    forms::Image& card = f.cardImage0[t.custom[0].Cards[j].ImageSlot];
    EXPECT_DOUBLE_EQ(card.Left(), table::Sng(j * 0.22 * 90 + 300 + 0.18 * 90)) << j;
    EXPECT_TRUE(card.Enabled());
    EXPECT_TRUE(card.Visible());
  }
  for (int i = 0; i <= 7; ++i) EXPECT_FALSE(f.imgVezrakuang[i].Visible());

  tc.h.Ticks(2);
  const std::vector<core::GameMessage> plays = tc.Sent(core::CmdPlay, 1);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], table::BuildPlay(kOwnBit, false, IdOf(kSpades, 7)));
  EXPECT_EQ(plays[0][8], 1);
  EXPECT_EQ(plays[0][10], 46);
}

TEST_F(PlayScenarioTest, TwoRaisedCardsShowTheHintAndTheTurnGoesOn) {
  OwnOpening();
  forms::Image& heart = *tc.ImageOf(Card(kHearts, 7));
  Click(heart, Qt::LeftButton);
  EXPECT_EQ(heart.Top(), 541);
  EXPECT_TRUE(SoundRequested(tc, "pk/sys020.wav"));
  Click(f.Operation[0], Qt::LeftButton);

  ASSERT_NE(t.chuPai, nullptr);
  table::ChuPai& hint = table::ChuPaiWindow(tc.c());
  EXPECT_TRUE(hint.Visible());
  EXPECT_EQ(hint.Label2.Caption(), QStringLiteral("不符合规则！"));
  EXPECT_EQ(heart.Top(), 541);
  EXPECT_EQ(tc.ImageOf(Card(kSpades, 7))->Top(), 541);
  EXPECT_TRUE(tc.c().tick.g_vTaskOn[core::TASK_TURN]);
  EXPECT_TRUE(tc.c().tick.g_bMyTurn);
  tc.h.Ticks(4);
  EXPECT_TRUE(tc.Sent(core::CmdPlay).empty());

  // A click on the hint hides it; lowering the heart and a right click on the spade plays it.
  Click(hint.Label1, Qt::LeftButton);
  EXPECT_FALSE(hint.Visible());
  Click(heart, Qt::LeftButton);
  EXPECT_EQ(heart.Top(), 565);
  EXPECT_TRUE(SoundRequested(tc, "pk/sys030.wav"));
  Click(*tc.ImageOf(Card(kSpades, 7)), Qt::RightButton);
  tc.h.Ticks(2);
  ASSERT_EQ(tc.Sent(core::CmdPlay, 1).size(), 1u);
  EXPECT_EQ(tc.Sent(core::CmdPlay)[0][10], IdOf(kSpades, 7));
}

TEST_F(PlayScenarioTest, ThePlayButtonPlaysTheRaisedCard) {
  OwnOpening();
  Click(f.Operation[0], Qt::LeftButton);
  tc.h.Ticks(2);
  const std::vector<core::GameMessage> plays = tc.Sent(core::CmdPlay, 1);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], table::BuildPlay(kOwnBit, false, IdOf(kSpades, 7)));
  EXPECT_FALSE(f.Operation[0].Visible());
  EXPECT_FALSE(f.Operation[0].Enabled());
}

// With nothing playable the cover button covers whichever single card the player raised.
TEST_F(PlayScenarioTest, TheCoverButtonCoversTheRaisedCard) {
  TableClient other;
  other.SeatFour();
  other.Deal(NoSevenNorNeighbour());
  other.Deliver({TurnMessage(0, kLeftBit), TurnMessage(1, kOwnBit, kLeftBit, 7, kSpades)});
  MainForm& g = other.f();
  ASSERT_TRUE(g.Operation[2].Visible());
  Click(*other.ImageOf(Card(kHearts, 13)), Qt::LeftButton);
  Click(g.Operation[2], Qt::LeftButton);
  other.h.Ticks(2);
  const std::vector<core::GameMessage> plays = other.Sent(core::CmdPlay, 1);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], table::BuildPlay(kOwnBit, true, IdOf(kHearts, 13)));
  EXPECT_TRUE(ShowsFace(other.c(), g.kouPai[0], 45));
  EXPECT_FALSE(g.Dianpai1[12].Visible());
}

TEST_F(PlayScenarioTest, GesturesOutsideTheTurnPlayNothing) {
  Turn(TurnMessage(0, kLeftBit));
  forms::Image& heart = *tc.ImageOf(Card(kHearts, 7));
  Click(heart, Qt::LeftButton);  // raising needs no turn
  Click(heart, Qt::RightButton);
  Click(f.Pic1, Qt::RightButton, QPoint(200, 400));
  tc.h.Ticks(4);
  EXPECT_TRUE(tc.Sent(core::CmdPlay).empty());
  EXPECT_EQ(heart.Top(), 541);
  EXPECT_EQ(t.custom[0].CardCount, 13);
}

TEST_F(PlayScenarioTest, TheTimeOutPlaysThePlayableCard) {
  OwnOpening(3);
  // Whatever is raised when the time runs out is lowered first.
  forms::Image& heart = *tc.ImageOf(Card(kHearts, 7));
  Click(heart, Qt::LeftButton);
  tc.h.Advance(4000 + 200);
  tc.h.Ticks(3);
  const std::vector<core::GameMessage> plays = tc.Sent(core::CmdPlay, 1);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], table::BuildPlay(kOwnBit, false, IdOf(kSpades, 7)));
  EXPECT_EQ(heart.Top(), 565);
  EXPECT_TRUE(f.Dianpai0[6].Visible());
  EXPECT_EQ(t.custom[0].CardCount, 12);
}

// No seven and nothing next to the opened spades: the cover button, and at the time-out the
// lowest card (the leftmost ace) goes face up onto the local covered pile.
TEST_F(PlayScenarioTest, TheTimeOutCoversTheLowestCard) {
  TableClient other;
  other.SeatFour();
  other.Deal(NoSevenNorNeighbour());
  other.Deliver({TurnMessage(0, kLeftBit), TurnMessage(1, kOwnBit, kLeftBit, 7, kSpades, 3)});
  MainForm& g = other.f();
  EXPECT_TRUE(other.t().g_bNoPlayable);
  EXPECT_TRUE(g.Operation[2].Visible());
  EXPECT_FALSE(g.Operation[0].Visible());
  other.h.Advance(4200);
  other.h.Ticks(3);
  const std::vector<core::GameMessage> plays = other.Sent(core::CmdPlay, 1);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0], table::BuildPlay(kOwnBit, true, IdOf(kSpades, 1)));
  EXPECT_TRUE(g.kouPai[0].Visible());
  EXPECT_FALSE(g.kouPai[0].Enabled());
  EXPECT_TRUE(ShowsFace(other.c(), g.kouPai[0], 62));
  EXPECT_EQ(other.t().g_nKouPai0, 1);
  EXPECT_TRUE(SoundRequested(other, "pk/sys110.wav"));
  EXPECT_EQ(other.t().g_SuitEnds[0], 6);
  EXPECT_EQ(other.t().g_SuitEnds[1], 8);
  EXPECT_EQ(other.t().custom[0].CardCount, 12);
  EXPECT_EQ(other.ImageOf(Card(kSpades, 1)), nullptr);
}

TEST_F(PlayScenarioTest, AnotherSeatsPlayFliesToItsColumn) {
  forms::Image& spot = f.cardImage1[0];
  std::vector<Point> path;
  {
    Sampler sampler(tc.h.loop, [&] {
      Point p{spot.Left(), spot.Top()};
      if (spot.Visible() && (path.empty() || !(path.back() == p))) path.push_back(p);
    });
    Turn(TurnMessage(3, kLeftBit));
    Turn(TurnMessage(1, kTopBit, kLeftBit, 7, kHearts));
  }
  ASSERT_EQ(path.size(), 11u);
  EXPECT_EQ(path.front(), (Point{80, 348}));
  EXPECT_EQ(path.back(), (Point{395, 326}));
  EXPECT_TRUE(SoundRequested(tc, "pk/sys070.wav"));
  EXPECT_EQ(t.custom[1].CardCount, 12);
  EXPECT_FALSE(spot.Visible());
  EXPECT_EQ((Point{spot.Left(), spot.Top()}), (Point{80, 348}));
  EXPECT_TRUE(f.Dianpai1[6].Visible());
  EXPECT_EQ(t.g_SuitEnds[2], 6);
  EXPECT_EQ(t.g_SuitEnds[3], 8);
  EXPECT_EQ(f.shanImage[0].GetPicture().Bytes(), resources::GifResource(271));
  EXPECT_FALSE(t.g_bOpening);

  // The right-hand seat's spot goes back to the left of its fan after its first play.
  Turn(TurnMessage(1, kOwnBit, kRightBit, 8, kHearts));
  EXPECT_EQ(f.cardImage3[0].Left(), 860 - 80);
  EXPECT_TRUE(f.Dianpai1[7].Visible());
  EXPECT_EQ(t.g_SuitEnds[3], 9);
}

TEST_F(PlayScenarioTest, ACoverRaisesThatSeatsCounter) {
  const int soundsBefore = tc.SoundLog().size();
  Turn(TurnMessage(2, kRightBit, kTopBit));
  EXPECT_EQ(f.Label3.Caption(), QStringLiteral("扣牌张数：1"));
  Turn(TurnMessage(2, kRightBit, kTopBit));
  EXPECT_EQ(f.Label3.Caption(), QStringLiteral("扣牌张数：2"));
  EXPECT_TRUE(f.Label3.Visible());
  EXPECT_EQ(t.custom[2].CardCount, 11);
  EXPECT_EQ(f.shanImage[1].GetPicture().Bytes(), resources::GifResource(270));
  EXPECT_EQ(f.Label2.Caption(), QStringLiteral("扣牌张数：0"));
  for (int16_t end : t.g_SuitEnds) EXPECT_EQ(end, 7);
  EXPECT_EQ(tc.SoundLog().size(), soundsBefore);
}

TEST_F(PlayScenarioTest, The扬7BannerShowsForThreeSeconds) {
  OwnOpening();
  Click(f.Pic1, Qt::RightButton, QPoint(200, 400));
  int64_t shownFrom = -1;
  int64_t shownUntil = -1;
  int frames = 0;
  {
    Sampler sampler(tc.h.loop, [&] {
      if (!f.GIFplayer.Visible()) return;
      if (shownFrom < 0) shownFrom = tc.h.loop.NowMs();
      frames = std::max(frames, static_cast<int>(f.GIFplayer->FrameCount()));
      shownUntil = tc.h.loop.NowMs();
    });
    // The server echoes the local play with the banner.
    Turn(TurnMessage(1, kLeftBit, kOwnBit, 7, kSpades, 15, true));
  }
  ASSERT_GE(shownFrom, 0);
  EXPECT_GE(shownUntil - shownFrom, 2990);
  EXPECT_FALSE(f.GIFplayer.Visible());
  EXPECT_TRUE(t.g_bYang7);
  EXPECT_EQ(frames, 8);  // the banner, resource 520
  // The echo moves nothing: the seven stands on its column once, the others keep 13 cards.
  EXPECT_EQ(t.custom[0].CardCount, 12);
  EXPECT_EQ(t.custom[1].CardCount, 13);
}

TEST_F(PlayScenarioTest, TheFlightsThatEmptyTheHandsHandleNoEvents) {
  Turn(TurnMessage(0, kLeftBit));
  t.custom[1].CardCount = 1;
  t.custom[2].CardCount = 0;
  t.custom[3].CardCount = 0;
  int samplesInFlight = 0;
  {
    Sampler sampler(tc.h.loop, [&] { samplesInFlight += f.cardImage1[0].Visible() ? 1 : 0; });
    Turn(TurnMessage(10, kOwnBit, kLeftBit, 7, kSpades));
  }
  EXPECT_EQ(samplesInFlight, 0);
  EXPECT_TRUE(f.Dianpai0[6].Visible());
  EXPECT_FALSE(f.shanImage[0].Visible());
}

// Ranks the server may send outside ace..king: a spade above the king and a club below the ace,
// with the spades played up to the king and the clubs down to the ace, so that both ends have
// moved past the ranks of real cards.
struct OddRankCase {
  const char* name;
  bool heartSeven;  // the hand holds 7♥ (else 10♥, and nothing fits)
  bool byClick;     // the player raises the odd card and plays it, else the time runs out
  int oddRank;      // the odd card raised by the click: 14 (♠) or 0 (♣)
  int sentId;       // the identifier the play sends, 0 when nothing is sent
  bool hint;        // ChuPai refuses the choice
};

class OddRankCards : public ::testing::TestWithParam<OddRankCase> {};

TEST_P(OddRankCards, AreNeverPlayedNorCovered) {
  const OddRankCase& k = GetParam();
  const int32_t aboveKing = CardValue(kSpades, 14, 100);
  const int32_t belowAce = CardValue(kClubs, 0, 101);
  TableClient tc;
  tc.SeatFour();
  tc.Deal({aboveKing, belowAce, Card(kHearts, k.heartSeven ? 7 : 10), Card(kHearts, 13),
           Card(kHearts, 12), Card(kHearts, 2), Card(kHearts, 1), Card(kDiamonds, 13),
           Card(kDiamonds, 12), Card(kDiamonds, 11), Card(kDiamonds, 2), Card(kDiamonds, 1),
           Card(kHearts, 11)});
  table::TableState& t = tc.t();
  // The deal keeps them, sorted into their suits, and shows the whole hand.
  ASSERT_EQ(t.custom[0].CardCount, 13);
  EXPECT_EQ(t.custom[0].Cards[0].Value, aboveKing);
  EXPECT_EQ(t.custom[0].Cards[7].Value, belowAce);
  EXPECT_EQ(tc.f().WindowState(), forms::kStateNormal);
  for (int j = 0; j < 13; ++j) EXPECT_TRUE(tc.f().cardImage0[j].Visible()) << j;

  tc.Deliver({TurnMessage(0, kLeftBit)});
  for (int rank = 7; rank <= 12; ++rank) table::ApplyToColumn(tc.c(), kSpades, rank);
  for (int rank = 7; rank >= 1; --rank) table::ApplyToColumn(tc.c(), kClubs, rank);
  tc.Deliver({TurnMessage(1, kOwnBit, kLeftBit, 13, kSpades, 3)});
  ASSERT_EQ(t.g_SuitEnds[1], 14);
  ASSERT_EQ(t.g_SuitEnds[4], 0);
  EXPECT_EQ(t.g_bytPlayable[0], k.heartSeven ? 1 : 0) << k.name;
  EXPECT_EQ(t.g_bNoPlayable, !k.heartSeven) << k.name;

  if (k.byClick) {
    forms::Image& odd = *tc.ImageOf(k.oddRank == 14 ? aboveKing : belowAce);
    // A single marked card stands raised: lowered first, so that only the odd card is raised.
    forms::Image* seven = tc.ImageOf(Card(kHearts, 7));
    if (seven != nullptr && seven->Top() < t.g_nHandTop) Click(*seven, Qt::LeftButton);
    Click(odd, Qt::LeftButton);
    Click(tc.f().Pic1, Qt::RightButton, QPoint(200, 400));
    EXPECT_LT(odd.Top(), t.g_nHandTop) << "the refused card stays raised";
  } else {
    tc.h.Advance(4200);
  }
  tc.h.Ticks(3);
  ASSERT_FALSE(tc.h.app.Ended()) << k.name;
  EXPECT_EQ(t.chuPai != nullptr && table::ChuPaiWindow(tc.c()).Visible(), k.hint) << k.name;
  const std::vector<core::GameMessage> plays = tc.Sent(core::CmdPlay, k.sentId != 0 ? 1 : 0);
  if (k.sentId == 0) {
    EXPECT_TRUE(plays.empty()) << k.name;
    EXPECT_EQ(t.custom[0].CardCount, 13) << k.name;
  } else {
    ASSERT_EQ(plays.size(), 1u) << k.name;
    EXPECT_EQ(plays[0][10], k.sentId) << k.name;
    EXPECT_EQ(plays[0][8], k.heartSeven ? 1 : 2) << k.name;
    EXPECT_NE(tc.ImageOf(aboveKing), nullptr) << k.name;
    EXPECT_NE(tc.ImageOf(belowAce), nullptr) << k.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hand, OddRankCards,
    ::testing::Values(OddRankCase{"the time-out plays the seven", true, false, 0, IdOf(kHearts, 7),
                                  false},
                      OddRankCase{"the time-out covers the lowest real card", false, false, 0,
                                  IdOf(kHearts, 1), false},
                      OddRankCase{"a click on the card above the king", true, true, 14, 0, true},
                      OddRankCase{"a click on the card below the ace", true, true, 0, 0, true},
                      OddRankCase{"covering the card above the king", false, true, 14, 0, true},
                      OddRankCase{"covering the card below the ace", false, true, 0, 0, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A deal whose second card carries an identifier of 128 or more stops at that card: the first
// card is kept, without an image, and nothing is laid out. Such a card is never marked, raised,
// played nor covered: the opening turn offers the cover button and its time-out covers nothing.
class CutDeal : public ::testing::TestWithParam<int> {};

TEST_P(CutDeal, KeepsACardThatIsNeverPlayedNorCovered) {
  const int32_t first = Card(GetParam() == 7 ? kSpades : kHearts, GetParam());
  TableClient tc;
  tc.SeatFour();
  std::vector<int32_t> cards = SampleHand();
  cards[0] = first;
  core::GameMessage deal = DealMessage(kOwnBit, cards);
  deal[23] = 0x82;
  tc.Deliver({deal});
  table::TableState& t = tc.t();
  ASSERT_EQ(t.custom[0].CardCount, 1);
  ASSERT_EQ(t.custom[0].Cards[0].Value, first);
  ASSERT_EQ(tc.ImageOf(first), nullptr) << "the kept card has no image";

  tc.Deliver({TurnMessage(0, kOwnBit, 0, 0, 0, 3)});
  EXPECT_EQ(t.g_bytPlayable[0], 0);
  EXPECT_TRUE(t.g_bNoPlayable);
  EXPECT_TRUE(tc.f().Operation[2].Visible());
  tc.h.Advance(4200);
  tc.h.Ticks(3);
  ASSERT_FALSE(tc.h.app.Ended());
  for (const auto& box : tc.h.boxes.shown) ADD_FAILURE() << box.text.toStdString();
  EXPECT_FALSE(tc.c().tick.g_bMyTurn);
  EXPECT_FALSE(tc.c().tick.g_vTaskOn[core::TASK_TURN]);
  EXPECT_FALSE(tc.f().Time_Img.Visible());
  EXPECT_FALSE(tc.f().Operation[2].Visible());
  EXPECT_TRUE(tc.Sent(core::CmdPlay).empty());
  EXPECT_EQ(t.custom[0].CardCount, 1);
  EXPECT_EQ(t.g_nKouPai0, 0);

  // The client goes on: when a neighbour leaves, its keep-alives follow.
  const size_t keptAlive = tc.Sent(core::CmdKeepAlive).size();
  tc.Deliver({PlayerLeft("bot01")});
  tc.h.Advance(5100);
  EXPECT_GT(tc.Sent(core::CmdKeepAlive, keptAlive + 1).size(), keptAlive);
  EXPECT_FALSE(tc.h.app.Ended());
}

// The nine of hearts fits nowhere at the opening; the seven of spades would be marked.
INSTANTIATE_TEST_SUITE_P(FirstCard, CutDeal, ::testing::Values(9, 7),
                         [](const auto& info) { return "rank" + std::to_string(info.param); });

}  // namespace
}  // namespace tobrin::test
