#pragma once
// What the settlement keeps between the result messages of a hand.

#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::table {

struct SettlementState {
  // The hand's result messages in arrival order, and how many have come (0..3 between hands;
  // back to 0 only when a sheet has been built).
  std::array<core::GameMessage, 4> g_bytResult{};
  int16_t g_nResultCount = 0;
  // The room stake of the last sheet. The server sends it unsigned, so it is kept unsigned: a
  // stake of 2^31 coins or more is a stake like any other.
  uint32_t g_lngRoomStake = 0;
  // The handlers of the score and ranking windows that need the client are installed.
  bool windowsWired = false;
};

}  // namespace tobrin::table
