// The suit columns' rules: the opening, the ends that move out from the sevens, blocked ranks,
// the fallback to a seven and the cover case; and how played cards lie on a column.
#include <gtest/gtest.h>

#include <algorithm>

#include "table/Cards.h"
#include "table/SuitColumns.h"
#include "table/TableProcedures.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

struct Played {
  uint8_t suit;
  int rank;
};

struct ColumnCase {
  const char* name;
  bool opening;
  bool anySeven;
  std::vector<Played> played;  // cards already on the columns, in order
  std::vector<int32_t> hand;   // the local hand, in hand order
  std::vector<int32_t> marked;
  bool raised;  // the single marked card is raised
};

const ColumnCase kCases[] = {
    {"opening with the seven of spades",
     true,
     false,
     {},
     {Card(kSpades, 7), Card(kHearts, 7), Card(kDiamonds, 3)},
     {Card(kSpades, 7)},
     true},
    {"opening with any seven",
     true,
     true,
     {},
     {Card(kSpades, 7), Card(kHearts, 7), Card(kClubs, 9), Card(kDiamonds, 7)},
     {Card(kSpades, 7), Card(kHearts, 7), Card(kDiamonds, 7)},
     false},
    {"spade opening without the seven of spades falls back to the first seven",
     true,
     false,
     {},
     {Card(kHearts, 7), Card(kClubs, 7), Card(kClubs, 5)},
     {Card(kHearts, 7)},
     true},
    {"rows extend down and up from the sevens",
     false,
     false,
     {{kSpades, 7}, {kSpades, 8}, {kSpades, 6}, {kSpades, 9}},
     {Card(kSpades, 10), Card(kSpades, 8), Card(kSpades, 5), Card(kSpades, 4)},
     {Card(kSpades, 10), Card(kSpades, 5)},
     false},
    {"an unopened row takes only its seven",
     false,
     false,
     {{kSpades, 7}},
     {Card(kSpades, 8), Card(kHearts, 8), Card(kHearts, 7), Card(kHearts, 6)},
     {Card(kSpades, 8), Card(kHearts, 7)},
     false},
    {"after the ace and the king nothing more fits",
     false,
     false,
     {{kDiamonds, 7},
      {kDiamonds, 6},
      {kDiamonds, 5},
      {kDiamonds, 4},
      {kDiamonds, 3},
      {kDiamonds, 2},
      {kDiamonds, 1},
      {kClubs, 7},
      {kClubs, 8},
      {kClubs, 9},
      {kClubs, 10},
      {kClubs, 11},
      {kClubs, 12},
      {kClubs, 13}},
     {Card(kHearts, 2), Card(kClubs, 6)},
     {Card(kClubs, 6)},
     true},
    // Ranks outside ace..king never fit, even where an end has moved past the ace or the king.
    {"a rank past the king never fits",
     false,
     false,
     {{kDiamonds, 7},
      {kDiamonds, 8},
      {kDiamonds, 9},
      {kDiamonds, 10},
      {kDiamonds, 11},
      {kDiamonds, 12},
      {kDiamonds, 13}},
     {CardValue(kDiamonds, 14, 100), Card(kHearts, 7)},
     {Card(kHearts, 7)},
     true},
    {"a rank below the ace never fits: a cover",
     false,
     false,
     {{kClubs, 7}, {kClubs, 6}, {kClubs, 5}, {kClubs, 4}, {kClubs, 3}, {kClubs, 2}, {kClubs, 1}},
     {CardValue(kClubs, 0, 101), Card(kHearts, 9)},
     {},
     false},
    {"nothing fits and no seven: a cover",
     false,
     false,
     {{kSpades, 7}, {kHearts, 7}},
     {Card(kSpades, 13), Card(kHearts, 1), Card(kClubs, 3), Card(kDiamonds, 12)},
     {},
     false},
};

class SuitColumnsTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(SuitColumnsTest, MarksThePlayableCards) {
  const ColumnCase& k = GetParam();
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  table::TableState& t = tc.t();
  for (const Played& p : k.played) table::ApplyToColumn(tc.c(), p.suit, p.rank);
  t.g_bOpening = k.opening;
  t.g_bAnySeven = k.anySeven;
  table::SeatState& own = t.custom[0];
  own.CardCount = static_cast<int16_t>(k.hand.size());
  for (size_t j = 0; j < k.hand.size(); ++j) own.Cards[j].Value = k.hand[j];

  // Twice for one turn (a repeated turn message): the same list, not a doubled one.
  table::MarkPlayableCards(tc.c(), {});
  table::MarkPlayableCards(tc.c(), {});

  std::vector<int32_t> marked;
  for (int i = 1; i <= t.g_bytPlayable[0]; ++i) {
    for (int j = 0; j < own.CardCount; ++j) {
      if (own.Cards[j].ImageSlot == t.g_bytPlayable[i]) marked.push_back(own.Cards[j].Value);
    }
  }
  EXPECT_EQ(marked, k.marked);
  EXPECT_EQ(t.g_bNoPlayable, k.marked.empty());
  table::MainForm& f = tc.f();
  int markers = 0;
  for (int i = 0; i <= 7; ++i) markers += f.imgVezrakuang[i].Visible() ? 1 : 0;
  // A single marked card is raised instead of framed.
  EXPECT_EQ(markers, k.marked.size() > 1 ? static_cast<int>(k.marked.size()) : 0);
  int raisedCards = 0;
  for (int j = 0; j < own.CardCount; ++j) {
    raisedCards += f.cardImage0[own.Cards[j].ImageSlot].Top() < t.g_nHandTop ? 1 : 0;
  }
  EXPECT_EQ(raisedCards, k.raised ? 1 : 0);
  if (k.marked.size() > 1) {
    const forms::Image& first = f.cardImage0[t.g_bytPlayable[1]];
    EXPECT_DOUBLE_EQ(f.imgVezrakuang[0].Left(), first.Left() + 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, SuitColumnsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SuitColumnsTest, TheEndsMoveOutFromTheSevens) {
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  std::array<int16_t, 8>& ends = tc.t().g_SuitEnds;
  table::ApplyToColumn(tc.c(), kHearts, 7);
  EXPECT_EQ(ends[2], 6);
  EXPECT_EQ(ends[3], 8);
  table::ApplyToColumn(tc.c(), kHearts, 8);
  table::ApplyToColumn(tc.c(), kHearts, 6);
  EXPECT_EQ(ends[2], 5);
  EXPECT_EQ(ends[3], 9);
  // Any other suit value changes no end and shows nothing.
  const auto before = ends;
  table::ApplyToColumn(tc.c(), 3, 9);
  EXPECT_EQ(ends, before);
  for (int row = 0; row < 4; row += 2) EXPECT_EQ(ends[2 * row], 7);
  // The ends are not compared with the rank: past the ace and the king no rank matches.
  table::ApplyToColumn(tc.c(), kDiamonds, 1);
  table::ApplyToColumn(tc.c(), kDiamonds, 13);
  EXPECT_EQ(ends[6], 0);
  EXPECT_EQ(ends[7], 14);
}

// Higher ranks stand higher up, each card over three quarters of the next: the seven and the
// lower cards lie over the card above them, the higher cards behind the card below.
TEST(SuitColumnsTest, PlayedCardsOverlapTowardsTheSeven) {
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  table::MainForm& f = tc.f();
  for (int rank : {7, 8, 6, 9, 5}) table::ApplyToColumn(tc.c(), kClubs, rank);
  const auto& stack = f.Pic1.Children();
  auto depth = [&](int rank) {
    return std::find(stack.begin(), stack.end(), &f.Dianpai2[rank - 1]) - stack.begin();
  };
  EXPECT_LT(depth(9), depth(8));
  EXPECT_LT(depth(8), depth(7));
  EXPECT_LT(depth(7), depth(6));
  EXPECT_LT(depth(6), depth(5));
  for (int rank : {5, 6, 7, 8, 9}) EXPECT_TRUE(f.Dianpai2[rank - 1].Visible());
  EXPECT_FALSE(f.Dianpai2[3].Visible());
}

}  // namespace
}  // namespace tobrin::test
