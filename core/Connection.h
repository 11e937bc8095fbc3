#pragma once
// The socket's events: received bytes into the receive ring (game stream) or the proxy buffer
// (SOCKS5 handshake), and the peer's close.

#include "core/GameMessage.h"

namespace tobrin::core {

class Client;

// MainForm.Winsock1_DataArrival.
void Winsock1_DataArrival(Client& c, int bytesTotal);
// No room is left for what was received: the lobby window is restored and the process ends.
[[noreturn]] void ReceiveOverflow(Client& c);
// MainForm.Winsock1_Close.
void Winsock1_Close(Client& c);
// Whether the table socket is connected.
bool Connected(Client& c);
// Writes a whole message straight to the socket (the login, the leave message); nothing when the
// socket is not connected.
void SendStraight(Client& c, const GameMessage& message);

}  // namespace tobrin::core
