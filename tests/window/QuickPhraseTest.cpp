// Quick phrases: the phrase file's lists, the two pictures that open, switch and close the
// window, and what a double-click sends (plain, as a whisper, at the wire's limits).
#include <gtest/gtest.h>

#include <QFile>

#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/forms/Forms.h"
#include "tests/window/ChatKit.h"
#include "window/QuickPhrase.h"

namespace tobrin::test {
namespace {

// The tests write their phrase files in GBK, so every INI text passes through here first.
QByteArray Gbk(const QString& text) {
  return text::ToGbk(text);
}

// Phrase1 holds two phrases and Phrase2 holds three. The later tests reach Phrase2's third phrase
// through index 2.
const QByteArray kPhrases =
    Gbk(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=你好\r\n2=快点吧\r\n"
                       "[Phrase2]\r\nnum=3\r\n1=谢谢\r\n2=加油\r\n3=再来一局！\r\n"));

// Copies the list's entries in order so they can be compared with an expected list.
QStringList Items(const forms::ListBox& list) {
  QStringList out;
  for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
  return out;
}

// Double-clicks the phrase as a player does.
void DoubleClick(forms::ListBox& list, int index) {
  // Clicks 20 pixels in from the left, halfway down row index. With 16-pixel rows, index 2 lands
  // at y offset 40. The index is zero-based, so index 2 is the third phrase.
  const int h = list.ItemHeightPx();
  const QPoint at = list.PixelRect().topLeft() + QPoint(20, index * h + h / 2);
  QTest::mouseDClick(list.OwnerForm().Window()->windowHandle(), Qt::LeftButton, {}, at);
}

// num sets how many phrases are read. A missing key gives an empty phrase. num=2.6 rounds to 3 and
// num=2.5 rounds to 2. A non-numeric, absent or huge num gives no items.
TEST(QuickPhraseTest, TheFileGivesNumPhrasesOfEachList) {
  struct Case {
    const char* name;
    QByteArray section;
    QStringList items;
  };
  const Case cases[] = {
      {"a missing key is an empty phrase", "num=3\r\n1=a\r\n3=c\r\n", {"a", "", "c"}},
      {"to the nearest integer", "num=2.6\r\n1=a\r\n2=b\r\n", {"a", "b", ""}},
      {"a half goes to the even neighbour", "num=2.5\r\n1=a\r\n2=b\r\n3=c\r\n", {"a", "b"}},
      {"not a number", "num=abc\r\n1=a\r\n", {}},
      {"no num", "1=a\r\n", {}},
      {"a count no list can number", "num=99999\r\n1=a\r\n", {}},
      {"GBK text, blanks around it go",
       Gbk(QStringLiteral("num=1\r\n1=  快点吧 \r\n")),
       {QStringLiteral("快点吧")}},
  };
  // One scratch-directory app, form and list serve every case; only the file changes between them.
  const QString dir = ScratchDir(QStringLiteral("quick-phrases"));
  app::App app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
               dir);
  forms::Forms registry(app);
  forms::Form form(registry, QStringLiteral("phrases"));
  forms::ListBox list(form, QStringLiteral("List1"));
  const QString path = dir + QStringLiteral("/chat.ini");
  // Each case rewrites chat.ini with a [Phrase1] header before its own lines. The list is cleared
  // first, so each case sees only its own items.
  for (const Case& k : cases) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Phrase1]\r\n" + k.section);
    file.close();
    list.Clear();
    window::ReadPhraseList(path, QStringLiteral("Phrase1"), list);
    EXPECT_EQ(Items(list), k.items) << k.name;
  }
}

