/*
 * Checks ScoreHand and PenaltyTier on fixed hands. Places come from covered points, then fewer
 * cards, then playing order. A loser's subtotal is its points above the winner times the tier, a
 * factor of 2 when the winner is clean, and the stake. The winner collects the sum. The wealth
 * factor multiplies each amount, and each purse caps what moves.
 */
#include <gtest/gtest.h>

#include "tools/server/Scoring.h"

namespace tobrin::server {
namespace {

Card C(int rank, uint8_t suit) {
  return Card{suit, static_cast<uint8_t>(rank)};
}

// Seat 0 covered nothing; seat 1 30 points, seat 2 1 point, seat 3 76 points.
ScoreInput Sample() {
  ScoreInput in;
  // Kings count 13 and queens 12: seat 1 has 13+12+5 = 30, and seat 3 has four kings and two
  // queens, 52+24 = 76.
  in.covered[1] = {C(13, kSpades), C(12, kHearts), C(5, kDiamonds)};
  in.covered[2] = {C(1, kClubs)};
  in.covered[3] = {C(13, kSpades),   C(13, kHearts), C(13, kClubs),
                   C(13, kDiamonds), C(12, kSpades), C(12, kClubs)};
  in.coins = {100000, 100000, 100000, 100000};
  in.stake = 10;
  return in;
}

TEST(ScoringTest, LosersPayTheirPointsAboveTheWinnersByTierAndCleanHand) {
  auto r = ScoreHand(Sample());
  EXPECT_EQ(r[0].place, 1);
  EXPECT_EQ(r[2].place, 2);
  EXPECT_EQ(r[1].place, 3);
  EXPECT_EQ(r[3].place, 4);
  EXPECT_TRUE(r[0].clean);
  EXPECT_EQ(r[1].points, 30);
  EXPECT_EQ(r[3].points, 76);
  EXPECT_EQ(r[1].subtotal, 30u * 2 * 2 * 10);  // tier 2, clean winner ×2
  EXPECT_EQ(r[2].subtotal, 1u * 1 * 2 * 10);
  // 76 points is tier 8, so 76×8×2×10 = 12160.
  EXPECT_EQ(r[3].subtotal, 76u * 8 * 2 * 10);
  EXPECT_EQ(r[0].subtotal, r[1].subtotal + r[2].subtotal + r[3].subtotal);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(r[s].final, r[s].subtotal) << s;
    EXPECT_FALSE(r[s].capped) << s;
  }
}

TEST(ScoringTest, WealthMultipliesAndPursesCapWithCoinsConserved) {
  ScoreInput in = Sample();
  in.wealth = 3;
  // Seat 3 would owe 12160×3 = 36480 but holds 5000, so it pays its whole purse, and the winner's
  // take comes out capped as well.
  in.coins[3] = 5000;
  auto r = ScoreHand(in);
  EXPECT_EQ(r[1].final, r[1].subtotal * 3);
  EXPECT_EQ(r[3].final, 5000u);
  EXPECT_TRUE(r[3].capped);
  EXPECT_TRUE(r[0].capped);
  EXPECT_FALSE(r[1].capped);
  EXPECT_EQ(r[0].final, r[1].final + r[2].final + r[3].final);
}

TEST(ScoringTest, TiesGoByFewerCardsThenPlayingOrderFromTheOpener) {
  ScoreInput in;
  in.covered[0] = {C(2, kClubs)};
  in.covered[1] = {C(1, kClubs), C(1, kHearts)};  // 2 points in two cards
  in.covered[2] = {C(9, kClubs)};
  in.covered[3] = {C(2, kHearts)};
  in.coins = {1000, 1000, 1000, 1000};
  in.stake = 1;
  in.opener = 1;  // playing order 1, 0, 3, 2
  auto r = ScoreHand(in);
  EXPECT_EQ(r[0].place, 1);
  EXPECT_EQ(r[3].place, 2);
  EXPECT_EQ(r[1].place, 3);
  EXPECT_EQ(r[2].place, 4);
  EXPECT_EQ(r[3].final, 0u);  // level with the winner: pays nothing
  // Seat 2 pays (9 − 2)×1×1 = 7: tier 1, stake 1, and no doubling, since the winner covered a
  // card.
  EXPECT_EQ(r[2].final, 7u);
}

TEST(ScoringTest, PenaltyTiersStartAtThirtyFiftyAndSeventy) {
  const std::pair<int, int> cases[] = {{0, 1},  {29, 1}, {30, 2}, {49, 2},
                                       {50, 4}, {69, 4}, {70, 8}, {154, 8}};
  for (auto [points, tier] : cases) EXPECT_EQ(PenaltyTier(points), tier) << points;
}

}  // namespace
}  // namespace tobrin::server
