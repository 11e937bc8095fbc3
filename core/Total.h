#pragma once
// The sending routine and the rings between the socket and the rest of the client, and the
// dispatcher of received messages (module Total).

#include <QString>
#include <array>
#include <deque>

#include "core/GameMessage.h"
#include "core/MessageRing.h"

namespace tobrin::core {

class Client;

struct TotalState {
  // The send ring (g_bytSendRing with g_lngSendRead / g_lngSendWrite) holds at most 127 unsent
  // messages; what SendCommand queues beyond waits here, in order, and moves into the ring as
  // the tick sends.
  MessageRing g_bytSendRing;
  std::deque<GameMessage> sendOverflow;
  // The receive ring (g_bytRecvRing with g_lngRecvRead / g_lngRecvWrite).
  MessageRing g_bytRecvRing;
  // Player-left messages taken from the receive ring during the pause after a hand's results:
  // they wait here, in order, while the messages behind them are dispatched, and are dispatched
  // when the pause ends. They count as unread, so the ring's reset drops them too.
  std::deque<GameMessage> heldPlayerLeft;
  GameMessage g_bytRecvMsg{};  // the message being dispatched
  std::array<uint8_t, 2> g_bytTableToken{};
  QString g_strChatOut;      // the chat line the next chat message carries
  GameMessage g_LoginBuf{};  // CmdLogin, later CmdReconnect
};

// Queues one message for the socket and arms the send slot. A chat message without the plug-in
// marker carries g_strChatOut (and is dropped when it is empty). The queued copy is taken as the
// caller built it; afterwards the caller's array gets the table token in bytes 260-261.
void SendCommand(Client& c, GameMessage& message);

// Both rings' indices to 0 (the queued and unread messages, held ones included, are dropped).
void ResetRingBuffers(Client& c);

// The next message of the send ring, if a whole one is pending (the ring is refilled from the
// messages queued beyond it).
bool TakeQueuedMessage(Client& c, GameMessage& out);

// Hands one received message to its handling; an error inside restores the lobby window and
// drops the rest of the message.
void HandleServerMessage(Client& c, GameMessage& message);

}  // namespace tobrin::core
