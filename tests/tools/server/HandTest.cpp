#include <gtest/gtest.h>

#include "tools/server/Bot.h"
#include "tools/server/Hand.h"

namespace tobrin::server {
namespace {

Card C(int rank, uint8_t suit) {
  return Card{suit, static_cast<uint8_t>(rank)};
}

// The sorted deck dealt round the table: card i to seat i % 4. Seat 1 holds 2♦ 6♦ 10♦, 3♣ ...
// 3♠ 7♠ J♠, so it opens.
std::array<std::vector<Card>, 4> RoundRobin() {
  std::array<std::vector<Card>, 4> hands;
  auto deck = FullDeck();
  for (size_t i = 0; i < deck.size(); ++i) hands[i % 4].push_back(deck[i]);
  return hands;
}

TEST(ColumnsTest, CardsFitOnlyNextToTheEndsOfTheirColumn) {
  struct Case {
    std::vector<Card> played;
    Card probe;
    bool fits;
  };
  const Case cases[] = {
      {{}, C(7, kHearts), true},
      {{}, C(8, kHearts), false},
      {{}, C(6, kHearts), false},
      {{C(7, kSpades), C(8, kSpades), C(6, kSpades), C(9, kSpades)}, C(5, kSpades), true},
      {{C(7, kSpades), C(8, kSpades), C(6, kSpades), C(9, kSpades)}, C(10, kSpades), true},
      {{C(7, kSpades), C(8, kSpades), C(6, kSpades), C(9, kSpades)}, C(8, kSpades), false},
      {{C(7, kSpades)}, C(8, kHearts), false},  // another column is still closed
      {{C(7, kDiamonds), C(6, kDiamonds), C(5, kDiamonds), C(4, kDiamonds), C(3, kDiamonds),
        C(2, kDiamonds), C(1, kDiamonds)},
       C(13, kDiamonds),
       false},                  // past the ace nothing fits below
      {{}, Card{3, 7}, false},  // not a suit
  };
  for (const Case& c : cases) {
    Columns cols;
    for (const Card& p : c.played) cols.Apply(p);
    EXPECT_EQ(cols.Fits(c.probe), c.fits) << int(c.probe.rank) << "/" << int(c.probe.suit);
  }
  Columns full;
  for (int r = 7; r <= 13; ++r) full.Apply(C(r, kClubs));
  EXPECT_EQ(full.High(SuitIndex(kClubs)), 14);
}

TEST(HandTest, OpenerAndOpeningFollowTheSevenRule) {
  auto hands = RoundRobin();
  EXPECT_EQ(Hand::FindOpener(hands, false, 0), 1);  // 7♠
  // Any seven: the first seat from `first` on in playing order (0, 3, 2, 1) holding a seven;
  // 7♦ 7♣ 7♥ 7♠ lie with seats 2, 3, 0, 1.
  EXPECT_EQ(Hand::FindOpener(hands, true, 0), 0);
  EXPECT_EQ(Hand::FindOpener(hands, true, 3), 3);

  Hand spadeOnly(hands, 1, false);
  EXPECT_EQ(spadeOnly.Playable(1), (std::vector<Card>{C(7, kSpades)}));
  Hand anySeven(hands, 0, true);
  EXPECT_EQ(anySeven.Playable(0), (std::vector<Card>{C(7, kHearts)}));
}

TEST(HandTest, RefusesActionsAgainstTheRules) {
  Hand hand(RoundRobin(), 1, false);
  EXPECT_EQ(hand.Check(0, ActionKind::Play, C(1, kDiamonds)), Refusal::NotYourTurn);
  EXPECT_EQ(hand.Check(1, ActionKind::Play, C(1, kDiamonds)), Refusal::NotInHand);
  EXPECT_EQ(hand.Check(1, ActionKind::Play, C(2, kDiamonds)), Refusal::NotPlayable);
  EXPECT_EQ(hand.Check(1, ActionKind::Cover, C(2, kDiamonds)), Refusal::MustPlay);
  EXPECT_EQ(hand.Apply(1, ActionKind::Cover, C(2, kDiamonds)), Refusal::MustPlay);
  EXPECT_EQ(hand.ActionsDone(), 0);
  EXPECT_EQ(hand.Apply(1, ActionKind::Play, C(7, kSpades)), Refusal::None);
  EXPECT_EQ(hand.ToAct(), 0);
  // After the opening a closed column takes its seven.
  EXPECT_EQ(hand.Check(0, ActionKind::Play, C(7, kHearts)), Refusal::None);
}

TEST(HandTest, TimeOutPlaysRunAHandToItsEndInTurnOrder) {
  Hand hand(RoundRobin(), 1, false);
  int expected = 1;
  int covers = 0;
  while (!hand.Over()) {
    ASSERT_EQ(hand.ToAct(), expected);
    Choice c = TimeoutChoice(hand, expected);
    if (c.kind == ActionKind::Cover) ++covers;
    ASSERT_EQ(hand.Apply(expected, c.kind, c.card), Refusal::None);
    expected = (expected + 3) % 4;
  }
  size_t covered = 0;
  for (int s = 0; s < 4; ++s) {
    EXPECT_TRUE(hand.Held(s).empty());
    covered += hand.Covered(s).size();
  }
  EXPECT_EQ(static_cast<int>(covered), covers);
  EXPECT_EQ(hand.Check(expected, ActionKind::Play, C(7, kSpades)), Refusal::HandOver);
}

TEST(BotTest, ChoicesFollowTheirRules) {
  // Seat 2 opens hearts, seat 1 clubs; seat 0 then holds 8♥ 9♥ 10♥ 6♣ 2♦ A♠.
  std::array<std::vector<Card>, 4> hands;
  hands[0] = {C(8, kHearts), C(9, kHearts),   C(10, kHearts),
              C(6, kClubs),  C(2, kDiamonds), C(1, kSpades)};
  hands[1] = {C(7, kClubs)};
  hands[2] = {C(7, kHearts)};
  hands[3] = {C(2, kHearts)};
  Hand hand(hands, 2, true);
  ASSERT_EQ(hand.Apply(2, ActionKind::Play, C(7, kHearts)), Refusal::None);
  ASSERT_EQ(hand.Apply(1, ActionKind::Play, C(7, kClubs)), Refusal::None);
  ASSERT_EQ(hand.Playable(0), (std::vector<Card>{C(8, kHearts), C(6, kClubs)}));
  // The time-out takes the first playable card in shown order (hearts before clubs).
  Choice t = TimeoutChoice(hand, 0);
  EXPECT_EQ(t.kind, ActionKind::Play);
  EXPECT_EQ(t.card, C(8, kHearts));
  // The bot opens the way to its own 9♥ 10♥ rather than play 6♣, which only helps others.
  Choice b = BotChoice(hand, 0);
  EXPECT_EQ(b.kind, ActionKind::Play);
  EXPECT_EQ(b.card, C(8, kHearts));
  // Holding 5♣ 4♣ instead, the bot plays 6♣ while the time-out still plays 8♥.
  hands[0] = {C(8, kHearts), C(6, kClubs), C(5, kClubs), C(4, kClubs)};
  Hand other(hands, 2, true);
  ASSERT_EQ(other.Apply(2, ActionKind::Play, C(7, kHearts)), Refusal::None);
  ASSERT_EQ(other.Apply(1, ActionKind::Play, C(7, kClubs)), Refusal::None);
  EXPECT_EQ(BotChoice(other, 0).card, C(6, kClubs));
  EXPECT_EQ(TimeoutChoice(other, 0).card, C(8, kHearts));
  // Nothing playable: both cover the lowest card, an ace (the leftmost of equal ranks).
  std::array<std::vector<Card>, 4> stuck;
  stuck[0] = {C(7, kSpades)};
  stuck[1] = {C(3, kHearts), C(1, kClubs), C(1, kDiamonds), C(2, kSpades)};
  stuck[2] = {C(4, kHearts)};
  stuck[3] = {C(5, kHearts)};
  Hand h2(stuck, 0, false);
  ASSERT_EQ(h2.Apply(0, ActionKind::Play, C(7, kSpades)), Refusal::None);
  ASSERT_EQ(h2.Apply(3, ActionKind::Cover, C(5, kHearts)), Refusal::None);
  ASSERT_EQ(h2.Apply(2, ActionKind::Cover, C(4, kHearts)), Refusal::None);
  for (Choice c : {BotChoice(h2, 1), TimeoutChoice(h2, 1)}) {
    EXPECT_EQ(c.kind, ActionKind::Cover);
    EXPECT_EQ(c.card, C(1, kClubs));
  }
}

}  // namespace
}  // namespace tobrin::server
