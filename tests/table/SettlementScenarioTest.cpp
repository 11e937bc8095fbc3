// The end of a hand as a player sees it, on the virtual clock against the fake server: four
// result messages build the settlement sheet in the score window, reveal the other hands, move
// coins, wins and losses, add the hand to the ranking, save it to the score-history file and
// start the countdown to the next hand; the pause before the sheet holds a player leaving.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QFile>
#include <QTest>

#include "core/IniFile.h"
#include "core/Tick.h"
#include "table/Cards.h"
#include "table/Hero.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"
#include "table/TableProcedures.h"
#include "tests/support/ServerMessages.h"
#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

// The clients of the other test programs keep their files in one shared folder, which each of
// them empties when it starts; the clients of this program get a folder of their own.
class OwnScratchFolder {
 public:
  // Keeps the folder read on first construction in a static, so that every fixture, one per test,
  // gets the same scratch folder and does not append the suffix again. The `scratch` member is
  // declared before `tc`, so the variable is already changed when the table client is built.
  OwnScratchFolder() {
    static const QByteArray shared = qgetenv("TOBRIN_BINARY_DIR");
    qputenv("TOBRIN_BINARY_DIR", shared + "/scratch/settlement-scenario");
  }
};

// One seat's result as `ResultMessage` packs it. `currency` 2 makes that seat's coin label read in
// gold bars, as the left seat's does. `level` 0 leaves the shown level as it was.
struct Outcome {
  uint8_t seat = 0;
  uint8_t place = 0;
  uint8_t points = 0;
  uint64_t subtotal = 0;
  uint64_t amount = 0;
  std::vector<int32_t> cards;
  uint8_t level = 0;
  uint8_t currency = 1;
  uint8_t winRate = 0;
  uint8_t subsidySeat = 0;
};

// Cards go four bytes apiece from byte 20, so at most 13 cards fit before the level at byte 72.
// The stake is the only big-endian field.
core::GameMessage ResultMessage(const Outcome& o, uint32_t stake) {
  core::GameMessage m = MakeMessage(core::CmdResult);
  m[core::kSeatByte] = o.seat;
  core::PutU32BE(m, 8, stake);
  m[15] = o.currency;
  m[16] = static_cast<uint8_t>(o.cards.size());
  m[19] = o.subsidySeat;
  for (size_t k = 0; k < o.cards.size(); ++k) {
    core::PutU32(m, 20 + 4 * static_cast<int>(k), static_cast<uint32_t>(o.cards[k]));
  }
  m[72] = o.level;
  m[73] = o.points;
  m[76] = o.place;
  core::PutU64(m, 77, o.subtotal);
  core::PutU64(m, 85, o.amount);
  m[103] = o.winRate;
  return m;
}

// The hand the tests settle: the left neighbour wins 300 coins (in gold bars), the local player
// pays 100, the top seat 120 with two covered cards, the right one 80 with four.
std::vector<core::GameMessage> SampleResults(uint32_t stake = 10) {
  // The order is right, local, left, top, so later tests reach the local player's result as
  // `results[1]`, the left neighbour's as `results[2]` and the top seat's as `results[3]`. The
  // sheet's columns are local, left, top and right, `State[0]` to `State[3]`, each with its final
  // line in `State[d + 4]`.
  const Outcome right{
      kRightBit, 4,  72,
      80,        80, {Card(kHearts, 9), Card(kClubs, 13), Card(kHearts, 12), Card(kClubs, 11)}};
  Outcome own{kOwnBit, 2, 10, 100, 100, {Card(kClubs, 4), Card(kDiamonds, 6)}};
  own.level = 6;
  Outcome left{kLeftBit, 1, 3, 300, 300, {}};
  left.currency = 2;
  left.winRate = 50;
  const Outcome top{kTopBit, 3, 31, 120, 120, {Card(kDiamonds, 3), Card(kSpades, 13)}};
  return {ResultMessage(right, stake), ResultMessage(own, stake), ResultMessage(left, stake),
          ResultMessage(top, stake)};
}