// The shipped file must give at least eight non-empty phrases per list. Each phrase plus the six
// prefix characters must fit the 100-character limit. A U+FFFD or '?' would show text that did not
// decode as GBK.
TEST(QuickPhraseTest, TheShippedFileHasBothListsWithinTheWiresLimit) {
  const QString path = SourceDir() + QStringLiteral("/resources/chat/chat.ini");
  ASSERT_TRUE(QFile::exists(path));
  app::App app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
               ScratchDir(QStringLiteral("shipped-phrases")));
  forms::Forms registry(app);
  forms::Form form(registry, QStringLiteral("phrases"));
  forms::ListBox list(form, QStringLiteral("List1"));
  for (const QString& section : {QStringLiteral("Phrase1"), QStringLiteral("Phrase2")}) {
    list.Clear();
    window::ReadPhraseList(path, section, list);
    EXPECT_GE(list.ListCount(), 8) << section.toStdString();
    for (const QString& phrase : Items(list)) {
      EXPECT_FALSE(phrase.isEmpty()) << section.toStdString();
      EXPECT_LE(phrase.size() + 6, 100) << phrase.toStdString();  // with "小明说道： "
      EXPECT_FALSE(phrase.contains(QChar(0xFFFD)) || phrase.contains('?')) << "not GBK";
    }
  }
}

// With no chat.ini, the picture still opens the window with both lists empty. A double-click on
// the empty list sends nothing and leaves the window open.
TEST(QuickPhraseTest, WithoutTheFileTheWindowOpensEmpty) {
  ChatClient cc;
  window::imgword1_Click(cc.c());
  window::huifu& w = window::QuickPhraseWindow(cc.c());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.List1.ListCount() + w.List2.ListCount(), 0);
  window::List1_DblClick(cc.c());
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(cc.SentChats().empty());
}

// imgword1 opens List1 topmost and hides the chat log. imgword2 switches to List2, and a second
// imgword2 closes the window. Two imgword1 clicks open it and close it again.
TEST(QuickPhraseTest, ThePicturesOpenSwitchAndCloseTheWindow) {
  ChatClient cc;
  window::huifu& w = cc.LoadPhrases(kPhrases);
  window::Lbchat_Click(cc.c());
  ASSERT_TRUE(window::TalkWindow(cc.c()).Visible());
  cc.f().imgword1.RaiseClick();
  EXPECT_FALSE(window::TalkWindow(cc.c()).Visible()) << "the chat log makes way";
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.TopMost());
  EXPECT_TRUE(w.List1.Visible());
  EXPECT_FALSE(w.List2.Visible());
  cc.f().imgword2.RaiseClick();
  EXPECT_TRUE(w.Visible()) << "a switch, not a close";
  EXPECT_TRUE(w.List2.Visible());
  EXPECT_FALSE(w.List1.Visible());
  cc.f().imgword2.RaiseClick();
  EXPECT_FALSE(w.Visible());
  cc.f().imgword1.RaiseClick();
  cc.f().imgword1.RaiseClick();
  EXPECT_FALSE(w.Visible());
}

// At 800 x 600 the offsets are fractions of the form's size. At 1280 x 1024 they are fractions of
// Pic1's size. Both add Pic1's and the form's positions.
TEST(QuickPhraseTest, TheWindowStandsOverTheBottomBarAtBothScales) {
  for (bool small : {false, true}) {
    ChatClient cc(small ? QSize(800, 600) : QSize(1280, 1024));
    cc.f().imgword2.RaiseClick();
    const window::huifu& w = window::QuickPhraseWindow(cc.c());
    const table::MainForm& f = cc.f();
    const double top = f.Pic1.Top() + f.Top() + (small ? 0.6 * f.Height() : 0.66 * f.Pic1.Height());
    const double left =
        f.Pic1.Left() + f.Left() + (small ? 0.22 * f.Width() : 0.3 * f.Pic1.Width());
    EXPECT_DOUBLE_EQ(w.Top(), top) << small;
    EXPECT_DOUBLE_EQ(w.Left(), left) << small;
  }
}

