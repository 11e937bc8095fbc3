#pragma once
// The local player's play: the play message and the table handlers of the card gestures.

#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

// CmdPlay: byte 6 the local seat bit, byte 8 1 (played onto its column) or 2 (covered), byte 10
// the card's identifier.
core::GameMessage BuildPlay(uint8_t seatBit, bool cover, uint8_t cardId);

// MainForm.cardImage0_MouseDown: a left click raises or lowers a card of the hand, a right click
// plays on the local turn.
void cardImage0_MouseDown(core::Client& c, int index, int button, int shift, double x, double y);
// MainForm.Pic1_MouseDown: a click on the table surface; a right click plays on the local turn.
void Pic1_MouseDown(core::Client& c, int button, int shift, double x, double y);
// MainForm.Operation_Click: the play (0) and cover (2) buttons.
void Operation_Click(core::Client& c, int index);

}  // namespace tobrin::table
