// MinWealthMultiple. The skin is in window/Skin.cpp, the resize and the table's key handler in
// window/HotKeys.cpp, the chat display in window/ChatDisplay.cpp.
#include "window/WindowProcedures.h"

#include "core/Client.h"

namespace tobrin::window {

int32_t MinWealthMultiple(core::Client& c) {
  int32_t best = 0;
  for (int32_t v : c.profiles.g_lngSeatWealth) {
    if (v > 0 && (best == 0 || v < best)) best = v;
  }
  return best;
}

}  // namespace tobrin::window
