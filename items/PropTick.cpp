// The tick's plug-in section: the poll, the held result, the chest countdown.
#include "core/Client.h"
#include "items/BaoXiang.h"
#include "items/PropBridge.h"
#include "items/PropRelay.h"

namespace tobrin::items {

void PropTickSection(core::Client& c) {
  if (PropRunning(c) && !PollPlugin(c)) return;  // the plug-in stopped during the poll
  if (!HeldResultPart(c)) return;
  ChestCountdown(c);
}

}  // namespace tobrin::items
