// Card values and faces, the hand sort, the lowest card, and the card picture loader's refusal
// of codes that name no card.
#include <gtest/gtest.h>

#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

// Each row pairs a suit and rank with its expected face code; the checks also require suit, rank
// and id to come back unchanged from the value.
TEST(CardsTest, FaceCodesFollowSuitIndexAndRankCode) {
  struct {
    uint8_t suit;
    int rank;
    int16_t code;
  } cases[] = {{kDiamonds, 13, 13}, {kSpades, 7, 55}, {kSpades, 1, 62},
               {kHearts, 2, 47},    {kClubs, 3, 19},  {kDiamonds, 1, 14}};
  for (const auto& k : cases) {
    // Every value is built with card id 127, so the round trip shows the id sits alongside suit
    // and rank without disturbing them.
    const int32_t value = CardValue(k.suit, k.rank, 127);
    EXPECT_EQ(table::FaceCode(value), k.code) << int(k.suit) << "/" << k.rank;
    EXPECT_EQ(table::CardSuit(value), k.suit);
    EXPECT_EQ(table::CardRank(value), k.rank);
    EXPECT_EQ(table::CardId(value), 127);
  }
}

// Fills the local seat's slots with these cards in this order, image j for slot j.
void Hold(core::Client& c, const std::vector<int32_t>& cards) {
  // Slot 0 of custom is the local seat. Only Value, ImageSlot and CardCount are written, and slots
  // beyond the count keep whatever they held.
  table::SeatState& own = c.table.custom[0];
  own.CardCount = static_cast<int16_t>(cards.size());
  for (size_t j = 0; j < cards.size(); ++j) {
    own.Cards[j].Value = cards[j];
    own.Cards[j].ImageSlot = static_cast<int16_t>(j);
  }
}

std::vector<int32_t> HeldValues(core::Client& c) {
  std::vector<int32_t> out;
  const table::SeatState& own = c.table.custom[0];
  // Reads only the first CardCount slots, so leftovers from a longer earlier hand do not show.
  for (int j = 0; j < own.CardCount; ++j) out.push_back(own.Cards[j].Value);
  return out;
}

TEST(CardsTest, SortsSpadesHeartsClubsDiamondsEachFromKingDownToAce) {
  TableClient tc;
  struct {
    std::vector<int32_t> hand;
    std::vector<int32_t> sorted;
  } cases[] = {
      {{Card(kDiamonds, 3), Card(kSpades, 1), Card(kSpades, 13), Card(kHearts, 7), Card(kClubs, 2)},
       {Card(kSpades, 13), Card(kSpades, 1), Card(kHearts, 7), Card(kClubs, 2),
        Card(kDiamonds, 3)}},
      {{Card(kSpades, 2), Card(kSpades, 1), Card(kSpades, 3)},
       {Card(kSpades, 3), Card(kSpades, 2), Card(kSpades, 1)}},
  };
  // The rows share one client; Hold resets the count each time, so an earlier hand cannot leak
  // into a later row.
  for (const auto& k : cases) {
    Hold(tc.c(), k.hand);
    // In the first row the ace sorts after the king within spades (S13, then S1), and the suits
    // follow spades, hearts, clubs, diamonds.
    table::SortAndShowHand(tc.c(), 0, static_cast<int16_t>(k.hand.size()));
    EXPECT_EQ(HeldValues(tc.c()), k.sorted);
  }
}

TEST(CardsTest, SortingTheLocalHandChangesFacesNotPlaces) {
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  table::MainForm& f = tc.f();
  const table::TableScale s = table::ScaleOf(tc.c());
  const int32_t sorted[13] = {Card(kSpades, 7),    Card(kSpades, 2),   Card(kHearts, 13),
                              Card(kHearts, 8),    Card(kHearts, 7),   Card(kClubs, 11),
                              Card(kClubs, 9),     Card(kClubs, 4),    Card(kClubs, 1),
                              Card(kDiamonds, 10), Card(kDiamonds, 6), Card(kDiamonds, 3),
                              Card(kDiamonds, 1)};
  EXPECT_EQ(HeldValues(tc.c()), std::vector<int32_t>(sorted, sorted + 13));
  // After the deal's sort, slot j still uses image j at its dealt position; only the face shown on
  // each image changes.
  for (int j = 0; j < 13; ++j) {
    EXPECT_EQ(tc.t().custom[0].Cards[j].ImageSlot, j);
    EXPECT_DOUBLE_EQ(f.cardImage0[j].Left(), table::DealLeft(s, j, 90)) << j;
    EXPECT_TRUE(f.cardImage0[j].Visible());
    EXPECT_TRUE(ShowsFace(tc.c(), f.cardImage0[j], table::FaceCode(sorted[j]))) << j;
  }
}

