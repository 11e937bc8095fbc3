// The bridge does not hold a plug-in object yet (items/PropBridge.h has no members for these
// calls), so nothing reaches a plug-in here; every caller already applies the running test.
#include "window/PluginCalls.h"

#include "core/Client.h"

namespace tobrin::window {

bool PluginRuns(core::Client& c) {
  return c.items.Prop_GameDllState > 0;
}

void PluginSetKeyDown(core::Client& c, int16_t) {
  if (!PluginRuns(c)) return;
}

void PluginSetBankState(core::Client& c, int16_t) {
  if (!PluginRuns(c)) return;
}

void PluginFixBuffPos(core::Client& c) {
  if (!PluginRuns(c)) return;
}

void PluginCloseVideo(core::Client&) {}

}  // namespace tobrin::window
