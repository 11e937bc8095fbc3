// The sheet at the end of the item plug-in's show (the scripted test plug-in): built from the
// held last result with the plug-in's lines and the winner's prize, and, when the table was
// closed during the show, followed by the plug-in's exit.

#include "table/Hero.h"
#include "table/Score.h"
#include "tests/items/ItemsKit.h"

namespace tobrin::test {
namespace {

class SettlementPluginTest : public ItemsTable {
 protected:
  // The hand's end: the score data, then the four results, the local player winning 100 coins
  // from the left neighbour; ticks until the sheet is built (at most ten seconds).
  void EndHand() {
    QByteArray bytes = Bytes(ItemMessage(46));
    for (uint8_t seat : kSeatAt) {
      core::GameMessage m = Result(seat);
      m[76] = seat == kSeatAt[0] ? 1 : 2;
      if (seat <= kSeatAt[1]) core::PutU64(m, 85, 100);
      bytes += Bytes(m);
    }
    h.server.SendRaw(bytes);
    h.Settle();
    for (int i = 0; i < 220 && c->session.g_nHandNo == 0; ++i) h.Ticks(1);
  }
  table::Score& Sheet() { return c->Score(); }
};

TEST_F(SettlementPluginTest, TheHeldSheetCarriesThePlugInsLinesAndPrize) {
  plugin.scoreTexts = {QStringLiteral("道具加成00000255"), {}, QStringLiteral("看客"), {}};
  plugin.scoreAmounts = {50, 0, 9, 0};
  Seated();
  EndHand();
  ASSERT_EQ(c->session.g_nHandNo, 1);
  EXPECT_EQ(Sheet().State[0].List(4), QStringLiteral("道具加成"));
  EXPECT_EQ(Sheet().State[0].ForeColor(), 255u);
  EXPECT_EQ(Sheet().State[2].List(4), QStringLiteral("看客"));
  EXPECT_EQ(Sheet().State[1].List(4), QString()) << "the columns stay level";
  EXPECT_EQ(Sheet().State[4].List(0), QStringLiteral("最终分：150金币"));
  EXPECT_EQ(Sheet().State[6].List(0), QStringLiteral("最终分： 0金币")) << "only the winner's";
  EXPECT_EQ(c->Hero().Grade[0].List(0), QStringLiteral("150"));
  EXPECT_EQ(c->profiles.g_Players[0].Coins, 30150);
  EXPECT_EQ(c->items.g_dblPropScoreAdj[0], 0);
  EXPECT_EQ(c->items.Prop_nEndShowState, 2);
  EXPECT_FALSE(c->session.g_bRoundOver);
  EXPECT_GT(State(), 0) << "the plug-in runs on";
}

TEST_F(SettlementPluginTest, ATableClosedDuringTheChestsEndsThePlugInAfterTheSheet) {
  plugin.chestInfo.At(0, 0) = QStringLiteral("甲");
  plugin.scoreAmounts = {70, 0, 0, 0};
  Seated();
  QByteArray bytes = Bytes(ItemMessage(46));
  for (uint8_t seat : kSeatAt) bytes += Bytes(Result(seat));
  h.server.SendRaw(bytes);
  h.Settle();
  for (int i = 0; i < 20 && !c->items.Prop_bCountdown; ++i) h.Ticks(1);
  ASSERT_TRUE(c->items.Prop_bCountdown) << "the local player's chests wait for a choice";
  Feed({Notice(QStringLiteral("桌子要关了"))});
  ASSERT_TRUE(c->items.Prop_bExitAfterShow);
  ClearCalls();
  for (int i = 0; i < 400 && c->session.g_nHandNo == 0; ++i) h.Ticks(1);
  ASSERT_EQ(c->session.g_nHandNo, 1) << "the sheet is built after the chests";
  EXPECT_FALSE(Calls("InitExit").isEmpty());
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(c->items.Prop_nEndShowState, 1) << "not marked done: the plug-in has gone";
}

}  // namespace
}  // namespace tobrin::test
