// Placeholders for the skin, the resize and key handlers and the chat display, which come with
// the table window subsystem; MinWealthMultiple is complete.
#include "window/WindowProcedures.h"

#include "core/Client.h"

namespace tobrin::window {

void DrawFormSkin(core::Client&) {}
void MainForm_Resize(core::Client&) {}
void Pic1_KeyDown(core::Client&, int&, int) {}
void ShowChat(core::Client&, const core::GameMessage&) {}
void ClearChatLog(core::Client&) {}

int32_t MinWealthMultiple(core::Client& c) {
  int32_t best = 0;
  for (int32_t v : c.profiles.g_lngSeatWealth) {
    if (v > 0 && (best == 0 || v < best)) best = v;
  }
  return best;
}

}  // namespace tobrin::window
