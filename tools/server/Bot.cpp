/*
 * Picks a seat's move for a bot, or for a seat whose time ran out, from the hand's playable cards
 * in shown order.
 */
#include "tools/server/Bot.h"

namespace tobrin::server {

namespace {

// Lowest rank, ace lowest; the strict comparison keeps the first card in shown order among equal
// ranks. front() needs a non-empty hand.
Card LowestShown(const std::vector<Card>& held) {
  Card best = held.front();
  for (const Card& c : held)
    if (c.rank < best.rank) best = c;
  return best;
}

// Own cards of the suit that lie beyond `card`, seen from the seven.
int CardsBeyond(const std::vector<Card>& held, Card card) {
  int n = 0;
  for (const Card& c : held) {
    if (c.suit != card.suit || c == card) continue;
    // Holding the 5, 7, 9 and 10 of hearts, the 9 counts 1 (the 10), the 7 counts 3 and the 5
    // counts 0.
    if (card.rank == 7 || (card.rank > 7 && c.rank > card.rank) ||
        (card.rank < 7 && c.rank < card.rank))
      ++n;
  }
  return n;
}

}  // namespace

Choice BotChoice(const Hand& hand, int seat) {
  const auto& held = hand.Held(seat);
  auto playable = hand.Playable(seat);
  if (playable.empty()) return Choice{ActionKind::Cover, LowestShown(held)};
  Card best = playable.front();
  int bestScore = CardsBeyond(held, best);
  for (const Card& c : playable) {
    int score = CardsBeyond(held, c);
    // A strict comparison, so on a tie the earlier card in shown order stays chosen.
    if (score > bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return Choice{ActionKind::Play, best};
}

Choice TimeoutChoice(const Hand& hand, int seat) {
  auto playable = hand.Playable(seat);
  // No scoring here: the first playable card in shown order.
  if (!playable.empty()) return Choice{ActionKind::Play, playable.front()};
  return Choice{ActionKind::Cover, LowestShown(hand.Held(seat))};
}

}  // namespace tobrin::server
