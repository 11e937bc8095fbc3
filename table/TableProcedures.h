#pragma once
// The table play procedures the client core calls by name: the layout steps of start-up, the
// new-hand reset, and the deal, plays, playable cards and settlement of a hand.

#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

// Start-up, before the command line is read: the seat panels.
void InitSeatPanels(core::Client& c);
// Start-up, after the window is shown: the board.
void InitBoardLayout(core::Client& c);
// The new-hand reset.
void InitTable(core::Client& c);
void InitPlayers(core::Client& c);
void ClearPlayers(core::Client& c);
// The hand.
void ShowDeal(core::Client& c, const core::GameMessage& message);
void ShowOtherPlay(core::Client& c, const core::GameMessage& message);
void ShowOtherKouPai(core::Client& c, const core::GameMessage& message);
void MarkPlayableCards(core::Client& c, const core::GameMessage& message);
void ShowGameResult(core::Client& c, const core::GameMessage& message);
// Plays or covers the raised card of the local hand.
void PlaySelectedCards(core::Client& c, int16_t mode);
// The slot of the local card of lowest rank (the leftmost of equal ranks); -1 when no card in
// hand has a rank from ace to king and an image.
int16_t LowestCardIndex(core::Client& c);

}  // namespace tobrin::table
