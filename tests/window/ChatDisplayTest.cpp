// Received chat: the names in the shown line, the filter, the chat log's wrapping, the ticker's
// two lines, the chat-log button's blink, and the bubbles and voices of quick phrases.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/Profiles.h"
#include "core/Tick.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "tests/window/ChatKit.h"
#include "window/ChatDisplay.h"
#include "window/SpeakBox.h"
#include "window/frmSpeakBox.h"

namespace tobrin::test {
namespace {

// Two phrase lists in GBK, three phrases in list 1 and two in list 2, each numbered from 1.
const QByteArray kPhrases =
    text::ToGbk(QStringLiteral("[Phrase1]\r\nnum=3\r\n1=你好\r\n2=快点吧\r\n3=再见\r\n"
                               "[Phrase2]\r\nnum=2\r\n1=谢谢\r\n2=加油\r\n"));

void ResetBlink(core::Client& c) {
  // Clears the blink count and stops the blink task, so each case sees only the blink caused by
  // its own line.
  c.tick.g_nBlinkSteps = 0;
  core::StopSlot(c, core::TASK_BLINK);
}

TEST(ChatDisplayTest, TheShownLineNamesTheReaderAndPassesTheFilter) {
  struct Case {
    const char* name;
    uint8_t speaker, target;
    QString text;
    QString shown;
    bool blinks;
  };
  // Speaker and target are seat bits, 0 as speaker meaning system text. The reader's name kOwnName
  // becomes the second-person form in her own lines and in whispers to her, but stays in others'
  // lines. The filter cuts the words after the speaker's prefix, and only a line from another seat
  // blinks.
  const Case cases[] = {
      {"system text: as it is", 0, 0, QStringLiteral("小明 fuck"), QStringLiteral("小明 fuck"),
       false},
      {"own line back", kOwnBit, 0, QStringLiteral("小明说道： hi 小明"),
       QStringLiteral("你说道： hi 你"), false},
      {"another's line", kTopBit, 0, QStringLiteral("对家说道： 小明好"),
       QStringLiteral("对家说道： 小明好"), true},
      {"a whisper to the reader", kTopBit, kOwnBit, QStringLiteral("hi 小明"),
       QStringLiteral("对家对你说道： hi 你"), true},
      {"the reader's whisper back", kOwnBit, kTopBit, QStringLiteral("hi"),
       QStringLiteral("你对对家说道： hi"), false},
      {"a whisper between others", kLeftBit, kRightBit, QStringLiteral("hi 小明"),
       QStringLiteral("左邻对右舍说道： hi 小明"), true},
      {"filtered, nicknames included", kLeftBit, 0, QStringLiteral("左邻说道： 王八羔子色情"),
       QStringLiteral("左邻说道： "), true},
  };
  ChatClient cc;
  for (const Case& k : cases) {
    ResetBlink(cc.c());
    cc.Deliver({ChatClient::Relay(k.speaker, k.text, k.target)});
    ASSERT_FALSE(cc.Log().isEmpty()) << k.name;
    EXPECT_EQ(cc.Log().last(), k.shown) << k.name;
    // The ticker's newest line is the lower one once both are filled, the upper one while the
    // lower is empty.
    EXPECT_EQ(cc.Ticker()[1].isEmpty() ? cc.Ticker()[0] : cc.Ticker()[1], k.shown) << k.name;
    EXPECT_EQ(cc.c().tick.g_vTaskOn[core::TASK_BLINK], k.blinks) << k.name;
    if (k.blinks) {
      // Every line from another seat sets 8 blink steps.
      EXPECT_EQ(cc.c().tick.g_nBlinkSteps, 8) << k.name;
    }
  }
}

TEST(ChatDisplayTest, TheLogWrapsAtFortyFourColumnsAndTheTickerTakesFortyFiveCharacters) {
  ChatClient cc;
  const QString line = QString(60, QLatin1Char('a'));
  // Both ticker lines are cleared so the line goes to the upper one.
  cc.f().Sysmsg[0].Clear();
  cc.f().Sysmsg[1].Clear();
  cc.Deliver({ChatClient::Relay(0, line)});
  // 60 characters: the log keeps the first 45, then a line made of one space and the other 15; the
  // ticker keeps the first 45 and drops the rest.
  EXPECT_EQ(cc.Log(), (QStringList{line.left(45), QStringLiteral(" ") + line.mid(45)}));
  EXPECT_EQ(cc.Ticker(), (QStringList{line.left(45), QString()}));
  // The newest line shows.
  forms::ListBox& log = window::TalkWindow(cc.c()).Text1;
  // Twenty more lines overflow the visible rows; the top index must then leave the last row in
  // view.
  for (int i = 0; i < 20; ++i) window::ShowChat(cc.c(), ChatClient::Relay(0, QString::number(i)));
  ASSERT_GT(log.ListCount(), log.VisibleRows());
  EXPECT_EQ(log.TopIndex(), log.ListCount() - log.VisibleRows());
}

TEST(ChatDisplayTest, TheTickerFillsTheUpperLineFirstThenScrollsUp) {
  ChatClient cc;
  cc.f().Sysmsg[0].Clear();
  cc.f().Sysmsg[1].Clear();
  cc.Deliver({ChatClient::Relay(0, QStringLiteral("一"))});
  EXPECT_EQ(cc.Ticker(), (QStringList{QStringLiteral("一"), QString()}));
  cc.Deliver({ChatClient::Relay(0, QStringLiteral("二"))});
  EXPECT_EQ(cc.Ticker(), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
  cc.Deliver({ChatClient::Relay(0, QStringLiteral("三"))});
  // The third line pushes the first out: each ticker line holds a single item.
  EXPECT_EQ(cc.Ticker(), (QStringList{QStringLiteral("二"), QStringLiteral("三")}));
  EXPECT_EQ(cc.f().Sysmsg[0].ListCount(), 1);
  EXPECT_EQ(cc.f().Sysmsg[1].ListCount(), 1);
}

TEST(ChatDisplayTest, AnotherSeatsLineBlinksTheChatButtonEightTimes) {
  ChatClient cc;
  ResetBlink(cc.c());
  cc.Deliver({ChatClient::Relay(kRightBit, QStringLiteral("右舍说道： 嗨"))});
  const QByteArray normal = resources::GifResource(cc.c().images.g_strBtnGif[2].toInt());
  const QByteArray lit = resources::GifResource(cc.c().images.g_strBtnGif[3].toInt());
  QList<bool> shown;
  // Samples the button every 8 ticks for at most 10 samples, stopping once the blink task is off.
  for (int run = 0; run < 10 && cc.c().tick.g_vTaskOn[core::TASK_BLINK]; ++run) {
    cc.h.Ticks(8);
    shown << (cc.f().AnNiu[1].GetPicture().Bytes() == lit);
  }
  // Four alternations of lit and normal, then a ninth normal sample after which the task has
  // stopped.
  EXPECT_EQ(shown, (QList<bool>{true, false, true, false, true, false, true, false, false}));
  EXPECT_EQ(cc.f().AnNiu[1].GetPicture().Bytes(), normal);
}

// A client with the phrase file of kPhrases; the left neighbour speaks with voice set 10.
struct PhraseScene {
  PhraseScene() {
    // Writes kPhrases as chat.ini and sets the voice fields of position 1; the sound log is
    // cleared so only sounds from a later delivery count.
    cc.LoadPhrases(kPhrases);
    core::PlayerInfo& left = cc.c().profiles.g_Players[1];
    left.Voice = QStringLiteral("27");
    left.VoiceSet = QStringLiteral("10");
    left.Sex = 1;
    left.VoiceKind = 3;
    Sounds().log.clear();
  }

  sound::RecordingSoundSystem::Record& Sounds() {
    return static_cast<sound::RecordingSoundSystem*>(cc.c().sound.g_DX.get())->State();
  }
  // The voice files asked for.
  QStringList Voices() {
    QStringList out;
    for (const QString& entry : Sounds().log) {
      // A voice request is recognised by the folder name in its log entry; only the file name
      // after the last slash is kept.
      if (entry.contains(QStringLiteral("divazez"))) out << entry.section('/', -1);
    }
    return out;
  }
  // The phrase the bubble of the position shows, or nothing when it shows none.
  std::optional<QString> Bubble(int seat) {
    window::frmSpeakBox* box = window::FindSpeakBox(cc.c(), seat);
    // A bubble counts as shown only while its fade-in timer runs.
    if (box == nullptr || !box->tmrFadeIn.Enabled()) return std::nullopt;
    return box->labPhrase.Caption();
  }

  ChatClient cc;
};

TEST(ChatDisplayTest, AListOnePhraseOfAnotherSeatShowsTheLocalPhraseAndPlaysTheVoice) {
  PhraseScene p;
  core::GameMessage m = ChatClient::Phrase(kLeftBit, 1, 2);
  // Replaces the voice number that Phrase took from the phrase number, 2, so the file ends in a5
  // instead of a2.
  m[15] = 5;
  p.cc.Deliver({m});
  // The bubble shows the local list-1 phrase 2, not the text the message carries.
  EXPECT_EQ(p.Bubble(1), QStringLiteral("快点吧"));
  EXPECT_EQ(p.Voices(), QStringList{QStringLiteral("v271013a5.wav")});
  // The new bubble window takes no keyboard: the table keeps it, in its chat box.
  p.cc.h.Ticks(1);
  EXPECT_TRUE(p.cc.f().Active());
  EXPECT_TRUE(p.cc.f().Chat.HasFocus());
  // The line itself goes to the log as it came.
  EXPECT_EQ(p.cc.Log().last(), QStringLiteral("…"));
}

TEST(ChatDisplayTest, APhraseWhileAnotherWindowIsActiveLeavesTheKeyboardThere) {
  PhraseScene p;
  QWidget elsewhere;  // the lobby, or another program
  elsewhere.show();
  elsewhere.activateWindow();
  p.cc.h.Ticks(1);
  ASSERT_TRUE(elsewhere.isActiveWindow());
  // The bubble opens even though another window holds the keyboard.
  p.cc.Deliver({ChatClient::Phrase(kLeftBit, 1, 2)});
  EXPECT_EQ(p.Bubble(1), QStringLiteral("快点吧"));
  EXPECT_TRUE(elsewhere.isActiveWindow());
  EXPECT_FALSE(p.cc.f().Active());
}

TEST(ChatDisplayTest, WhichPhrasesShowABubbleOrPlayAVoice) {
  struct Case {
    const char* name;
    uint8_t speaker, list, number;
    std::function<void(ChatClient&)> before;
    int seat;
    std::optional<QString> bubble;
    int voices;
  };
  auto nothing = [](ChatClient&) {};
  // Only list-1 phrases play a voice, and not the reader's own; minimising removes the bubble but
  // not the voice, phrase 0 plays a voice with no bubble, number 3 of the two-phrase list 2 gives
  // neither, and without an own seat bit nothing happens.
  const Case cases[] = {
      {"list 2: no voice", kTopBit, 2, 1, nothing, 2, QStringLiteral("谢谢"), 0},
      {"the own list-1 phrase: own bubble, no voice", kOwnBit, 1, 3, nothing, 0,
       QStringLiteral("再见"), 0},
      {"minimised: no bubble, the voice plays", kLeftBit, 1, 1,
       [](ChatClient& c) { c.f().SetWindowState(forms::kStateMinimized); }, 1, std::nullopt, 1},
      {"phrase 0", kLeftBit, 1, 0, nothing, 1, std::nullopt, 1},
      {"beyond the list", kRightBit, 2, 3, nothing, 3, std::nullopt, 0},
      {"no own seat yet", kRightBit, 2, 1, [](ChatClient& c) { c.t().custom[0].SeatBit = 0; }, 0,
       std::nullopt, 0},
  };
  for (const Case& k : cases) {
    PhraseScene p;
    // Each case's change is applied after PhraseScene's setup and before the delivery.
    k.before(p.cc);
    p.cc.Deliver({ChatClient::Phrase(k.speaker, k.list, k.number)});
    EXPECT_EQ(p.Bubble(k.seat), k.bubble) << k.name;
    EXPECT_EQ(p.Voices().size(), k.voices) << k.name;
  }
}

// The voice and voice-set fields are eight bytes of the server's each: whatever they hold, the
// file asked for lies in the voice folder itself, never beside it or above it.
TEST(ChatDisplayTest, VoiceFilesAreOpenedOnlyInTheVoiceFolder) {
  struct Case {
    const char* voice;
    const char* voiceSet;
    bool asked;
  } cases[] = {
      {"27", "10", true},
      {"/../../", "pk/sys07", false},     // a sibling folder of the voice folder
      {"\\..\\..\\", "music\\x", false},  // the same the original's way
      {"/../../", "../bin/x", false},     // the program's folder
      {"/../../", "../../..", false},     // above the program's folder, towards the root
  };
  for (const Case& k : cases) {
    PhraseScene p;
    core::PlayerInfo& left = p.cc.c().profiles.g_Players[1];
    left.Voice = QString::fromLatin1(k.voice);
    left.VoiceSet = QString::fromLatin1(k.voiceSet);
    core::GameMessage m = ChatClient::Phrase(kLeftBit, 1, 2);
    m[15] = 5;
    p.cc.Deliver({m});
    const QString folder = p.cc.c().sound.g_strVoiceDir;
    QStringList opened;
    for (const QString& entry : p.Sounds().log) {
      // Only "create" and "refuse" entries count as files asked for; the path is the text after
      // the first space.
      if (entry.startsWith(QStringLiteral("create ")) ||
          entry.startsWith(QStringLiteral("refuse "))) {
        opened << entry.section(' ', 1);
      }
    }
    SCOPED_TRACE(testing::Message() << k.voice << k.voiceSet);
    EXPECT_EQ(opened.size(), k.asked ? 1 : 0) << opened.join(", ").toStdString();
    // Any file asked for, even one refused, must lie in the voice folder; the bad cases must ask
    // for none.
    for (const QString& path : opened) EXPECT_TRUE(path.startsWith(folder)) << path.toStdString();
    // The malformed voice fields must not end the program.
    EXPECT_FALSE(p.cc.h.app.Ended());
  }
}

}  // namespace
}  // namespace tobrin::test