// Index 2 of List2 sends byte 9 = 2 (the list) and byte 10 = 3 (the one-based phrase). Byte 13 is
// 0x61 for List2 and 0 for List1, as the next test's cases also show.
TEST(QuickPhraseTest, ADoubleClickSendsThePhraseWithItsListAndNumber) {
  ChatClient cc;
  window::huifu& w = cc.LoadPhrases(kPhrases);
  cc.Type(QStringLiteral("typed"));
  cc.f().imgword2.RaiseClick();
  DoubleClick(w.List2, 2);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(cc.f().Chat.Text(), QString()) << "what was typed is not sent";
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  const core::GameMessage& m = sent[0];
  EXPECT_EQ(m[core::kSeatByte], kOwnBit);
  EXPECT_EQ(m[9], 2);
  EXPECT_EQ(m[10], 3);
  EXPECT_EQ(m[11], 0);
  EXPECT_EQ(m[13], 0x61);
  EXPECT_EQ(ChatText(m), kOwnName + QStringLiteral("说道： 再来一局！"));
}

// Byte 10 holds numbers up to 255: a later phrase goes out as a plain chat line, never as the
// number of another phrase.
TEST(QuickPhraseTest, PhrasesBeyondTheNumberByteGoAsPlainChatLines) {
  ChatClient cc;
  QString ini;
  // Each list gets 300 phrases, so numbers past a byte's 255 can be picked.
  for (const char* section : {"Phrase1", "Phrase2"}) {
    ini += QStringLiteral("[%1]\r\nnum=300\r\n").arg(QLatin1String(section));
    for (int i = 1; i <= 300; ++i) ini += QStringLiteral("%1=第%1句\r\n").arg(i);
  }
  window::huifu& w = cc.LoadPhrases(Gbk(ini));
  // Number 255 still fits, so the list, number and letter bytes are set. For 256, 257 and 300
  // those bytes are all zero, and only the text carries the phrase.
  struct Case {
    int list, number;
    uint8_t listByte, numberByte, letterByte;
  } cases[] = {{1, 255, 1, 255, 0},    {1, 256, 0, 0, 0}, {1, 257, 0, 0, 0},
               {2, 255, 2, 255, 0x61}, {2, 256, 0, 0, 0}, {2, 300, 0, 0, 0}};
  for (const Case& k : cases) {
    forms::ListBox& list = k.list == 1 ? w.List1 : w.List2;
    // SetListIndex counts from zero, so phrase n sits at index n - 1.
    list.SetListIndex(k.number - 1);
    if (k.list == 1) {
      window::List1_DblClick(cc.c());
    } else {
      window::List2_DblClick(cc.c());
    }
  }
  cc.h.Ticks(2 * static_cast<int>(std::size(cases)));  // one message per run of the send slot
  // Collects up to that many CmdChat messages, one per case, in the order they were sent.
  std::vector<core::GameMessage> sent = cc.Sent(core::CmdChat, std::size(cases));
  ASSERT_EQ(sent.size(), std::size(cases));
  for (size_t i = 0; i < sent.size(); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(testing::Message() << "list " << k.list << " phrase " << k.number);
    EXPECT_EQ(sent[i][9], k.listByte);
    EXPECT_EQ(sent[i][10], k.numberByte);
    EXPECT_EQ(sent[i][13], k.letterByte);
    EXPECT_EQ(ChatText(sent[i]), kOwnName + QStringLiteral("说道： 第%1句").arg(k.number));
  }
}

// Clicking Tou[1] sets a whisper prefix. The phrase then goes alone, without the nickname, with
// byte 11 = kLeftBit as the target. Index 1 of List1 is phrase 2. The chat box and the prefix are
// both cleared afterwards.
TEST(QuickPhraseTest, APhraseGoesAsAWhisperWhileThePrefixStands) {
  ChatClient cc;
  window::huifu& w = cc.LoadPhrases(kPhrases);
  cc.f().Tou[1].RaiseClick();
  cc.Type(QStringLiteral("x"));
  cc.f().imgword1.RaiseClick();
  DoubleClick(w.List1, 1);
  EXPECT_EQ(cc.f().Chat.Text(), QString());
  EXPECT_EQ(cc.c().window.g_strWhisperPrefix, QString());
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ChatText(sent[0]), QStringLiteral("快点吧"));
  EXPECT_EQ(sent[0][9], 1);
  EXPECT_EQ(sent[0][10], 2);
  EXPECT_EQ(sent[0][11], kLeftBit);
  EXPECT_EQ(sent[0][13], 0);
}

