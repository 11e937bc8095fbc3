#pragma once
// Readers of the fields of a received message: text in its three forms and numbers beyond the
// framing's plain ones. Every handler of a server message reads its fields through these.

#include <QString>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {

// Text fields [from, from + length).
// Single-byte: one character per byte up to the first 0.
QString ReadSingleByteText(const GameMessage& m, int from, int length);
// Pairs: two bytes per character (the first the high byte of the GBK code); a 0 first byte ends.
QString ReadPairText(const GameMessage& m, int from, int length);
// GBK text from `from` while the position is below `end` and the byte is not 0; a byte of 128 or
// more takes the byte after it (even at `end`).
QString ReadGbkText(const GameMessage& m, int from, int end);
// The character of a lead byte and the byte after it, whatever that holds (a 0 adds nothing).
QString GbkPair(uint8_t lead, uint8_t trail);

// An unsigned 64-bit little-endian field as a double.
double ReadU64(const GameMessage& m, int at);
// A signed 32-bit little-endian field accumulated with overflow checks: a highest byte of 128 or
// more raises Overflow (the room's wealth multiple is never negative).
int32_t ReadCheckedS32(const GameMessage& m, int at);

}  // namespace tobrin::core
