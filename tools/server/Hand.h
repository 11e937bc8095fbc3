#pragma once
// One hand of sevens: four hands of 13 cards, four suit columns growing out from the sevens, and
// the turn. The seat that must open plays a seven (the seven of spades unless any seven may
// open); afterwards a card is playable when it is the seven of an unopened column or the next
// rank below or above an opened one. A seat with no playable card covers one card face down.
// Every seat acts 13 times, so the hand ends after 52 actions.

#include <array>
#include <vector>

#include "tools/server/Cards.h"

namespace tobrin::server {

enum class ActionKind { Play = 1, Cover = 2 };

struct Action {
  int seat = 0;
  ActionKind kind = ActionKind::Play;
  Card card;
};

enum class Refusal {
  None,
  HandOver,
  NotYourTurn,
  NotInHand,
  NotPlayable,  // a play of a card that does not fit its column (or not a seven at the opening)
  MustPlay,     // a cover while a card is playable
};

const char* RefusalText(Refusal r);

// The column ends of one hand: for each suit index the rank that may go next below and above.
class Columns {
 public:
  Columns();
  bool Fits(Card card) const;
  void Apply(Card card);
  int Low(int suitIndex) const { return low_[suitIndex]; }
  int High(int suitIndex) const { return high_[suitIndex]; }

 private:
  std::array<int, 4> low_;
  std::array<int, 4> high_;
};

// The seat after `seat`: play runs counter-clockwise on the client's screen (bottom, right, top,
// left), which is the next lower seat index.
int NextSeat(int seat);

class Hand {
 public:
  // hands: 13 cards per seat. opener: the seat that must open; anySeven: any seven may open.
  Hand(const std::array<std::vector<Card>, 4>& hands, int opener, bool anySeven);

  // Who opens under the rules: the holder of the seven of spades, or, when any seven may open,
  // the first seat from `first` on (in playing order) that holds a seven.
  static int FindOpener(const std::array<std::vector<Card>, 4>& hands, bool anySeven, int first);

  bool Over() const { return actions_ == 52; }
  bool Opening() const { return actions_ == 0; }
  bool AnySeven() const { return anySeven_; }
  int ToAct() const { return toAct_; }
  int Opener() const { return opener_; }
  int ActionsDone() const { return actions_; }

  // The cards a seat holds, in the order the client shows them.
  const std::vector<Card>& Held(int seat) const { return held_[seat]; }
  const std::vector<Card>& Covered(int seat) const { return covered_[seat]; }
  const Columns& Board() const { return columns_; }

  bool IsPlayable(Card card) const;
  // The seat's playable cards, in shown order.
  std::vector<Card> Playable(int seat) const;

  Refusal Check(int seat, ActionKind kind, Card card) const;
  // Applies an action that Check accepted; returns the refusal otherwise and changes nothing.
  Refusal Apply(int seat, ActionKind kind, Card card);

 private:
  std::array<std::vector<Card>, 4> held_;
  std::array<std::vector<Card>, 4> covered_;
  Columns columns_;
  int opener_;
  int toAct_;
  bool anySeven_;
  int actions_ = 0;
};

}  // namespace tobrin::server
