#pragma once
// Showing chat: every command 19 the server relays (the local player's own lines included) goes
// to the chat log, and its first 45 characters to the two-line ticker; a player's line passes
// the word filter first, shows "你" for the local nickname, and makes the chat-log button blink
// when it comes from another seat; a quick phrase shows in a speech bubble beside the speaker
// and, for list 1, plays the speaker's recorded voice.

#include <QString>

#include "core/GameMessage.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {
class Client;
struct PlayerInfo;
}  // namespace tobrin::core

namespace tobrin::window {

// ShowChat and ClearChatLog: window/WindowProcedures.h.
// Adds a text to the chat log in lines of 44 columns and scrolls to its last line.
void AddChatLogLine(core::Client& c, const QString& text);
// The ticker rule: the first line of an empty ticker lands on the upper line; from then on the
// newest line is the lower one and the line before it moves up.
void AddTickerLine(core::Client& c, const QString& line);
// The voice file of a list-1 phrase spoken by the player: the voice folder, "v", the voice,
// its set, sex and kind, the letter of the code given and the number given, ".wav".
QString VoiceFileName(const core::PlayerInfo& speaker, const QString& voiceDir, uint8_t letter,
                      uint8_t number);

}  // namespace tobrin::window