// The typed line goes out on Enter, and then g_bWatching is set. The phrase is still sent, so two
// messages arrive: phrases get past both the typed-chat limit and the spectator test.
TEST(QuickPhraseTest, PhrasesPassTheTypedChatsLimitAndTheSpectatorTest) {
  ChatClient cc;
  window::huifu& w = cc.LoadPhrases(kPhrases);
  cc.Type(QStringLiteral("now"));
  cc.Enter();
  cc.c().session.g_bWatching = true;
  w.List1.SetListIndex(0);
  window::List1_DblClick(cc.c());
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(ChatText(sent[1]), kOwnName + QStringLiteral("说道： 你好"));
}

// The whisper's 100 GBK characters take two bytes each, from byte 16 through 215. The public line
// keeps 94 of the 120 letters: 100 characters minus the six of nickname and marker.
TEST(QuickPhraseTest, LongPhrasesAreCutToTheWiresHundredCharacters) {
  ChatClient cc;
  const QString chinese(100, QChar(0x725B));  // 牛
  const QString ascii(120, QLatin1Char('a'));
  window::huifu& w = cc.LoadPhrases(Gbk(QStringLiteral("[Phrase1]\r\nnum=2\r\n1=") + chinese +
                                        QStringLiteral("\r\n2=") + ascii + QStringLiteral("\r\n")));
  // A whisper carries the phrase alone: 100 double-byte characters fill bytes 16..215.
  cc.f().Tou[2].RaiseClick();
  w.List1.SetListIndex(0);
  window::List1_DblClick(cc.c());
  // A public line: the nickname and the marker, then the phrase's first 94 characters.
  w.List1.SetListIndex(1);
  window::List1_DblClick(cc.c());
  std::vector<core::GameMessage> sent = cc.SentChats();
  ASSERT_EQ(sent.size(), 2u);
  const QByteArray niu = Gbk(QStringLiteral("牛"));
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(sent[0][16 + 2 * i], static_cast<uint8_t>(niu[0])) << i;
    ASSERT_EQ(sent[0][17 + 2 * i], static_cast<uint8_t>(niu[1])) << i;
  }
  EXPECT_EQ(ChatText(sent[1]), kOwnName + QStringLiteral("说道： ") + ascii.left(94));
  // Every byte after the text, up to kMessageSize, must be zero.
  for (const auto& [m, end] : {std::pair{sent[0], 216}, std::pair{sent[1], 121}}) {
    for (int i = end; i < core::kMessageSize; ++i) ASSERT_EQ(m[i], 0) << i;
  }
}

// The first move over each picture sets its hover flag and loads its GIF, 518 or 519. Once the
// picture is cleared, a later move leaves it null, because the flag blocks a reload.
TEST(QuickPhraseTest, TheirPicturesShowTheHoverPictureOnce) {
  ChatClient cc;
  cc.f().imgword1.RaiseMouseMove(0, 0, 1, 1);
  cc.f().imgword2.RaiseMouseMove(0, 0, 1, 1);
  EXPECT_TRUE(cc.c().window.g_bWord1Hover);
  EXPECT_TRUE(cc.c().window.g_bWord2Hover);
  EXPECT_EQ(cc.f().imgword1.GetPicture().Bytes(), resources::GifResource(518));
  EXPECT_EQ(cc.f().imgword2.GetPicture().Bytes(), resources::GifResource(519));
  // Further moves load nothing while the flag stands.
  cc.f().imgword1.SetPicture(forms::Picture());
  cc.f().imgword1.RaiseMouseMove(0, 0, 2, 2);
  EXPECT_TRUE(cc.f().imgword1.GetPicture().IsNull());
}

}  // namespace
}  // namespace tobrin::test