class SettlementScenarioTest : public ::testing::Test {
 protected:
  SettlementScenarioTest() {
    tc.SeatFour();
    core::GameMessage deal = DealMessage(kOwnBit, SampleHand());
    PutText(deal, 69, text::ToGbk(QStringLiteral("赢家说")));
    tc.Deliver({deal});
  }

  void Deliver(const std::vector<core::GameMessage>& messages) {
    // Hands the results over one at a time, so each is dispatched on its own and the sheet state
    // after any prefix of them can be checked.
    for (const core::GameMessage& m : messages) tc.Deliver({m});
  }

  core::Client& c() { return tc.c(); }
  table::MainForm& f() { return tc.f(); }
  table::Score& score() { return c().Score(); }
  table::Hero& hero() { return c().Hero(); }

  QStringList Lines(const forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
  }

  // Counts the visible images in the four `Dianpai` arrays, so a test can tell whether the played
  // cards were cleared.
  int ColumnCardsShown() {
    int shown = 0;
    for (forms::ControlArray<forms::Image>* column :
         {&f().Dianpai0, &f().Dianpai1, &f().Dianpai2, &f().Dianpai3}) {
      for (int i : column->Indexes()) shown += (*column)[i].Visible() ? 1 : 0;
    }
    return shown;
  }

  // Reads one key of the score-history file through a fresh INI reader. Keys are `count( j )` for
  // the line count of `State[j]` and `count( j )( i )` for its line i.
  QString Stored(const QString& section, const QString& key) {
    core::classIniFile ini;
    ini.SetINIFileName(table::ScoreHistoryPath(c()));
    return ini.GetIniKey(section, key);
  }

  OwnScratchFolder scratch;
  TableClient tc;
};

