// Typing and sending chat in the chat box: the 800 ms limit, the spectator, the composition of
// public lines and whispers, the whisper prefix with avatar clicks and Backspace, and the chat
// log emptied when it grows too long.
#include <gtest/gtest.h>

#include "tests/window/ChatKit.h"
#include "window/ChatInput.h"

namespace tobrin::test {
namespace {

// The local notice that Enter came before the 800 ms cool-down was over.
const QString kTooFast = QStringLiteral("（发送消息太快！）");

QString PrefixFor(const QString& name) {
  // The whisper prefix an avatar click puts in the chat box: the seat's name between two fixed
  // parts.
  return QStringLiteral("你对") + name + QStringLiteral("说 ：");
}

TEST(ChatInputTest, EnterSendsAPublicLineInTheSendersName) {
  ChatClient cc;
  cc.Type(QStringLiteral("出七吧 ok"));
  cc.Enter();
  EXPECT_EQ(cc.f().Chat.Text(), QString());
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  const core::GameMessage& m = sent[0];
  EXPECT_EQ(m[core::kCommandByte], core::CmdChat);
  EXPECT_EQ(m[core::kSeatByte], kOwnBit);
  // A public line has zero in bytes 9 and 11; byte 11 holds the target, as in Relay.
  EXPECT_EQ(m[9], 0);
  EXPECT_EQ(m[11], 0);
  EXPECT_EQ(ChatText(m), kOwnName + QStringLiteral("说道： 出七吧 ok"));
  // The line is shown only when the server sends it back.
  EXPECT_TRUE(cc.Log().isEmpty());
}

TEST(ChatInputTest, OneLinePer800MsCountedFromEveryEnter) {
  ChatClient cc;
  // An Enter on an empty box sends nothing but starts the cool-down.
  cc.Enter();
  cc.h.Advance(500);
  cc.Type(QStringLiteral("太快"));
  cc.Enter();
  EXPECT_EQ(cc.Log(), QStringList{kTooFast});
  EXPECT_EQ(cc.f().Chat.Text(), QString()) << "the typed text is lost";
  // A too-early Enter on an empty box reports nothing.
  cc.Enter();
  EXPECT_EQ(cc.Log().size(), 1);
  cc.h.Advance(299);
  cc.Type(QStringLiteral("ok"));
  // 799 ms after the first Enter: still refused, so the log holds two notices.
  cc.Enter();
  EXPECT_EQ(cc.Log().size(), 2) << "799 ms after the first Enter";
  cc.h.Advance(1);
  cc.Type(QStringLiteral("ok"));
  // At 800 ms after the first Enter the line goes, so Enters refused during the cool-down do not
  // prolong it.
  cc.Enter();
  // The next line again waits 800 ms from that Enter.
  cc.Type(QStringLiteral("again"));
  cc.Enter();
  // The line typed right after the send is refused, so only "ok" was sent.
  EXPECT_EQ(cc.Log().size(), 3);
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ChatText(sent[0]), kOwnName + QStringLiteral("说道： ok"));
}

TEST(ChatInputTest, ASpectatorsEnterDoesNothing) {
  ChatClient cc;
  cc.c().session.g_bWatching = true;
  cc.Type(QStringLiteral("hello"));
  cc.Enter();
  EXPECT_EQ(cc.f().Chat.Text(), QStringLiteral("hello"));
  // A spectator's Enter leaves the text, starts no cool-down and sends nothing.
  EXPECT_TRUE(cc.c().window.g_bChatReady) << "no cool-down";
  EXPECT_FALSE(cc.f().TimerChat.Enabled());
  EXPECT_TRUE(cc.SentChats().empty());
  EXPECT_TRUE(cc.Log().isEmpty());
}

TEST(ChatInputTest, AnAvatarClickStartsAWhisperThatEnterSendsToThatSeat) {
  struct Case {
    const char* name;
    bool targetSeatKnown;
    QString sentText;
    uint8_t target;
  };
  // With a known seat only the typed text goes, with the seat bit as target. Without one the whole
  // box goes as a public line: kOwnName, then the prefix without its first character, then the
  // text.
  const Case cases[] = {
      {"to the seat", true, QStringLiteral("x 1"), kTopBit},
      {"no seat yet: a public line naming the target", false,
       kOwnName + QStringLiteral("对对家说 ：x 1"), 0},
  };
  for (const Case& k : cases) {
    ChatClient cc;
    // Clearing position 2's seat bit makes the target seat unknown.
    if (!k.targetSeatKnown) cc.t().custom[2].SeatBit = 0;
    cc.Type(QStringLiteral("x 1"));
    // The click puts the prefix before text already typed, moves the caret to the end and gives
    // the box the focus.
    cc.f().Tou[2].RaiseClick();
    EXPECT_EQ(cc.f().Chat.Text(), PrefixFor(QStringLiteral("对家")) + QStringLiteral("x 1"))
        << k.name;
    EXPECT_EQ(cc.f().Chat.SelStart(), cc.f().Chat.Text().size()) << k.name;
    EXPECT_TRUE(cc.f().Chat.HasFocus()) << k.name;
    cc.Enter();
    std::vector<core::GameMessage> sent = cc.SentChats();
    ASSERT_EQ(sent.size(), 1u) << k.name;
    EXPECT_EQ(ChatText(sent[0]), k.sentText) << k.name;
    EXPECT_EQ(sent[0][11], k.target) << k.name;
    EXPECT_EQ(cc.c().window.g_strWhisperPrefix, QString()) << "sending ends the whisper";
    EXPECT_EQ(cc.f().Chat.Text(), QString());
  }
}

TEST(ChatInputTest, AnotherAvatarReplacesThePrefixAndKeepsTheText) {
  ChatClient cc;
  cc.f().Tou[2].RaiseClick();
  cc.Type(QStringLiteral("x"));
  // A second avatar replaces the prefix, keeps the typed text and switches the whisper target to
  // kLeftBit.
  cc.f().Tou[1].RaiseClick();
  EXPECT_EQ(cc.f().Chat.Text(), PrefixFor(QStringLiteral("左邻")) + QStringLiteral("x"));
  EXPECT_EQ(cc.c().window.g_nWhisperTo, kLeftBit);
  cc.Enter();
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ChatText(sent[0]), QStringLiteral("x"));
  EXPECT_EQ(sent[0][11], kLeftBit);
}

