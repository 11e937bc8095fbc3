#pragma once
// Cards as the server holds them, and the 32-bit card value the client reads: suit bit in bits
// 0-3, rank in bits 8-15, the card's identifier in bits 24-31.

#include <array>
#include <cstdint>
#include <vector>

namespace tobrin::server {

inline constexpr uint8_t kDiamonds = 1;
inline constexpr uint8_t kClubs = 2;
inline constexpr uint8_t kHearts = 4;
inline constexpr uint8_t kSpades = 8;

struct Card {
  uint8_t suit = 0;  // one bit: 1 diamonds, 2 clubs, 4 hearts, 8 spades
  uint8_t rank = 0;  // 1 (ace) .. 13 (king)
  friend bool operator==(const Card&, const Card&) = default;
};

// 0 diamonds, 1 clubs, 2 hearts, 3 spades; -1 for anything that is not one suit bit.
int SuitIndex(uint8_t suitBit);
bool IsValidSuit(uint8_t suitBit);

// The identifier a play names the card by: 1..52, fixed per card.
uint8_t CardId(Card card);
// The card with that identifier, or false when no card has it.
bool CardFromId(uint8_t id, Card* card);
uint32_t CardValue(Card card);

std::vector<Card> FullDeck();

// The order the client shows a hand in: spades, hearts, clubs, diamonds; in each suit from the
// king down to the ace. The server's time-out play follows the same order, so that a late play
// of the client names the same card.
bool ShownBefore(Card a, Card b);
void SortAsShown(std::vector<Card>& cards);

}  // namespace tobrin::server
