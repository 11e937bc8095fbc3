#pragma once
// Typing and sending chat: the chat box Chat of the table window with Enter limited to one line
// per 800 ms (refused to spectators), whispers started by a click on another player's avatar,
// Backspace into the whisper prefix, and the chat-line rule that composes every outgoing line.

#include <QString>

#include "core/GameMessage.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

// "说道： ", after the speaker's nickname in a public line.
inline const QString kPublicMarker = QStringLiteral("说道： ");
// The chat log's line for an Enter that came too soon.
inline const QString kTooFastLine = QStringLiteral("（发送消息太快！）");

// The prefix a click on the avatar of the player with this nickname puts in the chat box.
QString WhisperPrefix(const QString& nickname);

// A chat message as the client starts one: command 19 and the own seat bit, all else 0.
core::GameMessage NewChatMessage(core::Client& c);

// The chat-line rule for a text taken from the chat box (Enter, the send button): a whisper when
// the whisper prefix stands anywhere in it (the text after the prefix's length goes to the
// target, or, with no target seat known, a public line naming the target), else the own
// nickname, "说道： " and the text. Ends the whisper, empties the chat box and sends.
void ApplyChatLineRule(core::Client& c, core::GameMessage& message, const QString& text);
// The same for a quick phrase: a whisper when the prefix stands in the chat box; the phrase is
// sent whatever was typed.
void ApplyPhraseLineRule(core::Client& c, core::GameMessage& message, const QString& phrase);

// The table window's handlers of the chat box, its timer and the avatars.
void Chat_KeyPress(core::Client& c, int keyAscii);
void Chat_Change(core::Client& c);
void Chat_GotFocus(core::Client& c);
void Chat_LostFocus(core::Client& c);
void TimerChat_Timer(core::Client& c);
// A click on the avatar of display position index (the item plug-in calls it too, with 1..3).
void Tou_Click(core::Client& c, int index);

}  // namespace tobrin::window
