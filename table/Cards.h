#pragma once
// Cards: the 32-bit card value, the picture code of a face, the checked card slots of a seat,
// and the card routines every table procedure uses (ShowCard, IsInHand, SortAndShowHand,
// LowestCardIndex in TableProcedures.h) with the places of a hand on the table.

#include <cstdint>

#include "table/TableState.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::forms {
class Image;
}

namespace tobrin::table {

struct TableScale;

// Parts of a card value: the suit bit (1 diamonds, 2 clubs, 4 hearts, 8 spades), the rank
// (1 ace .. 13 king) and the identifier a play sends back.
inline int16_t CardSuit(int32_t value) {
  return static_cast<int16_t>(value % 16);
}
inline int16_t CardRank(int32_t value) {
  return static_cast<int16_t>((value / 256) % 256);
}
inline uint8_t CardId(int32_t value) {
  return static_cast<uint8_t>(value / (1 << 24));
}
// Whether a rank names a card (ace to king). The server's bytes may hold any other: such a card
// is kept and shown, but never played nor covered.
inline bool IsCardRank(int16_t rank) {
  return rank >= 1 && rank <= 13;
}

// 14 for an ace, 15 for a two, else the rank.
int16_t RankCode(int16_t rank);
// The picture code of a face: suit index x 16 + rank code (king of diamonds 13, seven of spades
// 55, ace of spades 62, two of hearts 47).
int16_t FaceCodeOf(int16_t suitBit, int16_t rank);
int16_t FaceCode(int32_t value);
// The codes ShowCard refuses to show.
bool IsRejectedFace(int16_t code);

// Slot i of a seat; an index outside 0..12 is the runtime's subscript error.
CardSlot& Slot(SeatState& seat, int64_t i);
// The image that shows a card of the local hand; nullptr for a card kept without one (a deal cut
// short keeps the cards before the bad one and lays none out): such a card is never raised,
// marked, played nor covered.
forms::Image* HandImage(core::Client& c, const CardSlot& slot);

// Puts the face of code into image index of the seat's hand images (cardImage0..3). A code
// that names no card minimises the table window and restores the lobby instead.
void ShowCard(core::Client& c, int16_t seat, int16_t index, int16_t code);
// Whether image index shows a card of the local hand.
bool IsInHand(core::Client& c, int16_t index);
// Sorts slots 0..count-1 of the seat (spades, hearts, clubs, diamonds; each from the king down
// to the ace) and shows them: the local hand in its images' places, the other seats face up
// from their anchors.
void SortAndShowHand(core::Client& c, int16_t seat, int16_t count);

// Where image j of the local hand stands: at the deal, and after a play with n cards left;
// where image j of a face-up hand of another seat stands (count cards, W its image width).
double DealLeft(const TableScale& s, int j, double w);
double RelayLeft(const TableScale& s, int j, int n, double w);
double RevealLeft(const TableScale& s, int seat, int16_t anchorX, int count, int j, double w);

}  // namespace tobrin::table
