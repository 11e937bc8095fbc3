// The plug-in's traffic both ways: the server's item messages handed over unchanged, the
// plug-in's outputs carried out once per tick (texts, the label, messages to send, whispers),
// and the hold of two kinds of item message during the pause after a hand.
#include "core/General.h"
#include "core/Tick.h"
#include "items/PropRelay.h"
#include "platform/app/RuntimeError.h"
#include "tests/items/ItemsKit.h"
#include "window/ChatInput.h"
#include "window/Information.h"

namespace tobrin::test {
namespace {

// Every relay test starts at a seated table with the plug-in running (state 2) and with both the
// call log and the server's received list emptied, so each expectation counts only what the test
// itself causes.
class Relay : public ItemsTable {
 protected:
  void SetUp() override {
    ItemsTable::SetUp();
    Seated();
    ASSERT_EQ(State(), 2);
    ClearCalls();
    h.server.ClearReceived();
  }
  // Queues one output for the test plug-in to report on the next tick; the tests use kind 0 for a
  // message text, 1 for a label, 2 for a message to send, 3 for a whisper number, 4 for a key and
  // 5 for a position.
  void Output(int16_t kind, const QString& text = {}, const std::vector<uint8_t>& message = {},
              const std::vector<int32_t>& box = {}, const std::vector<int32_t>& style = {}) {
    TestPluginOutput out;
    out.kind = kind;
    out.text = text;
    out.message = message;
    out.box = box;
    out.style = style;
    plugin.outputs.push_back(out);
  }
};

TEST_F(Relay, ItemMessagesFromTheServerReachThePluginByteForByte) {
  // Item messages 44, 45 and 99 and chat lines marked 272 and 260 must each arrive exactly once
  // and unchanged; received is cleared per message so each check sees only its own.
  const core::GameMessage messages[] = {ItemMessage(44), ItemMessage(45, 3), ItemMessage(99),
                                        MarkedChat(272, 0x11), MarkedChat(260, 0x80)};
  for (const core::GameMessage& m : messages) {
    SCOPED_TRACE(m[core::kCommandByte]);
    plugin.received.clear();
    Feed({m});
    ASSERT_EQ(plugin.received.size(), 1u);
    EXPECT_EQ(plugin.received[0], AsVector(m));
  }
  // A chat line whose marker is neither is shown, not handed over.
  plugin.received.clear();
  // Marker 271 is not handed over; bytes 16 and 17 give it the text "h" with a terminator, which
  // must appear in the ticker instead.
  core::GameMessage chat = MarkedChat(271, 0x31);
  chat[6] = 0;
  chat[16] = 'h';
  chat[17] = 0;
  Feed({chat});
  EXPECT_TRUE(plugin.received.empty());
  EXPECT_EQ(F().Sysmsg[1].List(0), "h");
}

TEST_F(Relay, TheScoreDataMessageAnnouncesTheScore) {
  // Message 46 raises the score flag and still reaches the plug-in unchanged.
  EXPECT_FALSE(c->items.Prop_bScoreReady);
  core::GameMessage m = ItemMessage(46);
  Feed({m});
  EXPECT_TRUE(c->items.Prop_bScoreReady);
  ASSERT_EQ(plugin.received.size(), 1u);
  EXPECT_EQ(plugin.received[0], AsVector(m));
}

TEST_F(Relay, EachTickFetchesAsManyOutputsAsThePluginReports) {
  // Three queued outputs: one tick asks once how many there are and fetches three, each with kind
  // preset to -1; the next tick, with none left, fetches nothing.
  Output(-1);
  Output(-1);
  Output(-1);
  h.Ticks(1);
  EXPECT_EQ(Calls("CheckSendBuff").size(), 1);
  EXPECT_EQ(Calls("GetSendBuff"), QStringList(3, "GetSendBuff -1")) << "kind preset to -1";
  ClearCalls();
  h.Ticks(1);
  EXPECT_TRUE(Calls("GetSendBuff").isEmpty());
}

TEST_F(Relay, MessagesThePluginBuildsGoOutUnchanged) {
  const core::GameMessage item = ItemMessage(45, 12, 0x21);
  const core::GameMessage chatForm = MarkedChat(260, 0x42);
  // The pending chat text must survive sending a chat-form message, and that message goes out
  // under command 19.
  c->total.g_strChatOut = QStringLiteral("pending");
  Output(2, {}, AsVector(item));
  Output(2, {}, AsVector(chatForm));
  // One byte short of a full item message, so it must never reach the server.
  std::vector<uint8_t> shortOne = AsVector(ItemMessage(45, 13));
  shortOne.pop_back();
  Output(2, {}, shortOne);
  h.Ticks(6);
  EXPECT_EQ(Sent(45), std::vector<core::GameMessage>{item}) << "a 271-byte array is not sent";
  EXPECT_EQ(Sent(19), std::vector<core::GameMessage>{chatForm});
  EXPECT_EQ(c->total.g_strChatOut, QStringLiteral("pending"));
}

// Result ends the hand and sets the pause; of four queued messages, the first 129 and the first
// 386 are held, while the second 129 and the other kind go out at once.
TEST_F(Relay, DuringThePauseAfterAHandOneMessageOfKind129AndOneOf386WaitForTheNextDeal) {
  Feed({Result(kSeatAt[1])});
  ASSERT_TRUE(c->session.g_bRoundOver);
  const core::GameMessage first129 = ItemMessage(45, 129, 1);
  const core::GameMessage second129 = ItemMessage(45, 129, 2);
  const core::GameMessage first386 = ItemMessage(45, 386, 3);
  const core::GameMessage other = ItemMessage(45, 7, 4);
  for (const core::GameMessage& m : {first129, second129, first386, other}) {
    Output(2, {}, AsVector(m));
  }
  h.Ticks(8);
  EXPECT_EQ(Sent(45), (std::vector<core::GameMessage>{second129, other}));
  h.server.ClearReceived();
  // A deal, even one for another seat, sends them.
  Feed({Deal(kSeatAt[2], 1)});
  h.Ticks(4);
  // After the deal the held pair goes out in the order it was queued: 129, then 386.
  EXPECT_EQ(Sent(45), (std::vector<core::GameMessage>{first129, first386}));
}

TEST_F(Relay, AMessageTextGoesWholeToTheChatLogAndCutToTheTicker) {
  // 5 × 2 + 50 = 60 characters: the chat log ends with its 44-wide wrapped lines, the ticker shows
  // only the first 45, and the empty text adds no ticker line.
  const QString text = QStringLiteral("道具").repeated(5) + QString(50, 'x');  // 60 characters
  Output(0, text);
  Output(0, QString());
  h.Ticks(1);
  const std::vector<QString> wrapped = core::WrapText(text, 44);
  EXPECT_EQ(ChatLog().mid(ChatLog().size() - static_cast<int>(wrapped.size())),
            QStringList(wrapped.begin(), wrapped.end()));
  EXPECT_EQ(F().Sysmsg[1].List(0), text.left(45));
  EXPECT_EQ(F().Sysmsg[1].ListCount(), 1) << "the empty text shows nothing";
}

TEST_F(Relay, ALabelTakesItsBoxAndStyleAndHidesAfterItsTicks) {
  // Box gives width, height, left and top; style gives font size 12, colour 0xFF and alignment 2,
  // and its 30 ticks keep the label up at 2950 ms and hidden by 3050.
  Output(1, QStringLiteral("道具到了"), {}, {200, 40, 100, 150}, {100, 30, 12, 0xFF, 2});
  h.Ticks(1);
  forms::Label& label = F().LbProp;
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.Caption(), QStringLiteral("道具到了"));
  EXPECT_EQ(label.Width(), 200);
  EXPECT_EQ(label.Height(), 40);
  EXPECT_EQ(label.Left(), 100);
  EXPECT_EQ(label.Top(), 150);
  EXPECT_EQ(label.FontSize(), 12);
  EXPECT_EQ(label.ForeColor(), 0xFFu);
  EXPECT_EQ(label.Alignment(), 2);
  EXPECT_EQ(c->items.Prop_LabelBox.size(), 0u) << "box and style erased";
  h.Advance(2950);
  EXPECT_TRUE(label.Visible());
  h.Advance(100);
  EXPECT_FALSE(label.Visible()) << "30 ticks of 100 ms";
  EXPECT_TRUE(label.Caption().isEmpty());
  EXPECT_FALSE(F().TimerProp.Enabled());
  // Without ticks to live it stays; a box that does not end at index 3 is dropped.
  Output(1, QStringLiteral("一直在"), {}, {200, 40, 100, 150}, {100, 0, 12, 0xFF, 0});
  Output(1, QStringLiteral("不对"), {}, {200, 40, 100}, {100, 30, 12, 0xFF, 0});
  h.Ticks(1);
  h.Advance(10000);
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.Caption(), QStringLiteral("一直在"));
}