TEST(CardsTest, LowestCardIsTheLowestRankFurthestLeft) {
  TableClient tc;
  struct {
    std::vector<int> ranks;
    int16_t lowest;
  } cases[] = {{{5, 1, 9, 1}, 1},
               {{4}, 0},
               {{13, 12}, 1},
               {{2, 3, 2}, 0},
               // A rank outside ace..king is never chosen; -1 when no other card is left.
               {{5, 0, 14, 3}, 3},
               {{0}, -1},
               {{14, 0}, -1}};
  // Ties go to the leftmost card: {5, 1, 9, 1} gives index 1, not 3. Ranks 0 and 14 are skipped,
  // so {5, 0, 14, 3} gives index 3.
  for (const auto& k : cases) {
    std::vector<int32_t> hand;
    for (int r : k.ranks) hand.push_back(Card(kHearts, r));
    Hold(tc.c(), hand);
    EXPECT_EQ(table::LowestCardIndex(tc.c()), k.lowest) << ::testing::PrintToString(k.ranks);
  }
  Hold(tc.c(), {});
  // With CardCount zero there is no card to choose, and the call throws instead of returning -1.
  EXPECT_THROW(table::LowestCardIndex(tc.c()), app::RuntimeError);
}

TEST(CardsTest, ACodeThatNamesNoCardMinimisesTheTableAndRestoresTheLobby) {
  // Each bad code gets a fresh client, because it minimises the table and restores the lobby.
  // Clearing the picture first shows whether ShowCard loaded one.
  for (int16_t code : {0, 33, 50, 128}) {
    TableClient tc;
    auto* lobby = tc.h.desktop.Other(tc.h.lobby);
    lobby->minimized = true;
    tc.f().cardImage0[3].SetPicture(forms::Picture());
    table::ShowCard(tc.c(), 0, 3, code);
    tc.h.Settle();
    EXPECT_EQ(tc.f().WindowState(), forms::kStateMinimized) << code;
    EXPECT_FALSE(lobby->minimized) << code;
    EXPECT_TRUE(tc.f().cardImage0[3].GetPicture().IsNull()) << code;
  }
  TableClient tc;
  // Valid codes load a picture and leave the window in its normal state.
  for (int16_t code : {16, 17, 18}) {
    tc.f().cardImage0[3].SetPicture(forms::Picture());
    table::ShowCard(tc.c(), 0, 3, code);
    EXPECT_FALSE(tc.f().cardImage0[3].GetPicture().IsNull()) << code;
  }
  EXPECT_EQ(tc.f().WindowState(), forms::kStateNormal);
  // Codes 64 to 127 pass the test but have no picture entry.
  EXPECT_THROW(table::ShowCard(tc.c(), 0, 3, 70), app::RuntimeError);
}

TEST(CardsTest, APlayedCardsImageIsNoLongerInTheHand) {
  TableClient tc;
  Hold(tc.c(), {Card(kSpades, 7), Card(kHearts, 7), Card(kClubs, 7)});
  // IsInHand asks whether any held slot refers to this image index.
  EXPECT_TRUE(table::IsInHand(tc.c(), 1));
  // Removing slot 1 moves the later slots down: image 1 is no longer referenced.
  table::SeatState& own = tc.t().custom[0];
  // Copying slot 2 over slot 1 and cutting the count to 2 leaves images 0 and 2 in use; image 5
  // was never held.
  own.Cards[1] = own.Cards[2];
  own.CardCount = 2;
  EXPECT_FALSE(table::IsInHand(tc.c(), 1));
  EXPECT_TRUE(table::IsInHand(tc.c(), 2));
  EXPECT_FALSE(table::IsInHand(tc.c(), 5));
}

}  // namespace
}  // namespace tobrin::test
