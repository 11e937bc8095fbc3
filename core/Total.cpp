/*
 * Queues outgoing messages for the send slot. SendCommand appends to the ring while it has room
 * and nothing waits in sendOverflow, and otherwise to that deque. Each TakeQueuedMessage takes one
 * message from the ring and moves the oldest overflow message in, so the order is kept.
 * ResetRingBuffers empties both rings and both deques.
 */
#include "core/Total.h"

#include "core/Client.h"
#include "core/Commands.h"

namespace tobrin::core {

namespace {

// The ring holds 127 messages: a 128th would bring the write index onto the read index, and
// the ring would read as empty.
bool RingHasRoom(const MessageRing& ring) {
  return ring.Pending() + kMessageSize < kRingSize;
}

void PutInRing(MessageRing& ring, const GameMessage& m) {
  for (uint8_t b : m) ring.Put(b);
}

}  // namespace

void SendCommand(Client& c, GameMessage& message) {
  TotalState& t = c.total;
  if (message[kCommandByte] == CmdChat && !HasPluginMarker(message)) {
    if (t.g_strChatOut.isEmpty()) return;
    PackChatText(message, t.g_strChatOut);
    t.g_strChatOut.clear();
  }
  // Once anything has overflowed, later messages queue behind it even when the ring has room
  // again.
  if (t.sendOverflow.empty() && RingHasRoom(t.g_bytSendRing)) {
    PutInRing(t.g_bytSendRing, message);
  } else {
    t.sendOverflow.push_back(message);
  }
  message[kTokenByte] = t.g_bytTableToken[0];
  message[kTokenByte + 1] = t.g_bytTableToken[1];
  ArmSlot(c, TASK_SEND);
}

bool TakeQueuedMessage(Client& c, GameMessage& out) {
  TotalState& t = c.total;
  if (!t.g_bytSendRing.HasMessage()) return false;
  out = t.g_bytSendRing.Take();
  // One message has just left the ring, so the one moved in fits.
  if (!t.sendOverflow.empty()) {
    PutInRing(t.g_bytSendRing, t.sendOverflow.front());
    t.sendOverflow.pop_front();
  }
  return true;
}

void ResetRingBuffers(Client& c) {
  c.total.g_bytSendRing.Reset();
  c.total.sendOverflow.clear();
  c.total.g_bytRecvRing.Reset();
  c.total.heldPlayerLeft.clear();
}

}  // namespace tobrin::core