TEST_F(SettlementScenarioTest, FourResultsBuildTheSheet) {
  const std::vector<core::GameMessage> results = SampleResults();
  Deliver({results[0], results[1], results[2]});
  // The first three results only set the round-over flag; nothing is built, counted or started
  // until all four have come.
  EXPECT_TRUE(c().session.g_bRoundOver) << "three results build nothing";
  EXPECT_EQ(score().State[0].ListCount(), 0);
  EXPECT_FALSE(c().tick.g_vTaskOn[core::TASK_READY]);
  EXPECT_EQ(c().session.g_nHandNo, 0);

  Deliver({results[3]});
  // The first line is the starting balance, 52200 after the hand plus the 100 paid. The list has
  // 22 lines, mostly blank, so the rows of every column line up.
  EXPECT_EQ(Lines(score().State[0]), (QStringList{"初始：52300金币",
                                                  "",
                                                  "房间底金：10金币",
                                                  "",
                                                  "",
                                                  "扣牌分:  10",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "第2名",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "总分：- 100金币",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "最终分：- 100金币"}));
  EXPECT_EQ(Lines(score().State[1]), (QStringList{"初始：18000金币",
                                                  "",
                                                  "房间底金：10金币",
                                                  "",
                                                  "",
                                                  "扣牌分:  3",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "第1名",
                                                  "",
                                                  "",
                                                  "",
                                                  "",
                                                  "总分：300金币",
                                                  "",
                                                  "",
                                                  "",
                                                  "赢家说50%",
                                                  "最终分：300金币"}));
  // The right seat's 72 points carry ×8, the top seat's 31 carry ×2, and the local and left
  // columns carry none.
  EXPECT_EQ(score().State[3].List(5), "扣牌分:  72  ×8");
  EXPECT_EQ(score().State[2].List(5), "扣牌分:  31  ×2");
  const QStringList finals[4] = {
      {"最终分：- 100金币"}, {"最终分：300金币"}, {"最终分：- 120金币"}, {"最终分：- 80金币"}};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(Lines(score().State[d + 4]), finals[d]) << d;
    EXPECT_EQ(score().State[d].ForeColor(), 0u);
  }
  const char* names[4] = {"小明", "左邻", "对家", "右舍"};
  for (int d = 0; d < 4; ++d) EXPECT_EQ(score().ID[d].Caption(), QString::fromUtf8(names[d]));
  EXPECT_FALSE(score().Tou[2].GetPicture().IsNull());
  EXPECT_TRUE(score().Visible());

  // The table: coins, wins and losses, level and coin labels.
  const core::PlayerInfo* p = c().profiles.g_Players.data();
  // 52300 − 100 gives 52200, and 18000 + 300 gives 18300. The right seat loses its 80, and only
  // the seat placed first counts a win.
  EXPECT_EQ(p[0].Coins, 52200);
  EXPECT_EQ(p[1].Coins, 18300);
  EXPECT_EQ(p[3].Coins, 29920);
  EXPECT_EQ(p[1].Wins, 1);
  EXPECT_EQ(p[1].Losses, 0);
  for (int d : {0, 2, 3}) EXPECT_EQ(p[d].Losses, 1) << d;
  EXPECT_EQ(f().Cash[0].Caption(), "52200金币");
  EXPECT_EQ(f().Cash[1].Caption(), "18300金条");
  EXPECT_EQ(f().Level[0].Caption(), "第六级");
  EXPECT_EQ(f().Level[1].Caption(), "第二级") << "level 0 changes nothing";
  // The seat result is signed by place: +300 for first, −100 for the local player placed second.
  EXPECT_EQ(c().table.g_dblSeatResult[0], -100);
  EXPECT_EQ(c().table.g_dblSeatResult[1], 300);

  // The others' cards face up, sorted; the local hand stays as it is.
  EXPECT_EQ(c().table.custom[0].CardCount, 13);
  ASSERT_EQ(c().table.custom[2].CardCount, 2);
  // The top seat's cards arrive as ♦3 then ♠K and are shown as ♠K then ♦3, which is the sort order
  // being checked.
  EXPECT_TRUE(ShowsFace(c(), f().cardImage2[0], table::FaceCodeOf(kSpades, 13)));
  EXPECT_TRUE(ShowsFace(c(), f().cardImage2[1], table::FaceCodeOf(kDiamonds, 3)));
  EXPECT_TRUE(f().cardImage2[1].Visible());
  EXPECT_EQ(c().table.custom[3].CardCount, 4);
  EXPECT_TRUE(f().cardImage3[3].Visible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f().shanImage[i].Visible()) << i;

  // The ranking.
  EXPECT_EQ(Lines(hero().Num), QStringList{"           1"});
  EXPECT_EQ(Lines(hero().Grade[0]), QStringList{"-100"});
  EXPECT_EQ(Lines(hero().Grade[1]), QStringList{"300"});
  EXPECT_EQ(hero().sunScore[1].Caption(), "300");
  EXPECT_EQ(hero().sunScore[3].Caption(), "-80");
  EXPECT_EQ(c().session.g_nHandNo, 1);

  // The next hand's countdown, the ticker, the end sound.
  EXPECT_FALSE(c().session.g_bRoundOver);
  EXPECT_FALSE(c().session.g_bPlaying);
  EXPECT_FALSE(c().window.g_bBtnLocked[2]);
  EXPECT_TRUE(c().tick.g_vTaskOn[core::TASK_READY]);
  // The countdown starts at 12.
  EXPECT_EQ(c().tick.g_nCountdown, 12);
  EXPECT_EQ(f().Number.Caption(), "12");
  EXPECT_EQ(f().Number.ForeColor(), 0xFF00u);
  EXPECT_TRUE(f().Number.Visible());
  EXPECT_TRUE(f().Time_Img.Visible());
  EXPECT_EQ(f().Sysmsg[0].List(0), "请点击【继续】按钮继续游戏！");
  EXPECT_EQ(f().Sysmsg[1].List(0), "游戏将在15秒内开始");
  // The loss sound plays because the local result is −100; the gain sound must be absent.
  ASSERT_FALSE(tc.SoundLog().filter("sys150.wav").isEmpty()) << "the local player lost";
  EXPECT_TRUE(tc.SoundLog().filter("sys121.wav").isEmpty());
  EXPECT_EQ(c().items.Prop_nEndShowState, 2);

  // The record of the hand.
  EXPECT_EQ(Stored("juNum:1", "name( 2 )"), "对家");
  EXPECT_EQ(Stored("juNum:1", "PicIndex( 2 )"), "6") << "m7";
  EXPECT_EQ(Stored("juNum:1", "count( 1 )"), "22");
  EXPECT_EQ(Stored("juNum:1", "count( 1 )( 20 )"), "赢家说50%");
  EXPECT_EQ(Stored("juNum:1", "count( 7 )( 0 )"), "最终分：- 80金币");
  EXPECT_EQ(Stored("juNum:1", "count( 3 ) ForeColor"), "0");
}

