#pragma once
// The four suit columns that grow out from the sevens: their ends, the update for a card that
// reaches a column, and which local cards may be played.

#include <cstdint>

#include "table/TableState.h"

namespace tobrin::core {
class Client;
}
namespace tobrin::forms {
class Image;
}

namespace tobrin::table {

// Row of a suit bit: 0 spades (8), 1 hearts (4), 2 clubs (2), 3 diamonds (1); -1 for any other
// value.
int SuitRow(int16_t suitBit);

// Whether the local card may be played now: at the opening only a seven (the seven of spades
// unless any seven may open), afterwards a card at the low or high end of its row; never a card
// whose rank is not ace to king.
bool IsPlayable(const TableState& t, int32_t value);

// The column's image for a card (item rank - 1 of its row), nullptr for a suit that is no row.
forms::Image* ColumnImage(core::Client& c, int16_t suitBit, int16_t rank);

// Flies the moving image of the seat (AnimateCardMove) from where `from` stands to the card's
// place on its column; a suit that is no row flies to (0, 0).
void FlyToColumn(core::Client& c, int16_t seat, int16_t index, const forms::Image& from,
                 int16_t suitBit, int16_t rank, int16_t pump);

// A card of suit bit and rank reached its column: the ends move and its image is shown, in
// front of the card above it for ranks up to 7, behind the card below it above 7.
void ApplyToColumn(core::Client& c, int16_t suitBit, int16_t rank);

}  // namespace tobrin::table
