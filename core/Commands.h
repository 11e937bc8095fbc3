#pragma once
// The outgoing messages the client core builds itself, and the packing of a chat line.

#include <QString>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {

// Offsets of the outgoing messages built here.
inline constexpr int kReadyFlagByte = 15;     // CmdReady: 1 ready, 0 leave
inline constexpr int kLoginFlagByte = 14;     // CmdLogin: always 1
inline constexpr int kLoginAccountByte = 16;  // CmdLogin: account id
inline constexpr int kLoginTicketByte = 32;   // CmdLogin: ticket
inline constexpr int kGameIdByte = 268;       // CmdDeal in, CmdReconnect out: 4 bytes LE
inline constexpr int kChatTextByte = 16;      // CmdChat: the text, at most 100 characters
inline constexpr int kChatMaxChars = 100;

// CmdReady: byte 3 = 16, byte 6 = the own seat bit, byte 15 = 1 (ready) or 0 (leave).
GameMessage BuildReady(uint8_t ownSeatBit, bool ready);
// CmdKeepAlive: byte 3 = 24, byte 6 = the own seat bit.
GameMessage BuildKeepAlive(uint8_t ownSeatBit);
// CmdLogin: byte 3 = 18, byte 14 = 1, the account id from byte 16 and then the ticket from byte
// 32, one byte per character. A character that needs two bytes in the code page, or a text that
// would run past byte 271, raises a run-time error (the caller is start-up, whose trap ends it).
GameMessage BuildLogin(const QString& accountId, const QString& ticket);
// Rewrites a login buffer into CmdReconnect: byte 3 = 28, the table token at 260-261 and the game
// id little-endian at 268-271; everything else stays as the login left it.
void MakeReconnect(GameMessage& buffer, const uint8_t token[2], int32_t gameId);

// Packs a chat line into a command-19 message: at most its first 100 characters from byte 16,
// one byte per single-byte character and lead then trail byte for a double-byte one, then zeros
// through byte 271.
void PackChatText(GameMessage& message, const QString& text);

}  // namespace tobrin::core
