// The score-history file: one section per hand written from the score window, key by key and in
// order, and read back into it, with missing and damaged records.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/Client.h"
#include "core/ImageResource.h"
#include "core/IniFile.h"
#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/desktop/InProcessDesktop.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"
#include "resources/Resources.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"

namespace tobrin::table {
namespace {

// A client that never starts: its score window and its folder are all these tests need.
class ScoreHistoryTest : public ::testing::Test {
 protected:
  // The members are built in the order they are declared, not in this list's order: folder comes
  // first, so its path exists before the App takes it as the client's folder, and desktop and
  // client then take the App's loop and the App itself.
  ScoreHistoryTest()
      : app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
            folder.path()),
        desktop(app.Loop()),
        client(app, desktop, core::ClientOptions()) {
    // Fills the client's image identifier tables at scale 1.0, which ShowsAvatar reads through
    // g_strHeadGif.
    core::InitGifIds(client.images, 1.0f);
    // Four seats' nickname and avatar index, with seat 2 left empty so that a record carries empty
    // name and PicIndex values for it.
    client.profiles.g_PlayerFaces = {{{"小明", "2"}, {"左邻", "11"}, {"", ""}, {"右舍", "19"}}};
  }

  Score& score() { return client.Score(); }

  // Clearing first makes the list hold exactly the given lines, so an empty list of lines leaves
  // it empty.
  void Fill(int list, const QStringList& lines) {
    score().State[list].Clear();
    for (const QString& line : lines) score().State[list].AddItem(line);
  }
  QStringList Lines(int list) {
    QStringList out;
    for (int i = 0; i < score().State[list].ListCount(); ++i) out << score().State[list].List(i);
    return out;
  }
  // A file that cannot be opened reads as empty bytes, so a missing file compares unequal to any
  // written record.
  QByteArray FileBytes() {
    QFile file(ScoreHistoryPath(client));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The text is written as GBK, the encoding the saved record is compared against. A failed open
  // stops only this helper; the test then loads whatever the folder holds.
  void WriteFile(const QString& text) {
    QFile file(ScoreHistoryPath(client));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text::ToGbk(text));
  }
  // True when the seat's picture holds the same bytes as the GIF resource named by that avatar's
  // entry of g_strHeadGif.
  bool ShowsAvatar(int i, int avatar) {
    const int id = text::ToInt16(client.images.g_strHeadGif[avatar]);
    return score().Tou[i].GetPicture().Bytes() == resources::GifResource(id);
  }