TEST_F(SettlementScenarioTest, TheCountdownSendsReadyAfterTwelveSeconds) {
  tc.Deliver({TurnMessage(1, kTopBit, kLeftBit, 7, kSpades)});
  ASSERT_GT(ColumnCardsShown(), 0);
  const std::vector<core::GameMessage> results = SampleResults();
  Deliver({results[0], results[1], results[2]});
  // The last result, tick by tick: the sheet is built in the tick that dispatches it.
  core::MessageRing& ring = c().total.g_bytRecvRing;
  // Sends only the last result and settles until it sits in the receive ring, bounded at 100000
  // rounds. Ticking then dispatches it, so the sheet and the column clearing can be seen in that
  // tick.
  tc.h.server.Send(results[3]);
  for (int i = 0; i < 100000 && !ring.HasMessage(); ++i) tc.h.Settle();
  for (int i = 0; i < 10 && c().session.g_nHandNo == 0; ++i) tc.h.Ticks(1);
  ASSERT_EQ(c().session.g_nHandNo, 1);
  EXPECT_EQ(ColumnCardsShown(), 0) << "the columns are cleared";
  const size_t readyBefore = tc.Sent(core::CmdReady).size();
  // The ticks pass at 20 per second: 20 ticks take the caption from 12 to 11, and 220 more take it
  // to 0. The ready message goes out between 259 and 261 ticks after the sheet, and no other ready
  // is sent.
  tc.h.Ticks(20);
  EXPECT_EQ(f().Number.Caption(), "11");
  tc.h.Ticks(20 * 11);
  EXPECT_EQ(f().Number.Caption(), "0");
  tc.h.Ticks(19);
  EXPECT_TRUE(c().tick.g_vTaskOn[core::TASK_READY]);
  tc.h.Ticks(2);
  EXPECT_FALSE(c().tick.g_vTaskOn[core::TASK_READY]);
  ASSERT_EQ(tc.Sent(core::CmdReady).size(), readyBefore + 1);
  EXPECT_EQ(tc.Sent(core::CmdReady).back()[15], 1);
}

TEST_F(SettlementScenarioTest, APlayerLeavingWaitsUntilTheHeldSheetIsBuilt) {
  // The item plug-in's end show holds the hand's last result; polling stays off, so this test
  // hands the held result to the sheet as the plug-in's side does.
  c().items.Prop_GameDllState = 1;
  Deliver(SampleResults());
  ASSERT_TRUE(c().items.Prop_bResultHeld);
  EXPECT_TRUE(c().session.g_bRoundOver);
  EXPECT_EQ(c().items.Prop_nEndShowState, 1);

  core::MessageRing& ring = c().total.g_bytRecvRing;
  tc.h.server.Send(PlayerLeft("bot03"));
  for (int i = 0; i < 100000 && !ring.HasMessage(); ++i) tc.h.Settle();
  // The player-left message is in the ring, but ten ticks do not dispatch it while the held sheet
  // waits.
  tc.h.Ticks(10);
  EXPECT_EQ(c().table.custom[3].name, "bot03") << "the player-left message waits";

  // Builds the sheet from the held bytes and clears the two flags by hand, in the order the
  // plug-in's side would. Only after that do the next ticks dispatch the waiting message.
  c().App().Guard([&] { table::ShowGameResult(c(), c().items.g_bytHeldResult); });
  c().items.Prop_bResultHeld = false;
  c().items.Prop_GameDllState = 0;
  EXPECT_FALSE(c().session.g_bRoundOver);
  EXPECT_EQ(Lines(score().State[4]), QStringList{"最终分：- 100金币"});
  tc.h.Ticks(2);
  EXPECT_TRUE(c().table.custom[3].name.isEmpty()) << "dispatched once the pause is over";
}

