#pragma once
// The item plug-in's members that the table window's buttons and keys call. Each acts only while
// the plug-in runs (Prop_GameDllState > 0); the bridge holds the plug-in object.

#include <cstdint>

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

// Whether the plug-in runs.
bool PluginRuns(core::Client& c);
// The plug-in's hot key: F1 to F6 (112 to 117).
void PluginSetKeyDown(core::Client& c, int16_t key);
// Another panel opens: the plug-in closes its bank view (state 2).
void PluginSetBankState(core::Client& c, int16_t state);
// The table window was restored: the plug-in puts its windows back in place.
void PluginFixBuffPos(core::Client& c);
// The mouse left the own-items label over the table: the plug-in's video panel closes.
void PluginCloseVideo(core::Client& c);

}  // namespace tobrin::window
