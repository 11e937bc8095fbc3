#pragma once
// The 272-byte record exchanged with the game server in both directions, and the command table.
// This header is the one piece the tools (server, lobby) share with the client: it holds only the
// framing and the numbers, no client behaviour.

#include <array>
#include <cstdint>

namespace tobrin::core {

inline constexpr int kMessageSize = 272;
using GameMessage = std::array<uint8_t, kMessageSize>;

// Byte offsets every command shares.
inline constexpr int kCommandByte = 3;
inline constexpr int kSeatByte = 6;
inline constexpr int kTokenByte = 260;  // two bytes: the table token

// Command numbers (byte 3).
enum Command : uint8_t {
  CmdDeal = 1,              // in
  CmdTurn = 2,              // in
  CmdPlay = 3,              // out
  CmdResult = 9,            // in, four per hand
  CmdReady = 16,            // out: ready (byte 15 = 1) or leave (byte 15 = 0)
  CmdTableState = 16,       // in
  CmdLogin = 18,            // out
  CmdLoginResult = 18,      // in
  CmdChat = 19,             // both
  CmdUserInfo = 20,         // in
  CmdPlayerLeft = 21,       // in
  CmdNotice = 22,           // in
  CmdPlayerReady = 23,      // in
  CmdKeepAlive = 24,        // out
  CmdReconnect = 28,        // out
  CmdReconnectResult = 29,  // in
  CmdItem44 = 44,           // in
  CmdItem = 45,             // both: item plug-in traffic
  CmdItemScore = 46,        // in
};

// Chat messages whose bytes 236..239 (big-endian) hold one of these belong to the item plug-in.
inline constexpr int kPluginMarkerByte = 236;
inline constexpr uint32_t kPluginMarkerA = 272;
inline constexpr uint32_t kPluginMarkerB = 260;

inline uint16_t GetU16(const GameMessage& m, int at) {
  return static_cast<uint16_t>(m[at] | (m[at + 1] << 8));
}
inline uint32_t GetU32(const GameMessage& m, int at) {
  return static_cast<uint32_t>(m[at]) | (static_cast<uint32_t>(m[at + 1]) << 8) |
         (static_cast<uint32_t>(m[at + 2]) << 16) | (static_cast<uint32_t>(m[at + 3]) << 24);
}
inline uint64_t GetU64(const GameMessage& m, int at) {
  return static_cast<uint64_t>(GetU32(m, at)) | (static_cast<uint64_t>(GetU32(m, at + 4)) << 32);
}
inline uint32_t GetU32BE(const GameMessage& m, int at) {
  return (static_cast<uint32_t>(m[at]) << 24) | (static_cast<uint32_t>(m[at + 1]) << 16) |
         (static_cast<uint32_t>(m[at + 2]) << 8) | static_cast<uint32_t>(m[at + 3]);
}
inline void PutU16(GameMessage& m, int at, uint16_t v) {
  m[at] = static_cast<uint8_t>(v);
  m[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(GameMessage& m, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutU64(GameMessage& m, int at, uint64_t v) {
  for (int i = 0; i < 8; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutU32BE(GameMessage& m, int at, uint32_t v) {
  for (int i = 0; i < 4; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * (3 - i)));
}

inline bool HasPluginMarker(const GameMessage& m) {
  uint32_t v = GetU32BE(m, kPluginMarkerByte);
  return m[kCommandByte] == CmdChat && (v == kPluginMarkerA || v == kPluginMarkerB);
}

}  // namespace tobrin::core
