#pragma once
// The item plug-in bridge: starting and stopping the plug-in, the calls made on it, and its
// hooks in the table window (the bank button, the own-items label with the video panel, the
// function keys, the chest images and the item timer).
//
// Members are called only while the plug-in runs (Prop_GameDllState > 0), except Initdll,
// GetBaoInfo, SetUserinfo and a closing ShowVezraVideo; the callers check the state, the
// wrappers below only need the object (without one they do nothing). A failure inside the
// plug-in reaches the caller as a run-time error.

#include <QString>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::items {

// Where the plug-in lies, under the program's folder (never the working folder, from which any
// library could be slipped in), and the class it is created by.
inline const QString kPropDllPath = QStringLiteral(".\\plugin\\tools\\PropDll.dll");
inline const QString kPropDllClass = QStringLiteral("RodeRidize.PropDll");

// Starts the plug-in; True when it runs. Any run-time error ends it with False.
bool InitGameDll(core::Client& c);
// Stops a running plug-in: code 1 at program end, 0 otherwise.
void ExitGameDll(core::Client& c, int16_t code);
// Whether the plug-in object exists (it may exist while not running).
bool PropDllExists(core::Client& c);
// The plug-in runs (state 1 or 2).
bool PropRunning(core::Client& c);

// Members of the plug-in object.
void Prop_Rec_MSG(core::Client& c, core::GameMessage& message);
void Prop_rec_state(core::Client& c, int16_t what, bool connected);
void Prop_ClearUser(core::Client& c, int16_t position);
bool Prop_SetUserinfo(core::Client& c, QString& nickname, QString& accountId, uint8_t& seatBit,
                      int16_t& position, bool hasCredit, uint8_t& sex, QString& title,
                      QString& figure);
void Prop_InitShowEnd(core::Client& c);
void Prop_InitShowNext(core::Client& c, bool newHand);
void Prop_ShowGif(core::Client& c, int16_t which, bool open);
// 0 the bank button, 2 another panel opens (the settings, score, ranking and leave buttons, Esc).
void Prop_setbankstate(core::Client& c, int16_t state);
// F1..F6 (112..117), from the key handlers and the boss-key paths.
void Prop_SetKeyDown(core::Client& c, int16_t key);
bool Prop_ShowVezraVideo(core::Client& c, int16_t position, bool show, int16_t reserved);
// The table window was restored from the taskbar.
void Prop_FixBuffPos(core::Client& c);
void Prop_UpdataMyProp(core::Client& c, bool value);

// Table-window handlers (installed on the window's controls at the plug-in's start).
void Bank_Click(core::Client& c);
void Proponeself_MouseMove(core::Client& c, int button, int shift, double x, double y);
// The mouse left the own-items label over the table surface (Pic1_MouseMove): closes the
// video panel the label opened.
void CloseVideoPanel(core::Client& c);

// The tick's plug-in section (runs while Prop_bPolling is set): the poll of the plug-in's
// outputs, the held result of the hand and the chest countdown.
void PropTickSection(core::Client& c);
// ClearPropShow: at every deal for the local seat while the plug-in runs.
void ClearPropShow(core::Client& c);

}  // namespace tobrin::items
