#pragma once
// The messages around the hands: table state (16), player left (21), notice (22) and player
// ready (23), and the close of the table when the local player lacks coins.

#include "core/GameMessage.h"

namespace tobrin::core {

class Client;

void HandleTableState(Client& c, const GameMessage& message);
void HandlePlayerLeft(Client& c, const GameMessage& message);
void HandleNotice(Client& c, const GameMessage& message);
void HandlePlayerReady(Client& c, const GameMessage& message);
void ResetTableAndShowExit(Client& c);
// Empties the panel and the profile of display position i (1..3).
void ClearSeatPanel(Client& c, int i);
// Starts the seat-change show (banner, label with its timer, the web panel's page).
void ShowSeatShuffle(Client& c);
// Before the first deal, once the three other seats are ready: the table is prepared.
void PrepareWhenAllReady(Client& c);
// Stops the seat-change show (label, picture, web panel).
void StopSeatShuffle(Client& c);

}  // namespace tobrin::core
