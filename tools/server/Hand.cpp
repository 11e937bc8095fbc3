/*
 * Runs one hand. Columns keeps, per suit, the rank that may go next below and above, starting at 7
 * on both sides so only a seven fits. Hand keeps each seat's held cards in shown order, the
 * covered piles, the turn and an action count. Check decides whether an action is allowed without
 * changing anything. Apply runs Check, then removes the card, plays it onto a column or covers it,
 * counts the action and passes the turn.
 */
#include "tools/server/Hand.h"

#include <algorithm>

namespace tobrin::server {

const char* RefusalText(Refusal r) {
  switch (r) {
    case Refusal::None:
      return "accepted";
    case Refusal::HandOver:
      return "no hand running";
    case Refusal::NotYourTurn:
      return "not this seat's turn";
    case Refusal::NotInHand:
      return "card not in hand";
    case Refusal::NotPlayable:
      return "card not playable";
    case Refusal::MustPlay:
      return "cover while a card is playable";
  }
  return "?";
}

Columns::Columns() {
  // Both ends at 7 means only the seven fits an unopened suit.
  low_.fill(7);
  high_.fill(7);
}

bool Columns::Fits(Card card) const {
  int s = SuitIndex(card.suit);
  if (s < 0 || card.rank < 1 || card.rank > 13) return false;
  return card.rank == low_[s] || card.rank == high_[s];
}

void Columns::Apply(Card card) {
  int s = SuitIndex(card.suit);
  if (s < 0) return;
  // After the seven the ends are 6 and 8. Playing the 8 moves the high end to 9. Playing the ace
  // leaves the low end at 0 and playing the king leaves the high end at 14, and Fits rejects both
  // ranks.
  if (card.rank == 7) {
    low_[s] = 6;
    high_[s] = 8;
  } else if (card.rank > 7) {
    high_[s] = card.rank + 1;
  } else {
    low_[s] = card.rank - 1;
  }
}

int NextSeat(int seat) {
  // Steps to the next lower index, wrapping around: 0 goes to 3 and 3 goes to 2.
  return (seat + 3) % 4;
}

Hand::Hand(const std::array<std::vector<Card>, 4>& hands, int opener, bool anySeven)
    : held_(hands), opener_(opener), toAct_(opener), anySeven_(anySeven) {
  // Sorted once, so Held, Playable and the first playable card follow the client's order.
  for (auto& h : held_) SortAsShown(h);
}

int Hand::FindOpener(const std::array<std::vector<Card>, 4>& hands, bool anySeven, int first) {
  int seat = first;
  // Walks all four seats in playing order, starting at first.
  for (int i = 0; i < 4; ++i, seat = NextSeat(seat)) {
    for (const Card& c : hands[seat]) {
      if (c.rank == 7 && (anySeven || c.suit == kSpades)) return seat;
    }
  }
  return first;  // not reached with a full deck
}

bool Hand::IsPlayable(Card card) const {
  // At the opening only a qualifying seven counts; afterwards any unopened seven still fits
  // through the columns.
  if (Opening()) return card.rank == 7 && (anySeven_ || card.suit == kSpades);
  return columns_.Fits(card);
}

std::vector<Card> Hand::Playable(int seat) const {
  std::vector<Card> out;
  for (const Card& c : held_[seat])
    if (IsPlayable(c)) out.push_back(c);
  return out;
}

Refusal Hand::Check(int seat, ActionKind kind, Card card) const {
  if (Over()) return Refusal::HandOver;
  if (seat != toAct_) return Refusal::NotYourTurn;
  const auto& held = held_[seat];
  if (std::find(held.begin(), held.end(), card) == held.end()) return Refusal::NotInHand;
  if (kind == ActionKind::Play) return IsPlayable(card) ? Refusal::None : Refusal::NotPlayable;
  // A cover is allowed only when the seat has no playable card.
  return Playable(seat).empty() ? Refusal::None : Refusal::MustPlay;
}

Refusal Hand::Apply(int seat, ActionKind kind, Card card) {
  Refusal r = Check(seat, kind, card);
  if (r != Refusal::None) return r;
  auto& held = held_[seat];
  // The card is known to be held, because Check found it.
  held.erase(std::find(held.begin(), held.end(), card));
  if (kind == ActionKind::Play) {
    columns_.Apply(card);
  } else {
    covered_[seat].push_back(card);
  }
  // The count reaches 52 after every seat has acted 13 times, which makes Over true.
  ++actions_;
  toAct_ = NextSeat(toAct_);
  return Refusal::None;
}

}  // namespace tobrin::server
