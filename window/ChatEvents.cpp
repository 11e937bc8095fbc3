/*
 * Connects the table window's chat controls to their handlers. Each lambda captures the client by
 * reference, so the client must outlive the form, and a repeated call reassigns each handler.
 */
#include "window/ChatEvents.h"

#include "core/Client.h"
#include "table/MainForm.h"
#include "window/ChatInput.h"
#include "window/QuickPhrase.h"
#include "window/Talk.h"

namespace tobrin::window {

void WireChatEvents(core::Client& c) {
  table::MainForm& f = c.MainForm();
  f.Chat.KeyPress = [&c](int& keyAscii) { Chat_KeyPress(c, keyAscii); };
  f.Chat.Change = [&c] { Chat_Change(c); };
  f.Chat.GotFocus = [&c] { Chat_GotFocus(c); };
  f.Chat.LostFocus = [&c] { Chat_LostFocus(c); };
  f.TimerChat.OnTimer = [&c] { TimerChat_Timer(c); };
  f.Tou.Click = [&c](int index) { Tou_Click(c, index); };
  f.Lbchat.Click = [&c] { Lbchat_Click(c); };
  f.imgword1.Click = [&c] { imgword1_Click(c); };
  f.imgword2.Click = [&c] { imgword2_Click(c); };
  // The four mouse-move arguments are dropped, and the handlers receive only the client.
  f.imgword1.MouseMove = [&c](int, int, double, double) { imgword1_MouseMove(c); };
  f.imgword2.MouseMove = [&c](int, int, double, double) { imgword2_MouseMove(c); };
}

}  // namespace tobrin::window
