#pragma once
// The window messages the lobby and the table client exchange (both parameters 0), and how the
// lobby stand-in names them.

#include <QString>
#include <cstdint>

#include "platform/desktop/DesktopServices.h"

namespace tobrin::lobby {

enum LobbyMessage : uint32_t {
  LOBBY_RECONNECT = 22,       // to the client: connect now; from it: connection still pending
  LOBBY_ASKLEAVE = 771,       // to the client: leave if possible; from it: logged in
  LOBBY_LEFT = 1024,          // to the client: leave now; from it: no hand running / left
  LOBBY_BUSY = 1125,          // to the client: is a hand running?; from it: a hand is running
  LOBBY_LOGINPENDING = 1126,  // from the client: cannot leave, login reply pending
  LOBBY_HANDSTART = 1127,     // from the client: a hand started for its seat
};

// The messages the lobby's buttons send, in button order.
inline constexpr uint32_t kSentMessages[] = {LOBBY_RECONNECT, LOBBY_ASKLEAVE, LOBBY_LEFT,
                                             LOBBY_BUSY};

// "LOBBY_ASKLEAVE" and the like; empty for a number that is not a lobby message.
QString MessageName(uint32_t message);
bool IsLobbyMessage(uint32_t message);
// What a message means in the direction it travels.
QString MeaningToClient(uint32_t message);
QString MeaningFromClient(uint32_t message);

// One line of the received-messages log file: the number, and for a system command its
// command ("274 restore", "274 minimize", "274 <wParam>" for others).
QString LogFileLine(const desktop::WindowMessage& message);
// The same message described for the window's log.
QString DescribeReceived(const desktop::WindowMessage& message);

}  // namespace tobrin::lobby
