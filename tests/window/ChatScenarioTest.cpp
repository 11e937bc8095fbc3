// Chat through a server that relays it, on the virtual clock: the sender's line shows only when
// it comes back; a whisper goes to its seat and back; another seat's quick phrase brings its
// bubble, its voice and the chat button's blink. Every window of the table belongs to it (a
// window manager keeps it in front of the table), and the windows the program shows by itself
// while the player may be typing leave the keyboard where it is.
#include <gtest/gtest.h>

#include <QWindow>
#include <functional>

#include "core/Leave.h"
#include "core/Tick.h"
#include "table/ChuPai.h"
#include "table/Hero.h"
#include "table/Score.h"
#include "table/TableForms.h"
#include "tests/support/ServerMessages.h"
#include "tests/window/ChatKit.h"
#include "window/Information.h"
#include "window/PanelButtons.h"
#include "window/QuickPhrase.h"
#include "window/SpeakBox.h"
#include "window/VosSet.h"
#include "window/frmSpeakBox.h"

namespace tobrin::test {
namespace {

// What a game server sends back for a client's chat: the text part as it came, the sender's
// seat in byte 6.
core::GameMessage Relayed(const core::GameMessage& fromClient, uint8_t senderBit) {
  core::GameMessage m{};
  std::copy_n(fromClient.begin(), 216, m.begin());
  m[core::kSeatByte] = senderBit;
  return m;
}

TEST(ChatScenarioTest, TheSendersLineShowsWhenTheServerSendsItBack) {
  ChatClient cc;
  cc.Type(QStringLiteral("各位好"));
  cc.Enter();
  // The send slot writes it on the next tick; nothing is shown meanwhile.
  cc.h.Ticks(1);
  std::vector<core::GameMessage> sent = cc.Sent(core::CmdChat);
  ASSERT_EQ(sent.size(), 1u);
  cc.h.Ticks(20);
  EXPECT_TRUE(cc.Log().isEmpty());
  EXPECT_NE(cc.Ticker()[1], QStringLiteral("你说道： 各位好"));

  cc.Deliver({Relayed(sent[0], kOwnBit)});
  EXPECT_EQ(cc.Log(), QStringList{QStringLiteral("你说道： 各位好")});
  EXPECT_EQ(cc.Ticker()[1], QStringLiteral("你说道： 各位好"));
  EXPECT_FALSE(cc.c().tick.g_vTaskOn[core::TASK_BLINK]) << "the own line does not blink";

  // A whisper to the top seat, 800 ms later, comes back to the sender too.
  cc.h.Advance(800);
  cc.f().Tou[2].RaiseClick();
  cc.Type(QStringLiteral("悄悄话"));
  cc.Enter();
  cc.h.Ticks(1);
  sent = cc.Sent(core::CmdChat);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1][11], kTopBit);
  cc.Deliver({Relayed(sent[1], kOwnBit)});
  EXPECT_EQ(cc.Log().last(), QStringLiteral("你对对家说道： 悄悄话"));

  // The top seat answers.
  cc.Deliver({ChatClient::Relay(kTopBit, QStringLiteral("收到"), kOwnBit)});
  EXPECT_EQ(cc.Log().last(), QStringLiteral("对家对你说道： 收到"));
  EXPECT_TRUE(cc.c().tick.g_vTaskOn[core::TASK_BLINK]);
}

