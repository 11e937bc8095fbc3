/*
 * Handles typing and sending chat through state kept in c.window. Enter sends only while
 * g_bChatReady is set, and TimerChat restores that flag after a send. Tou_Click puts a whisper
 * prefix in the box and records the target seat. Backspace into that prefix is noticed in
 * Chat_KeyPress and acted on in the following Chat_Change. Every outgoing line passes
 * ComposeAndSend, which leaves the composed text in g_strChatOut and sends the message.
 */
#include "window/ChatInput.h"

#include "core/Client.h"
#include "core/Total.h"
#include "platform/text/VbConvert.h"
#include "table/MainForm.h"
#include "window/Talk.h"

namespace tobrin::window {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kWhisperTargetByte = 11;
// More lines than this in the chat log: the next key in the chat box empties it.
constexpr int kChatLogLimit = 100;

const QString& OwnNickname(core::Client& c) {
  return c.profiles.g_Players[0].Nickname;
}

// Composes the line (a whisper carries `body`), ends the whisper, empties the box and sends.
void ComposeAndSend(core::Client& c, core::GameMessage& message, bool whisper, const QString& body,
                    const QString& publicText) {
  WindowState& w = c.window;
  QString line;
  if (whisper) {
    // When the target is 0, the receiver's ShowChat sees no whisper and shows the line as it was
    // composed.
    message[kWhisperTargetByte] = static_cast<uint8_t>(w.g_nWhisperTo);
    // Without the target's seat the whisper travels as a public line that names the target.
    line = w.g_nWhisperTo != 0 ? body : OwnNickname(c) + w.g_strWhisperPrefix.mid(1) + body;
  } else {
    line = OwnNickname(c) + kPublicMarker + publicText;
  }
  // The whisper prefix ends with every send, so the next line is public unless an avatar is
  // clicked again.
  w.g_strWhisperPrefix.clear();
  c.MainForm().Chat.SetText(QString());
  c.total.g_strChatOut = line;
  core::SendCommand(c, message);
}

bool PrefixStandsIn(const WindowState& w, const QString& text) {
  // The check uses contains, not startsWith, so the prefix counts wherever it stands. With no
  // prefix set, a line is never a whisper.
  return !w.g_strWhisperPrefix.isEmpty() && text.contains(w.g_strWhisperPrefix);
}

}  // namespace

QString WhisperPrefix(const QString& nickname) {
  return QStringLiteral("你对") + nickname + QStringLiteral("说 ：");
}

core::GameMessage NewChatMessage(core::Client& c) {
  // The message is value-initialised, so every byte except the two set here is 0.
  core::GameMessage m{};
  m[core::kCommandByte] = core::CmdChat;
  m[core::kSeatByte] = c.table.custom[0].SeatBit;
  return m;
}

void ApplyChatLineRule(core::Client& c, core::GameMessage& message, const QString& text) {
  const WindowState& w = c.window;
  const bool whisper = PrefixStandsIn(w, text);
  // The body is the text after the prefix's length, counted from the start. For example,
  // WhisperPrefix("bob") is 8 characters, so "你对bob说 ：hi" gives "hi".
  ComposeAndSend(c, message, whisper, whisper ? text.mid(w.g_strWhisperPrefix.size()) : QString(),
                 text);
}

void ApplyPhraseLineRule(core::Client& c, core::GameMessage& message, const QString& phrase) {
  // The prefix is looked for in the chat box, not in the phrase, and the typed text is not sent.
  const bool whisper = PrefixStandsIn(c.window, c.MainForm().Chat.Text());
  ComposeAndSend(c, message, whisper, phrase, phrase);
}

void Chat_KeyPress(core::Client& c, int keyAscii) {
  WindowState& w = c.window;
  table::MainForm& f = c.MainForm();
  forms::ListBox& log = TalkWindow(c).Text1;
  // Once the log holds more than kChatLogLimit lines, any key clears it before the key is handled.
  if (log.ListCount() > kChatLogLimit) log.Clear();
  // Spectators get no response to Enter at all, not even the too-fast line.
  if (keyAscii == kEnter && !c.session.g_bWatching) {
    if (w.g_bChatReady) {
      w.g_bChatReady = false;
      // Arming TimerChat starts the pause. Only after TimerChat_Timer sets g_bChatReady again can
      // the next Enter send.
      f.TimerChat.SetEnabled(true);
      core::GameMessage message = NewChatMessage(c);
      const QString text = f.Chat.Text();
      // An empty box, or one holding only the trimmed whisper prefix, sends nothing, but the pause
      // still starts.
      if (!text.isEmpty() && text::Trim(text) != w.g_strWhisperPrefix) {
        ApplyChatLineRule(c, message, text);
      }
    } else if (!f.Chat.Text().isEmpty()) {
      log.AddItem(kTooFastLine);
      f.Chat.SetText(QString());
      log.SetTopIndex(log.ListCount() - 1);
    }
  }
  // The text is saved as it stands before the deletion. If the caret is within the prefix or at
  // its end, the flag tells Chat_Change to drop the whole prefix.
  if (!w.g_strWhisperPrefix.isEmpty() && keyAscii == kBackspace) {
    w.m_strChatSaved = f.Chat.Text();
    if (w.g_strWhisperPrefix.size() >= f.Chat.SelStart()) w.m_bDropPrefix = true;
  }
}

void Chat_Change(core::Client& c) {
  WindowState& w = c.window;
  if (!w.m_bDropPrefix) return;
  w.m_bDropPrefix = false;
  forms::TextBox& box = c.MainForm().Chat;
  // The prefix's length is cut from the text saved before the Backspace, so whatever followed the
  // prefix survives. For example, "你对bob说 ：hi" becomes "hi".
  box.SetText(w.m_strChatSaved.mid(w.g_strWhisperPrefix.size()));
  w.g_strWhisperPrefix.clear();
  w.g_strWhisperRest.clear();
  w.g_nWhisperTo = 0;
  box.SetSelStart(static_cast<int>(box.Text().size()));
}

void Chat_GotFocus(core::Client& c) {
  c.window.g_bChatFocus = true;
}

void Chat_LostFocus(core::Client& c) {
  c.window.g_bChatFocus = false;
}

void TimerChat_Timer(core::Client& c) {
  c.MainForm().TimerChat.SetEnabled(false);
  c.window.g_bChatReady = true;
}

void Tou_Click(core::Client& c, int index) {
  // Only display positions 1 to 3, the other seats, can be whispered to, and only while logged in.
  if (!c.session.g_bLoggedIn || index < 1 || index > 3) return;
  const QString& nickname = c.profiles.g_Players[index].Nickname;
  if (nickname.isEmpty()) return;
  WindowState& w = c.window;
  forms::TextBox& box = c.MainForm().Chat;
  const QString prefix = WhisperPrefix(nickname);
  w.g_strWhisperRest = box.Text();
  // The seat bit is taken at click time. If it is 0, the whisper later goes out as a public line
  // naming the target.
  w.g_nWhisperTo = c.table.custom[index].SeatBit;
  // If the box holds the previous prefix, that prefix's length is cut from its start. Clicking
  // another avatar therefore swaps the target without doubling the prefix.
  if (!box.Text().isEmpty() && w.g_strWhisperRest.contains(w.g_strWhisperPrefix)) {
    w.g_strWhisperRest = w.g_strWhisperRest.mid(w.g_strWhisperPrefix.size());
  }
  w.g_strWhisperPrefix = prefix;
  box.SetText(prefix + w.g_strWhisperRest);
  box.SetSelStart(static_cast<int>(box.Text().size()));
  box.SetFocus();
}

}  // namespace tobrin::window