TEST(ChatInputTest, APrefixWithNothingOrBlanksAfterItSendsNothing) {
  // Nothing after the prefix and blanks after it are both treated as empty: nothing is sent, box
  // and prefix stay, and the cool-down still starts.
  for (const QString& after : {QString(), QStringLiteral("   ")}) {
    ChatClient cc;
    cc.f().Tou[3].RaiseClick();
    cc.Type(after);
    const QString before = cc.f().Chat.Text();
    cc.Enter();
    EXPECT_TRUE(cc.SentChats().empty());
    EXPECT_EQ(cc.f().Chat.Text(), before);
    EXPECT_EQ(cc.c().window.g_strWhisperPrefix, PrefixFor(QStringLiteral("右舍")));
    EXPECT_FALSE(cc.c().window.g_bChatReady) << "the cool-down runs";
  }
}

TEST(ChatInputTest, BackspaceIntoThePrefixEndsTheWhisper) {
  ChatClient cc;
  cc.f().Tou[2].RaiseClick();
  cc.Type(QStringLiteral("abc"));
  // The caret right after the prefix.
  cc.f().Chat.SetSelStart(PrefixFor(QStringLiteral("对家")).size());
  cc.Key(Qt::Key_Backspace);
  EXPECT_EQ(cc.f().Chat.Text(), QStringLiteral("abc"));
  EXPECT_EQ(cc.f().Chat.SelStart(), 3);
  EXPECT_EQ(cc.c().window.g_strWhisperPrefix, QString());
  EXPECT_EQ(cc.c().window.g_nWhisperTo, 0);
  // Backspace in the text after the prefix only deletes a character.
  cc.f().Tou[2].RaiseClick();
  // The click puts the caret at the end, so this Backspace deletes only the "c".
  cc.Key(Qt::Key_Backspace);
  EXPECT_EQ(cc.f().Chat.Text(), PrefixFor(QStringLiteral("对家")) + QStringLiteral("ab"));
  cc.Enter();
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ChatText(sent[0]), QStringLiteral("ab"));
}

TEST(ChatInputTest, OwnAvatarEmptySeatOrNoLoginStartsNoWhisper) {
  ChatClient cc;
  cc.Type(QStringLiteral("x"));
  // Clicking the own avatar, a seat whose nickname is empty, or any avatar while logged out starts
  // no whisper and leaves the text.
  cc.f().Tou[0].RaiseClick();
  cc.c().profiles.g_Players[3].Nickname.clear();
  cc.f().Tou[3].RaiseClick();
  cc.c().session.g_bLoggedIn = false;
  cc.f().Tou[1].RaiseClick();
  EXPECT_EQ(cc.f().Chat.Text(), QStringLiteral("x"));
  EXPECT_EQ(cc.c().window.g_strWhisperPrefix, QString());
}

TEST(ChatInputTest, AChatLogOfMoreThan100LinesIsEmptiedAtTheNextKey) {
  ChatClient cc;
  forms::ListBox& log = window::TalkWindow(cc.c()).Text1;
  // 100 lines are kept at the next key; from 101 lines the next key empties the log, and the key
  // is still typed.
  for (int i = 0; i < 100; ++i) log.AddItem(QString::number(i));
  cc.Type(QStringLiteral("a"));
  EXPECT_EQ(log.ListCount(), 100);
  log.AddItem(QStringLiteral("101st"));
  cc.Type(QStringLiteral("b"));
  EXPECT_EQ(log.ListCount(), 0);
  EXPECT_EQ(cc.f().Chat.Text(), QStringLiteral("ab"));
}

TEST(ChatInputTest, TheFocusFlagFollowsTheChatBox) {
  ChatClient cc;
  cc.f().Chat.SetFocus();
  // The flag is set when the chat box gains focus and cleared when another control takes it.
  EXPECT_TRUE(cc.c().window.g_bChatFocus);
  cc.f().Pic1.SetFocus();
  EXPECT_FALSE(cc.c().window.g_bChatFocus);
}

}  // namespace
}  // namespace tobrin::test