TEST_F(SettlementScenarioTest, ASpectatorGetsNoCountdownAndAutoPlayNoWindow) {
  // Watching suppresses the countdown and auto-play suppresses the window. The sheet is still
  // built, the round-over flag cleared and the hand saved, with one final line in `count( 4 )`.
  c().session.g_bWatching = true;
  c().window.g_bAutoPlay = true;
  Deliver(SampleResults());
  EXPECT_EQ(score().State[4].ListCount(), 1) << "the sheet is built";
  EXPECT_FALSE(score().Visible());
  EXPECT_FALSE(c().tick.g_vTaskOn[core::TASK_READY]);
  EXPECT_FALSE(c().session.g_bRoundOver);
  EXPECT_EQ(Stored("juNum:1", "count( 4 )"), "1") << "and saved";
}

TEST_F(SettlementScenarioTest, ThePlugInsLinesColourTheColumnAndTheWinnerGetsItsPrize) {
  items::PropState& p = c().items;
  p.g_strPropScoreText[1] = "宝箱奖励00000255|再来一次";
  p.g_dblPropScoreAdj[1] = 40;
  p.g_strPropScoreText[3] = "道具00065280";
  p.g_dblPropScoreAdj[3] = 7;  // only the winner's prize counts
  p.g_dblPropScoreAdj[2] = 5;  // no text: kept for a later sheet
  Deliver(SampleResults());
  EXPECT_EQ(Lines(score().State[1]).mid(4, 2), (QStringList{"宝箱奖励", "再来一次"}));
  EXPECT_EQ(score().State[1].ForeColor(), 255u) << "the colour read last";
  EXPECT_EQ(Lines(score().State[3]).mid(4, 2), (QStringList{"道具", ""}));
  EXPECT_EQ(score().State[3].ForeColor(), 65280u);
  EXPECT_EQ(Lines(score().State[0]).mid(4, 2), (QStringList{"", ""})) << "columns stay level";
  // Only the winner's prize is added: 300 + 40 gives 340 on the sheet, in the ranking and in
  // coins, where 18300 + 40 gives 18340. The right seat's 7 is cleared without being added, while
  // the top seat's 5 has no text and stays.
  EXPECT_EQ(Lines(score().State[5]), QStringList{"最终分：340金币"});
  EXPECT_EQ(Lines(score().State[7]), QStringList{"最终分：- 80金币"});
  EXPECT_EQ(c().profiles.g_Players[1].Coins, 18340);
  EXPECT_EQ(hero().Grade[1].List(0), "340");
  EXPECT_EQ(p.g_dblPropScoreAdj[1], 0);
  EXPECT_EQ(p.g_dblPropScoreAdj[3], 0);
  EXPECT_EQ(p.g_dblPropScoreAdj[2], 5);
  EXPECT_TRUE(p.g_strPropScoreText[1].isEmpty());
  EXPECT_EQ(Stored("juNum:1", "count( 1 ) ForeColor"), "255");
}

// A piece of eight characters or more loses its last eight, the colour it names.
TEST_F(SettlementScenarioTest, APlugInPieceOfEightCharactersIsAColourAlone) {
  // An eight-character piece leaves an empty line and only sets the colour. "奖00065280" leaves "奖"
  // in colour 65280.
  const struct {
    int d;
    QString piece;
    QString line;
    forms::OleColor colour;
  } rows[] = {
      {0, "00000255", "", 255},
      {2, QStringLiteral("奖00065280"), QStringLiteral("奖"), 65280},
  };
  for (const auto& row : rows) c().items.g_strPropScoreText[row.d] = row.piece;
  Deliver(SampleResults());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.piece.toStdString());
    EXPECT_EQ(score().State[row.d].List(4), row.line);
    EXPECT_EQ(score().State[row.d].ForeColor(), row.colour);
  }
}

