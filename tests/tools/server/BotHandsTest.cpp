// Bot-only tables on a virtual clock: every hand is checked move by move against the rules, by
// a checker of its own, and against the coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ServerTestKit.h"

namespace tobrin::server {
namespace {

using test::TableRig;

// The sevens rules from scratch: a seven opens its column (only 7♠ first, unless any seven may
// open); any other card needs its neighbour towards the seven on the table.
struct Checker {
  std::set<std::pair<int, int>> onTable;  // (suit bit, rank)
  bool anySeven = false;

  bool Playable(Card c) const {
    if (onTable.empty()) return c.rank == 7 && (anySeven || c.suit == kSpades);
    if (c.rank == 7) return true;
    int inner = c.rank > 7 ? c.rank - 1 : c.rank + 1;
    return onTable.count({c.suit, inner}) > 0 && onTable.count({c.suit, c.rank}) == 0;
  }
};

std::string CheckHand(const HandRecord& r) {
  Checker check;
  check.anySeven = r.anySeven;
  std::array<std::vector<Card>, 4> held = r.dealt;
  std::array<int, 4> points{};
  std::array<size_t, 4> dealtCards{};
  for (int s = 0; s < 4; ++s) dealtCards[s] = held[s].size();
  if (r.actions.size() != 52) return "hand of " + std::to_string(r.actions.size()) + " actions";
  int seat = r.opener;
  for (const Action& a : r.actions) {
    if (a.seat != seat) return "out of turn";
    auto it = std::find(held[seat].begin(), held[seat].end(), a.card);
    if (it == held[seat].end()) return "card not held";
    bool anyPlayable = std::any_of(held[seat].begin(), held[seat].end(),
                                   [&](Card c) { return check.Playable(c); });
    if (a.kind == ActionKind::Play) {
      if (!check.Playable(a.card)) return "illegal play";
      check.onTable.insert({a.card.suit, a.card.rank});
    } else {
      if (anyPlayable) return "cover while a card was playable";
      points[seat] += a.card.rank;
    }
    held[seat].erase(it);
    seat = (seat + 3) % 4;
  }
  int64_t delta = 0;
  int winners = 0;
  for (int s = 0; s < 4; ++s) {
    if (dealtCards[s] != 13) return "deal of " + std::to_string(dealtCards[s]);
    if (r.scores[s].points != points[s]) return "points differ";
    int64_t change = static_cast<int64_t>(r.coinsAfter[s]) - static_cast<int64_t>(r.coinsBefore[s]);
    int64_t expected = r.scores[s].place == 1 ? static_cast<int64_t>(r.scores[s].final)
                                              : -static_cast<int64_t>(r.scores[s].final);
    if (change != expected) return "coins do not follow the result";
    delta += change;
    if (r.scores[s].place == 1) ++winners;
    for (int o = 0; o < 4; ++o)
      if (r.scores[s].place == 1 && points[o] < points[s]) return "winner is not the lowest";
  }
  if (winners != 1) return "winners: " + std::to_string(winners);
  if (delta != 0) return "coins not conserved";
  return "";
}

struct Outcome {
  std::vector<std::string> faults;
  int hands = 0;
  uint64_t coins = 0;
};

Outcome PlayHands(TableConfig config, int hands) {
  Outcome run;
  TableRig rig(config);
  rig.table->SetHandObserver([&](const HandRecord& r) {
    std::string fault = CheckHand(r);
    if (!fault.empty()) run.faults.push_back("hand " + std::to_string(r.number) + ": " + fault);
  });
  for (int guard = 0; rig.table->HandsPlayed() < hands && guard < hands * 200; ++guard)
    rig.Advance(config.botDelayMs);
  run.hands = rig.table->HandsPlayed();
  for (int s = 0; s < 4; ++s) run.coins += rig.table->SeatProfile(s)->coins;
  return run;
}

TEST(BotHandsTest, FourBotsPlayCompleteLegalHandsAndCoinsAddUp) {
  for (bool anySeven : {false, true}) {
    TableConfig c = test::QuickConfig(4);
    c.anySeven = anySeven;
    c.wealth = anySeven ? 2 : 0;
    c.startCoins = 1'000'000;  // no purse runs dry, so the total stays put
    Outcome run = PlayHands(c, 20);
    EXPECT_EQ(run.hands, 20);
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
    EXPECT_EQ(run.coins, 4'000'000u);
  }
}

TEST(BotHandsTest, AThousandHandsWithoutAnIllegalMove) {
  TableConfig c = test::QuickConfig(4);
  c.seed = 20240601;
  c.startCoins = 3000;  // purses run dry and get capped, bots are topped up
  Outcome run = PlayHands(c, 1000);
  EXPECT_EQ(run.hands, 1000);
  EXPECT_TRUE(run.faults.empty()) << run.faults.size() << " faults, first: " << run.faults.front();
}

}  // namespace
}  // namespace tobrin::server
