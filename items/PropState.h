#pragma once
// The item plug-in bridge's state that the client core reads and writes. The item subsystem
// extends this with the rest of its state.

#include <QString>
#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::items {

struct PropState {
  int16_t Prop_swicth = 0;        // command-line field 14: 1 = the plug-in may be started
  int16_t Prop_nInitArg = 0;      // command-line field 15
  int16_t Prop_GameDllState = 0;  // > 0 running; -1 off for this table
  bool Prop_bPolling = false;
  int16_t Prop_nResultCount = 0;
  int16_t Prop_nEndShowState = 0;
  bool Prop_bResultHeld = false;
  bool Prop_bScoreReady = false;
  bool Prop_bExitAfterShow = false;
  core::GameMessage g_bytHeldResult{};
  std::array<double, 4> g_dblPropScoreAdj{};
  std::array<QString, 4> g_strPropScoreText;
};

}  // namespace tobrin::items