// The gain sound only for a gain of the local player.
TEST_F(SettlementScenarioTest, TheEndSoundFollowsTheLocalResult) {
  const struct {
    uint8_t place;
    uint64_t amount;
    double result;
    const char* sound;
  } rows[] = {{1, 1, 1, "sys121.wav"}, {2, 0, 0, "sys150.wav"}, {2, 1, -1, "sys150.wav"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.result);
    std::vector<core::GameMessage> results = SampleResults();
    results[1][76] = row.place;  // the local player's
    core::PutU64(results[1], 85, row.amount);
    // Moves the left neighbour to second place so that only one seat is first.
    if (row.place == 1) results[2][76] = 2;  // the left neighbour's
    const qsizetype before = tc.SoundLog().size();
    Deliver(results);
    ASSERT_EQ(c().table.g_dblSeatResult[0], row.result);
    const QStringList files = tc.SoundLog().mid(before).filter(".wav");
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(files.back().endsWith(row.sound)) << files.back().toStdString();
    // Deals a fresh hand so that the next row's four results settle again.
    tc.Deal();
  }
}

TEST_F(SettlementScenarioTest, CoinsNeverFallBelowZeroAndTheSubsidyGoesToItsSeat) {
  // With 50 coins, losing 80 would go below zero, so the balance stops at 0 and the label reads
  // "0金币".
  c().profiles.g_Players[3].Coins = 50;
  std::vector<core::GameMessage> results = SampleResults(1000);
  // Only the left neighbour's message names the top seat as receiver and sets byte 18. The top
  // seat's own message does not set byte 18, so its final line stays a loss.
  results[2][19] = kTopBit;  // the top seat receives the subsidy
  results[2][18] = 1;
  Deliver(results);
  EXPECT_EQ(c().profiles.g_Players[3].Coins, 0);
  EXPECT_EQ(f().Cash[3].Caption(), "0金币");
  // Messages before the one naming the receiver keep the default, the local column.
  EXPECT_EQ(score().State[3].List(19), "");
  EXPECT_EQ(score().State[1].List(19), "补助  -1000金币");
  EXPECT_EQ(score().State[2].List(19), "");
  EXPECT_EQ(Lines(score().State[6]), QStringList{"最终分：- 120金币"})
      << "the gain needs byte 18 of the receiver's own message";
}

TEST_F(SettlementScenarioTest, EverySeatsSubsidyLineNamesTheReceiverBySeatBit) {
  std::vector<core::GameMessage> results = SampleResults(1000);
  // The high nibble is set in every message to show it is ignored: 0xF0 | the top bit still names
  // the top seat.
  for (core::GameMessage& m : results) m[19] = 0xF0 | kTopBit;  // only the low nibble counts
  results[3][18] = 1;  // the top seat's own message: its amount is a gain
  results[0][18] = 1;  // another seat's byte 18 gives it no gain
  Deliver(results);
  // The receiver gains the other three seats' 1000 each, +3000, and its final turns from −120 to
  // +120. The others each show −1000, and the right seat's final is untouched.
  EXPECT_EQ(score().State[2].List(19), "补助  +3000金币");
  for (int d : {0, 1, 3}) EXPECT_EQ(score().State[d].List(19), "补助  -1000金币") << d;
  EXPECT_EQ(Lines(score().State[6]), QStringList{"最终分：120金币"});
  EXPECT_EQ(Lines(score().State[7]), QStringList{"最终分：- 80金币"});
}

