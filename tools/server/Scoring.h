#pragma once
// The score of a finished hand (see README.md, "Scoring"): the covered cards' ranks are penalty
// points; the seat with the fewest points wins; every other seat pays the winner its points above
// the winner's, multiplied by its own penalty tier and by two when the winner covered nothing,
// times the room stake and the wealth multiple, at most what it holds. Coins only move between
// the four seats, so the hand's amounts add up to zero.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/server/Cards.h"

namespace tobrin::server {

struct ScoreInput {
  std::array<std::vector<Card>, 4> covered;
  std::array<uint64_t, 4> coins{};  // purses before the hand
  int opener = 0;                   // ties go to the seat that acted first
  uint32_t stake = 0;
  uint32_t wealth = 0;  // the room's wealth multiple; 0 = none (counts as 1)
};

struct SeatScore {
  int place = 0;       // 1 = winner
  int points = 0;      // sum of covered ranks
  int tier = 1;        // 8, 4, 2 or 1 by points (70, 50, 30)
  bool clean = false;  // the winner covered nothing: losers pay double
  uint64_t subtotal = 0;
  uint64_t final = 0;   // won by the winner, lost by the others
  bool capped = false;  // the amount was cut to a purse
};

int PenaltyTier(int points);
std::array<SeatScore, 4> ScoreHand(const ScoreInput& in);

}  // namespace tobrin::server
