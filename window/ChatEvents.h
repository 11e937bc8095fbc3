#pragma once
// Installs the chat's handlers on the table window: the chat box (key press, change, focus),
// its timer TimerChat, the avatars' clicks, the chat-log label Lbchat and the quick-phrase
// pictures imgword1 and imgword2.

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

void WireChatEvents(core::Client& c);

}  // namespace tobrin::window
