#pragma once
// The table window procedures the client core calls by name: the skin, the resize handler, the
// table's key handler, the chat display and the wealth display's value.

#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

// Draws the skin frame around the table.
void DrawFormSkin(core::Client& c);
// MainForm.Form_Resize: every resize event of the table window.
void MainForm_Resize(core::Client& c);
// MainForm.Pic1_KeyDown: a key on the table surface (the tick passes 112, the boss key).
void Pic1_KeyDown(core::Client& c, int& keyCode, int shift);
// Shows a received chat message.
void ShowChat(core::Client& c, const core::GameMessage& message);
// Empties the chat log (the Talk window's list).
void ClearChatLog(core::Client& c);
// The chat's procedures other parts call: the chat-line rule and the avatar click
// (window/ChatInput.h), the chat log and ticker lines (window/ChatDisplay.h), the chat log
// window and its toggle (window/Talk.h), the phrase window (window/huifu.h), and the chat's
// handlers on the table window (window/ChatEvents.h).
// The smallest positive wealth multiple of the four seats, 0 when none is positive.
int32_t MinWealthMultiple(core::Client& c);

}  // namespace tobrin::window
