/*
 * Converts between suit bits, suit indexes 0 to 3, card identifiers 1 to 52 and the 32-bit value
 * the client reads, and sorts cards in the client's shown order.
 */
#include "tools/server/Cards.h"

#include <algorithm>

namespace tobrin::server {

int SuitIndex(uint8_t suitBit) {
  switch (suitBit) {
    case kDiamonds:
      return 0;
    case kClubs:
      return 1;
    case kHearts:
      return 2;
    case kSpades:
      return 3;
    default:
      return -1;
  }
}

bool IsValidSuit(uint8_t suitBit) {
  return SuitIndex(suitBit) >= 0;
}

uint8_t CardId(Card card) {
  // Identifier is suit index times 13 plus rank: the queen of hearts gives 2 * 13 + 12 = 38.
  return static_cast<uint8_t>(SuitIndex(card.suit) * 13 + card.rank);
}

bool CardFromId(uint8_t id, Card* card) {
  if (id < 1 || id > 52) return false;
  // The inverse: for 38, (38 - 1) / 13 = 2 gives suit bit 4 (hearts), and 37 % 13 + 1 = 12 gives
  // the queen.
  card->suit = static_cast<uint8_t>(1u << ((id - 1) / 13));
  card->rank = static_cast<uint8_t>((id - 1) % 13 + 1);
  return true;
}

uint32_t CardValue(Card card) {
  // The king of spades gives 8 | 13 << 8 | 52 << 24.
  return static_cast<uint32_t>(card.suit) | (static_cast<uint32_t>(card.rank) << 8) |
         (static_cast<uint32_t>(CardId(card)) << 24);
}

std::vector<Card> FullDeck() {
  std::vector<Card> deck;
  for (uint8_t suit : {kDiamonds, kClubs, kHearts, kSpades})
    for (uint8_t rank = 1; rank <= 13; ++rank) deck.push_back(Card{suit, rank});
  return deck;
}

bool ShownBefore(Card a, Card b) {
  // The higher suit bit comes first, and within a suit the higher rank comes first.
  if (a.suit != b.suit) return a.suit > b.suit;  // 8 spades first, 1 diamonds last
  return a.rank > b.rank;
}

void SortAsShown(std::vector<Card>& cards) {
  std::sort(cards.begin(), cards.end(), ShownBefore);
}

}  // namespace tobrin::server
