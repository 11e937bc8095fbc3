#pragma once
// AnimateCardMove: a card image flies from one place to another in eleven steps 20 ms apart.

#include <cstdint>

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

// Moves cardImage0(index) for seat 0, else the played-card spot (item 0 of cardImage1..3) of
// the seat; another seat moves nothing but still waits. Window events are handled during the
// waits only when pump is -1.
void AnimateCardMove(core::Client& c, int16_t seat, int16_t index, int16_t x0, int16_t y0,
                     int16_t x1, int16_t y1, int16_t pump);

}  // namespace tobrin::table
