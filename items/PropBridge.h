#pragma once
// The item plug-in bridge as the client core calls it: start and stop, the plug-in's members,
// and the tick's poll section.

#include <QString>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::items {

void InitGameDll(core::Client& c);
void ExitGameDll(core::Client& c, int16_t code);
void ClearPropShow(core::Client& c);
// Whether the plug-in object exists (it may exist while not running).
bool PropDllExists(core::Client& c);
// Members of the plug-in object.
void Prop_Rec_MSG(core::Client& c, core::GameMessage& message);
void Prop_rec_state(core::Client& c, int16_t what, bool connected);
void Prop_ClearUser(core::Client& c, int16_t position);
bool Prop_SetUserinfo(core::Client& c, QString& nickname, QString& accountId, uint8_t& seatBit,
                      int16_t& position, bool hasCredit, uint8_t& sex, QString& title,
                      QString& figure);
void Prop_InitShowEnd(core::Client& c);
void Prop_UpdataMyProp(core::Client& c, bool value);
// The tick's plug-in section (runs while Prop_bPolling is set).
void PropTickSection(core::Client& c);

}  // namespace tobrin::items