TEST_F(Relay, NumbersInTextsStartAWhisperOrNothing) {
  struct Case {
    QString text;
    int16_t whisperTo;  // seat bit, 0 none
  };
  // "2" picks seat 2 and " 2.6 " seat 3, so spaces are trimmed and the number rounded; 0, 4, a
  // letter and 1e9 pick nobody, and the prefix is left from the last valid one, seat 3.
  const Case cases[] = {{"2", kSeatAt[2]}, {" 2.6 ", kSeatAt[3]}, {"0", 0}, {"4", 0}, {"x", 0},
                        {"1e9", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    c->window.g_nWhisperTo = 0;
    Output(3, k.text);
    h.Ticks(1);
    EXPECT_EQ(c->window.g_nWhisperTo, k.whisperTo);
  }
  EXPECT_EQ(c->window.g_strWhisperPrefix, window::WhisperPrefix(QStringLiteral("玩家3")));
}

TEST_F(Relay, KeysGoToTheTableAndPositionsShowTheInformationCard) {
  // "7" and "y" show no card while "2" does; key 27 opens the leave dialog.
  Output(5, "7");
  Output(5, "y");
  h.Ticks(1);
  EXPECT_FALSE(window::InformationWindow(*c).Visible());
  Output(5, "2");
  h.Ticks(1);
  EXPECT_TRUE(window::InformationWindow(*c).Visible());
  EXPECT_FALSE(c->frmExit().Visible());
  Output(4, "27");  // Esc on the table: the leave dialog
  h.Ticks(1);
  EXPECT_TRUE(c->frmExit().Visible());
}

TEST(TextCellWidth, DoubleByteCharactersTakeTwoCells) {
  struct Case {
    QString text;
    int16_t cells;
  };
  const Case cases[] = {{"", 0},
                        {"a", 1},
                        {QStringLiteral("宝a"), 3},
                        {QStringLiteral("请选择一个宝箱打开"), 18},
                        {QStringLiteral("€é"), 3},           // one byte (0x80), two (pinyin)
                        {QStringLiteral("\U0001F600"), 2}};  // no GBK character: "??"
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    EXPECT_EQ(items::TextCellWidth(k.text), k.cells);
  }
  // 20000 two-byte characters make 40000 cells, beyond a 16-bit result, so it raises.
  EXPECT_THROW(items::TextCellWidth(QString(20000, QChar(0x4E00))), app::RuntimeError)
      << "a 16-bit number";
}

}  // namespace
}  // namespace tobrin::test