TEST(ChatScenarioTest, AQuickPhraseTravelsAndShowsInTheReceiversBubble) {
  ChatClient cc;
  cc.LoadPhrases(text::ToGbk(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=你好\r\n2=快点吧\r\n")));
  // The own phrase: sent with its list and number, shown in the own bubble when it comes back.
  cc.f().imgword1.RaiseClick();
  window::huifu& w = window::QuickPhraseWindow(cc.c());
  w.List1.SetListIndex(1);
  window::List1_DblClick(cc.c());
  cc.h.Ticks(1);
  std::vector<core::GameMessage> sent = cc.Sent(core::CmdChat);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(window::FindSpeakBox(cc.c(), 0), nullptr);
  cc.Deliver({Relayed(sent[0], kOwnBit)});
  ASSERT_NE(window::FindSpeakBox(cc.c(), 0), nullptr);
  EXPECT_EQ(window::FindSpeakBox(cc.c(), 0)->labPhrase.Caption(), QStringLiteral("快点吧"));
  EXPECT_EQ(cc.Log().last(), QStringLiteral("你说道： 快点吧"));

  // The right seat's phrase: its bubble shows the receiver's own phrase of that number.
  core::GameMessage theirs = ChatClient::Phrase(kRightBit, 1, 1);
  cc.Deliver({theirs});
  window::frmSpeakBox* right = window::FindSpeakBox(cc.c(), 3);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->labPhrase.Caption(), QStringLiteral("你好"));
  // It fades out on its own, about five seconds later.
  cc.h.Advance(6000);
  EXPECT_FALSE(right->tmrFadeIn.Enabled());
  EXPECT_LT(right->Left(), 0);
}

TEST(ChatScenarioTest, EveryWindowOfTheTableBelongsToIt) {
  ChatClient cc;
  core::Client& c = cc.c();
  cc.LoadPhrases(text::ToGbk(QStringLiteral("[Phrase1]\r\nnum=1\r\n1=你好\r\n")));
  cc.Deliver({ChatClient::Phrase(kRightBit, 1, 1)});
  ASSERT_NE(window::FindSpeakBox(c, 3), nullptr);
  const std::vector<std::pair<const char*, forms::Form*>> windows = {
      {"bubble", window::FindSpeakBox(c, 3)},
      {"information card", &window::InformationWindow(c)},
      {"leave dialog", &c.frmExit()},
      {"notice dialog", &c.frmOtherExit()},
      {"illegal play", &table::ChuPaiWindow(c)},
      {"chat log", &window::TalkWindow(c)},
      {"quick phrases", &window::QuickPhraseWindow(c)},
      {"settings", &window::VosSetWindow(c)},
      {"score sheet", &c.Score()},
      {"ranking", &c.Hero()},
  };
  for (const auto& [name, form] : windows) {
    form->Show();
    cc.h.Settle();
    ASSERT_TRUE(form->Window()->isVisible()) << name;
    EXPECT_EQ(form->Window()->windowHandle()->transientParent(), cc.f().Window()->windowHandle())
        << name;
  }
}

TEST(ChatScenarioTest, TheWindowsThatShowThemselvesLeaveTheKeyboardWhereItWas) {
  // Where the keyboard is once the window shows.
  enum Keyboard { kStaysInTheChatBox, kGoesToTheWindow, kGoesToTheLeaveDialog };
  struct Case {
    const char* name;
    std::function<forms::Form&(core::Client&)> window;
    std::function<void(ChatClient&)> shows;
    Keyboard keyboard;
  };
  const auto card = [](core::Client& c) -> forms::Form& { return window::InformationWindow(c); };
  const auto sheet = [](core::Client& c) -> forms::Form& { return c.Score(); };
  const auto ranking = [](core::Client& c) -> forms::Form& { return c.Hero(); };
  const Case cases[] = {
      {"the information card on a hover", card,
       [](ChatClient& cc) { window::Tou_MouseMove(cc.c(), 1); }, kStaysInTheChatBox},
      {"the score sheet at the hand's end", sheet,
       [](ChatClient& cc) {
         cc.Deal();
         cc.Deliver({Result(kRightBit), Result(kOwnBit), Result(kLeftBit), Result(kTopBit)});
       },
       kStaysInTheChatBox},
      // The leave dialogs of a notice and of a coin shortage want the keyboard for the answer.
      {"the ranking at a notice", ranking,
       [](ChatClient& cc) { cc.Deliver({Notice(QStringLiteral("维护"))}); }, kGoesToTheLeaveDialog},
      {"the score sheet at a coin shortage", sheet,
       [](ChatClient& cc) { cc.Deliver({CoinShortage(kOwnBit)}); }, kGoesToTheLeaveDialog},
      {"the score sheet by its button", sheet,
       [](ChatClient& cc) { window::AnNiu_Click(cc.c(), window::kRecordButton); },
       kGoesToTheWindow},
  };
  for (const Case& k : cases) {
    ChatClient cc;
    ASSERT_TRUE(cc.f().Chat.HasFocus()) << k.name;
    forms::Form& shown = k.window(cc.c());
    int activations = 0;
    shown.Form_Activate = [&] { ++activations; };
    k.shows(cc);
    cc.h.Settle();
    ASSERT_TRUE(shown.Visible()) << k.name;
    EXPECT_EQ(activations, k.keyboard == kGoesToTheWindow ? 1 : 0) << k.name;
    EXPECT_EQ(shown.Active(), k.keyboard == kGoesToTheWindow) << k.name;
    EXPECT_EQ(cc.c().frmOtherExit().Active(), k.keyboard == kGoesToTheLeaveDialog) << k.name;
    EXPECT_EQ(cc.f().Chat.HasFocus(), k.keyboard == kStaysInTheChatBox) << k.name;
  }
}

}  // namespace
}  // namespace tobrin::test
