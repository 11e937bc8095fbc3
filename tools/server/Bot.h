#pragma once
// The server's own choices for a seat: a bot's move, and the move made for a player whose turn
// ran out.

#include "tools/server/Hand.h"

namespace tobrin::server {

struct Choice {
  ActionKind kind = ActionKind::Play;
  Card card;
};

// A bot plays the playable card that opens the way to most of its own cards of that suit (so it
// keeps its columns moving and holds back cards that only help others), the first in shown order
// on a tie; with nothing playable it covers its lowest card. Requires the seat to hold a card.
Choice BotChoice(const Hand& hand, int seat);

// What the client itself does when the local turn runs out: the first playable card in shown
// order, or, with none, a cover of the lowest card (ace lowest; the first in shown order among
// equal ranks).
Choice TimeoutChoice(const Hand& hand, int seat);

}  // namespace tobrin::server