TEST_F(SettlementScenarioTest, ThreeHandsFillTheRankingAndTheHistory) {
  // Three hands at stakes 10, 20 and 30 add up per seat: the left neighbour's 300 three times
  // gives 900, and the local player's −100 three times gives −300.
  const uint32_t stakes[3] = {10, 20, 30};
  for (uint32_t stake : stakes) {
    Deliver(SampleResults(stake));
    tc.Deal();
  }
  EXPECT_EQ(Lines(hero().Num), (QStringList{"           1", "           2", "           3"}));
  EXPECT_EQ(Lines(hero().Grade[2]), (QStringList{"-120", "-120", "-120"}));
  EXPECT_EQ(hero().sunScore[1].Caption(), "900");
  EXPECT_EQ(hero().sunScore[0].Caption(), "-300");

  // A click on the second line of Grade(1) picks that hand in all five lists.
  hero().Show();
  tc.h.Settle();
  // The same mapping as `LineAt` in the score-window tests: row minus top index, times the item
  // height, plus half a line. It is mapped into the ranking window.
  auto lineAt = [&](forms::ListBox& list, int row) {
    auto* view = static_cast<QAbstractScrollArea*>(list.Widget())->viewport();
    const int h = list.ItemHeightPx();
    return view->mapTo(hero().Window(), QPoint(5, (row - list.TopIndex()) * h + h / 2));
  };
  QWindow* window = hero().Window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, lineAt(hero().Grade[1], 1));
  EXPECT_EQ(hero().Num.ListIndex(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hero().Grade[i].ListIndex(), 1) << i;

  // A double-click on the second hand number shows that hand's sheet from the file.
  score().Hide();
  // Empties the eight lists first, so what reappears can only have been read back from the file
  // for hand 2, the one with stake 20.
  for (int j = 0; j < 8; ++j) score().State[j].Clear();
  QTest::mouseDClick(window, Qt::LeftButton, {}, lineAt(hero().Num, 1));
  EXPECT_TRUE(score().Visible());
  EXPECT_EQ(score().State[0].List(2), "房间底金：20金币");
  EXPECT_EQ(score().State[0].List(1), " ") << "an empty line comes back as one blank";
  EXPECT_EQ(score().State[1].ListCount(), 22);
  EXPECT_EQ(score().ID[1].Caption(), "左邻");
  for (const char* section : {"juNum:1", "juNum:2", "juNum:3"}) {
    EXPECT_EQ(Stored(section, "count( 0 )"), "22") << section;
  }
}

TEST_F(SettlementScenarioTest, SectionsAreOverwrittenInPlaceAndNeverDeleted) {
  // The two-line plug-in text adds two lines to every column, so this hand saves 24 lines.
  c().items.g_strPropScoreText[0] = "一|二";  // two more lines in every column
  Deliver(SampleResults(10));
  tc.Deal();
  Deliver(SampleResults(20));
  ASSERT_EQ(Stored("juNum:1", "count( 0 )"), "24");
  // A new table counts its hands from 1 again.
  c().session.g_nHandNo = 0;
  tc.Deal();
  Deliver(SampleResults(77));
  EXPECT_EQ(Stored("juNum:1", "count( 0 )"), "22");
  EXPECT_EQ(Stored("juNum:1", "count( 0 )( 2 )"), "房间底金：77金币");
  EXPECT_EQ(Stored("juNum:1", "count( 0 )( 23 )"), "最终分：- 100金币") << "left over, unread";
  EXPECT_EQ(Stored("juNum:2", "count( 0 )( 2 )"), "房间底金：20金币");
}

TEST_F(SettlementScenarioTest, TheRankingKeepsItsNewestHandInView) {
  for (int k = 0; k < 40; ++k) {
    hero().Num.AddItem(QString::number(k));
    for (int i = 0; i < 4; ++i) hero().Grade[i].AddItem("0");
  }
  Deliver(SampleResults());
  for (forms::ListBox* list :
       {&hero().Num, &hero().Grade[0], &hero().Grade[1], &hero().Grade[2], &hero().Grade[3]}) {
    EXPECT_EQ(list->ListCount(), 41);
    EXPECT_EQ(list->TopIndex() + list->VisibleRows(), 41) << "the last line is the lowest shown";
  }
}

// What the player sees: the sheet over the table, and the table with the hands face up.
TEST_F(SettlementScenarioTest, Pictures) {
  // A turn is played first, so the table picture shows the cleared columns beside the revealed
  // hands.
  tc.Deliver({TurnMessage(1, kTopBit, kLeftBit, 7, kSpades)});
  Deliver(SampleResults());
  tc.h.Settle();
  // Compares grabs of the sheet window and of the table against the stored reference pictures of
  // those names.
  ExpectLooksLike(score().Window()->grab().toImage(), "settlement_sheet");
  score().Hide();
  tc.h.Settle();
  ExpectLooksLike(f().Pic1.Widget()->grab().toImage(), "settlement_table");
}

}  // namespace
}  // namespace tobrin::test
