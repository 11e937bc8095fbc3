/*
 * Scores a finished hand. Each seat's covered ranks become its points and tier, the seats are
 * ranked, and every other seat pays the winner, capped by its own purse.
 */
#include "tools/server/Scoring.h"

#include <algorithm>

#include "tools/server/Hand.h"

namespace tobrin::server {

int PenaltyTier(int points) {
  // Thresholds are inclusive: 29 points gives tier 1, 30 gives 2, 50 gives 4 and 70 gives 8.
  if (points >= 70) return 8;
  if (points >= 50) return 4;
  if (points >= 30) return 2;
  return 1;
}

std::array<SeatScore, 4> ScoreHand(const ScoreInput& in) {
  std::array<SeatScore, 4> out;
  std::array<int, 4> order;  // seats in playing order from the opener
  for (int i = 0, s = in.opener; i < 4; ++i, s = NextSeat(s)) order[i] = s;
  for (int s = 0; s < 4; ++s) {
    for (const Card& c : in.covered[s]) out[s].points += c.rank;
    out[s].tier = PenaltyTier(out[s].points);
  }
  std::array<int, 4> ranking = order;
  // Equal points go to the seat with fewer covered cards. A remaining tie keeps playing order from
  // the opener, because the sort is stable.
  std::stable_sort(ranking.begin(), ranking.end(), [&](int a, int b) {
    if (out[a].points != out[b].points) return out[a].points < out[b].points;
    return in.covered[a].size() < in.covered[b].size();
  });
  for (int i = 0; i < 4; ++i) out[ranking[i]].place = i + 1;

  const int winner = ranking[0];
  const bool clean = in.covered[winner].empty();
  out[winner].clean = clean;
  const uint64_t wealth = in.wealth == 0 ? 1 : in.wealth;
  uint64_t won = 0;
  uint64_t wonUncapped = 0;
  for (int s = 0; s < 4; ++s) {
    if (s == winner) continue;
    SeatScore& r = out[s];
    // The winner has the fewest points, so base is never negative. For example, with the winner on
    // 5 points, a loser on 35 (tier 2), stake 10 and wealth 0: (35 − 5) × 2 × 1 × 10 = 600, cut to
    // the loser's coins if it holds fewer.
    uint64_t base = static_cast<uint64_t>(r.points - out[winner].points);
    r.subtotal = base * static_cast<uint64_t>(r.tier) * (clean ? 2 : 1) * in.stake;
    uint64_t total = r.subtotal * wealth;
    r.final = std::min(total, in.coins[s]);
    r.capped = r.final < total;
    out[winner].subtotal += r.subtotal;
    won += r.final;
    wonUncapped += total;
  }
  // The winner receives what the losers actually pay, and is marked capped if any payment was cut.
  out[winner].final = won;
  out[winner].capped = won < wonUncapped;
  return out;
}

}  // namespace tobrin::server
