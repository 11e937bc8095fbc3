// Placeholders: the item plug-in bridge comes with its own subsystem. Until then no plug-in is
// ever created, so nothing runs and every member call has no effect.
#include "items/PropBridge.h"

namespace tobrin::items {

void InitGameDll(core::Client&) {}
void ExitGameDll(core::Client&, int16_t) {}
void ClearPropShow(core::Client&) {}
bool PropDllExists(core::Client&) {
  return false;
}
void Prop_Rec_MSG(core::Client&, core::GameMessage&) {}
void Prop_rec_state(core::Client&, int16_t, bool) {}
void Prop_ClearUser(core::Client&, int16_t) {}
bool Prop_SetUserinfo(core::Client&, QString&, QString&, uint8_t&, int16_t&, bool, uint8_t&,
                      QString&, QString&) {
  return true;
}
void Prop_InitShowEnd(core::Client&) {}
void Prop_UpdataMyProp(core::Client&, bool) {}
void PropTickSection(core::Client&) {}

}  // namespace tobrin::items
