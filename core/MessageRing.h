#pragma once
// A ring of 34816 bytes (exactly 128 messages) between the socket and the rest of the client.
// Writes go byte by byte; the reader takes whole 272-byte messages. Both indices start at 0 and
// the read index moves in whole messages only, so a received message always lies in one stretch.

#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {

inline constexpr int32_t kRingSize = 0x8800;  // 34816 = 128 * 272

struct MessageRing {
  std::array<uint8_t, kRingSize> bytes{};
  int32_t read = 0;
  int32_t write = 0;

  int32_t Pending() const { return (write + kRingSize - read) % kRingSize; }
  bool HasMessage() const { return Pending() >= kMessageSize; }
  // Both indices to 0; the contents stay.
  void Reset() { read = write = 0; }
  // Takes back the bytes of a message whose rest never came (the connection was lost), so that
  // the next stream's first byte starts a message.
  void DropIncompleteMessage() {
    write = (write + kRingSize - Pending() % kMessageSize) % kRingSize;
  }

  // Stores one byte at the write index and advances it. Returns false when the write index
  // has run onto the read index (the ring is full and has lost everything pending).
  bool Put(uint8_t byte) {
    bytes[write] = byte;
    write = (write + 1) % kRingSize;
    return write != read;
  }
  // Copies the 272 bytes at the read index, byte by byte with wrap, without moving it.
  GameMessage Peek() const {
    GameMessage m;
    for (int i = 0; i < kMessageSize; ++i) m[i] = bytes[(read + i) % kRingSize];
    return m;
  }
  // Peek, then the read index moves past the message.
  GameMessage Take() {
    GameMessage m = Peek();
    read = (read + kMessageSize) % kRingSize;
    return m;
  }
};

}  // namespace tobrin::core