  QTemporaryDir folder;
  app::App app;
  desktop::InProcessDesktop desktop;
  core::Client client;
};

TEST_F(ScoreHistoryTest, ASectionHoldsTheWindowKeyByKeyInOrder) {
  Fill(0, {"初始：100金币", "", "  游戏封顶"});
  Fill(4, {"最终分：- 5金币"});
  score().State[0].SetForeColor(255);
  for (int k = 1; k < 4; ++k) score().State[k].SetForeColor(0);
  // Hand 3 becomes the section [juNum:3] in info.vezra in the client's folder.
  SaveHandRecord(client, 3);
  EXPECT_EQ(ScoreHistoryPath(client), folder.path() + "/info.vezra");
  // The expected order is name and PicIndex per seat, then each of the eight lists as its count
  // followed by its lines, and last the colours of lists 0 to 3 only. Every line ends in CRLF, and
  // an empty line is still written as a key.
  const QString want =
      "[juNum:3]\r\n"
      "name( 0 )=小明\r\nPicIndex( 0 )=2\r\n"
      "name( 1 )=左邻\r\nPicIndex( 1 )=11\r\n"
      "name( 2 )=\r\nPicIndex( 2 )=\r\n"
      "name( 3 )=右舍\r\nPicIndex( 3 )=19\r\n"
      "count( 0 )=3\r\ncount( 0 )( 0 )=初始：100金币\r\ncount( 0 )( 1 )=\r\n"
      "count( 0 )( 2 )=  游戏封顶\r\n"
      "count( 1 )=0\r\ncount( 2 )=0\r\ncount( 3 )=0\r\n"
      "count( 4 )=1\r\ncount( 4 )( 0 )=最终分：- 5金币\r\n"
      "count( 5 )=0\r\ncount( 6 )=0\r\ncount( 7 )=0\r\n"
      "count( 0 ) ForeColor=255\r\ncount( 1 ) ForeColor=0\r\ncount( 2 ) ForeColor=0\r\n"
      "count( 3 ) ForeColor=0\r\n";
  EXPECT_EQ(FileBytes(), text::ToGbk(want)) << "GBK, in the order the keys are written";
}

TEST_F(ScoreHistoryTest, ARecordComesBackIntoTheWindow) {
  Fill(0, {"初始：100金币", "", "  游戏封顶"});
  QStringList thirty;
  for (int k = 0; k < 30; ++k) thirty << QString::number(k);
  Fill(2, thirty);
  Fill(6, {"最终分：7金币"});
  score().State[1].SetForeColor(65280);
  // A second hand with different lines, colour and name is saved after it, so loading hand 1
  // proves that each section is read apart from the other.
  SaveHandRecord(client, 1);
  Fill(0, {"x"});
  QStringList forty = thirty + thirty.mid(0, 10);
  Fill(2, forty);
  Fill(6, {});
  score().State[1].SetForeColor(0);
  client.profiles.g_PlayerFaces[0].Nickname = "别人";
  SaveHandRecord(client, 2);
  // The caption is set to something else first so that the load visibly writes it.
  score().ID[0].SetCaption("?");

  LoadHandRecord(client, 1);
  EXPECT_EQ(Lines(0), (QStringList{"初始：100金币", " ", "游戏封顶"}))
      << "leading blanks are lost, an empty line is one blank";
  EXPECT_EQ(Lines(2), thirty) << "forty lines brought down to the thirty of the record";
  EXPECT_EQ(Lines(6), QStringList{"最终分：7金币"});
  EXPECT_EQ(score().State[1].ForeColor(), 65280u);
  EXPECT_EQ(score().ID[0].Caption(), "小明");
  EXPECT_EQ(score().ID[2].Caption(), "");
  EXPECT_TRUE(ShowsAvatar(1, 11));
  EXPECT_TRUE(ShowsAvatar(3, 19));
  EXPECT_TRUE(score().Tou[2].GetPicture().IsNull()) << "no index: the avatar stays as it was";

  LoadHandRecord(client, 2);
  EXPECT_EQ(Lines(2), forty);
  EXPECT_EQ(Lines(6), QStringList{});
  EXPECT_EQ(score().ID[0].Caption(), "别人");
}

// The record stops after list 4. List 0 claims two lines but holds one, and the missing line comes
// back as a single blank.
TEST_F(ScoreHistoryTest, ARecordWithoutACountFillsTheListsBeforeIt) {
  WriteFile(
      "[juNum:4]\r\nname( 0 )=甲\r\n"
      "count( 0 )=2\r\ncount( 0 )( 0 )=a\r\n"  // line 1 missing
      "count( 1 )=0\r\ncount( 2 )=0\r\ncount( 3 )=1\r\ncount( 3 )( 0 )=b\r\n"
      "count( 4 )=1\r\ncount( 4 )( 0 )=c\r\n"
      "count( 0 ) ForeColor=255\r\n");
  // Every list starts with "old", so the lists the record never names (5 to 7) can be seen to stay
  // as they were.
  for (int j = 0; j < 8; ++j) Fill(j, {"old"});
  score().State[0].SetForeColor(0);
  LoadHandRecord(client, 4);
  EXPECT_EQ(Lines(0), (QStringList{"a", " "}));
  EXPECT_EQ(Lines(1), QStringList{});
  EXPECT_EQ(Lines(3), QStringList{"b"});
  EXPECT_EQ(Lines(4), QStringList{"c"});
  for (int j = 5; j < 8; ++j) EXPECT_EQ(Lines(j), QStringList{"old"}) << j;
  EXPECT_EQ(score().State[0].ForeColor(), 0u) << "no colours without all eight counts";
  EXPECT_EQ(score().ID[0].Caption(), "甲");
  EXPECT_EQ(score().ID[1].Caption(), "");
}

// Hand 0 returns before reading anything. Hand 9 has no section, so the names are emptied while
// the lines are left alone.
TEST_F(ScoreHistoryTest, NothingOrAMissingSectionLoadsNoLines) {
  Fill(0, {"keep"});
  score().ID[0].SetCaption("名");
  LoadHandRecord(client, 0);
  EXPECT_EQ(score().ID[0].Caption(), "名") << "hand 0 does nothing";
  LoadHandRecord(client, 9);
  EXPECT_EQ(score().ID[0].Caption(), "") << "a missing record empties the names";
  EXPECT_EQ(Lines(0), QStringList{"keep"});
}

// Avatar indexes 25 and 20 lie outside 0 to 19, and "x" is not a number, so none of them sets a
// picture. Counts that do not read as numbers, and 1e9, are treated as a missing count.
TEST_F(ScoreHistoryTest, DamagedValuesChangeNothingThatDependsOnThem) {
  const struct {
    const char* count;
    const char* avatar;  // of seat 0; indexes run from 0 to 19
  } rows[] = {{"abc", "25"}, {"-3", "25"}, {"1e9", "25"}, {"-3", "20"}};
  for (const auto& [count, avatar] : rows) {
    SCOPED_TRACE(std::string(count) + " " + avatar);
    WriteFile(QStringLiteral("[juNum:1]\r\nPicIndex( 0 )=%2\r\nPicIndex( 1 )=x\r\n"
                             "count( 0 )=%1\r\ncount( 1 )=1\r\n")
                  .arg(count, avatar));
    Fill(0, {"old"});
    Fill(1, {"old"});
    LoadHandRecord(client, 1);
    EXPECT_TRUE(score().Tou[0].GetPicture().IsNull());
    EXPECT_TRUE(score().Tou[1].GetPicture().IsNull());
    if (QByteArray(count) == "-3") {
      EXPECT_EQ(Lines(0), QStringList{}) << "a negative count leaves no line";
      // List 1's count of 1 has no line in the record, so it gets the single blank a missing line
      // becomes.
      EXPECT_EQ(Lines(1), QStringList{" "});
    } else {
      EXPECT_EQ(Lines(0), QStringList{"old"}) << "read as a missing count";
      EXPECT_EQ(Lines(1), QStringList{"old"});
    }
  }
  // A count of 2.9 is cut to 2. A colour above 16777215, the largest 24-bit RGB value, or one
  // written as text is ignored, while 16777215 itself is taken.
  WriteFile(
      "[juNum:1]\r\ncount( 0 )=2.9\r\ncount( 1 )=0\r\ncount( 2 )=0\r\ncount( 3 )=0\r\n"
      "count( 4 )=0\r\ncount( 5 )=0\r\ncount( 6 )=0\r\ncount( 7 )=0\r\n"
      "count( 0 ) ForeColor=16777216\r\ncount( 1 ) ForeColor=red\r\n"
      "count( 2 ) ForeColor=16777215\r\n");
  score().State[0].SetForeColor(1);
  score().State[1].SetForeColor(1);
  LoadHandRecord(client, 1);
  EXPECT_EQ(Lines(0).size(), 2) << "the integer part of the count";
  EXPECT_EQ(score().State[0].ForeColor(), 1u);
  EXPECT_EQ(score().State[1].ForeColor(), 1u);
  EXPECT_EQ(score().State[2].ForeColor(), 16777215u);
}

// The record of a sheet that has eight lists of `count` lines each, without the lines.
QString CountsOnly(const QString& count) {
  // One name is enough to show whether the names were read before the counts stopped the load.
  QString text = QStringLiteral("[juNum:1]\r\nname( 0 )=甲\r\n");
  for (int j = 0; j < 8; ++j) text += QStringLiteral("count( %1 )=%2\r\n").arg(j).arg(count);
  return text + QStringLiteral("count( 0 ) ForeColor=255\r\n");
}

// Counts of 1000 and above stop the load after the names: every list keeps "old" and no colour is
// read. 999 is the largest count accepted, giving 999 blank lines in each list.
TEST_F(ScoreHistoryTest, ACountBeyondAnySheetEndsTheLoad) {
  for (const char* count : {"1000", "9999"}) {
    SCOPED_TRACE(count);
    WriteFile(CountsOnly(count));
    for (int j = 0; j < 8; ++j) Fill(j, {"old"});
    score().State[0].SetForeColor(0);
    LoadHandRecord(client, 1);
    EXPECT_EQ(score().ID[0].Caption(), "甲");
    for (int j = 0; j < 8; ++j) EXPECT_EQ(Lines(j), QStringList{"old"}) << j;
    EXPECT_EQ(score().State[0].ForeColor(), 0u);
  }
  WriteFile(CountsOnly("999"));
  LoadHandRecord(client, 1);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(Lines(j), QStringList(999, " ")) << "the most accepted";
  EXPECT_EQ(score().State[0].ForeColor(), 255u);
}

}  // namespace
}  // namespace tobrin::table
