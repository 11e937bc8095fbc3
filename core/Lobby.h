#pragma once
// The lobby link: the lobby's window found by its title, numbered messages both ways, and the
// lobby's window restored and minimised.

#include <cstdint>

#include "platform/desktop/DesktopServices.h"

namespace tobrin::core {

class Client;

enum LobbyMessage : uint32_t {
  LOBBY_RECONNECT = 22,
  LOBBY_ASKLEAVE = 771,
  LOBBY_LEFT = 1024,
  LOBBY_BUSY = 1125,
  LOBBY_LOGINPENDING = 1126,
  LOBBY_HANDSTART = 1127,
};

// The lobby window by g_strLobbyTitle (stored in g_hLobbyWnd); 0 when there is none. Our own
// windows never count: a table window with the lobby's title (an empty one, say) is not the lobby.
desktop::WindowHandle FindLobby(Client& c);
// Posts the message with both parameters 0 when the lobby window exists.
void PostToLobby(Client& c, uint32_t message);
// Restore / minimise the lobby window; nothing for an empty title; the process ends when a
// title is set and no such window exists.
void RestoreLobby(Client& c);
void MinimizeLobby(Client& c);
// The table window's procedure: handles 22, 771, 1024 and 1125 and hands everything else on.
bool LobbyWndProc(Client& c, const desktop::WindowMessage& message);

}  // namespace tobrin::core
