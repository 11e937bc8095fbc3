// The end of a hand while the plug-in runs: the hand's last result is held for the plug-in's
// score data, then, with chests on, the chest choice with its countdown, the slides, the
// count-up of the prizes and the flights to the seats, and only then the sheet.
#include <functional>

#include "core/General.h"
#include "items/BaoXiang.h"
#include "platform/app/Timer.h"
#include "tests/items/ItemsKit.h"

namespace tobrin::test {
namespace {

struct Point {
  double left, top;
};

// Samples the loop every 5 ms while it lives (the slides pump events).
class Sampler {
 public:
  Sampler(app::EventLoop& loop, std::function<void()> sample) : timer_(loop, 5) {
    timer_.OnTimer = std::move(sample);
    timer_.SetEnabled(true);
  }

 private:
  app::Timer timer_;
};

class ChestPhase : public ItemsTable {
 protected:
  void SetUp() override {
    ItemsTable::SetUp();
    plugin.scoreTexts = {QStringLiteral("道具加成"), {}, {}, {}};
  }
  // The plug-in's data for display position s: its name, prizes and coins.
  void Winner(int s, const QString& name, const QString& prizes, double coins) {
    plugin.chestInfo.At(0, s) = name;
    plugin.chestInfo.At(1, s) = prizes;
    plugin.scoreAmounts[s] = coins;
  }
  // The hand's end: the score data first, then the four results; returns after the tick that
  // held the last one (and went on with it as far as it could).
  void EndHand(bool scoreData = true) {
    QByteArray bytes;
    if (scoreData) bytes += Bytes(ItemMessage(46));
    for (uint8_t seat : kSeatAt) bytes += Bytes(Result(seat));
    h.server.SendRaw(bytes);
    h.Settle();
    for (int i = 0; i < 20 && !plugin.calls.contains("InitShowEnd"); ++i) h.Ticks(1);
    ASSERT_TRUE(plugin.calls.contains("InitShowEnd"));
  }
  bool SheetBuilt() { return Calls("InitShowNext").contains("InitShowNext False"); }
  forms::Image& Chest(int i) { return F().ImgProp[i]; }
  Point At(int i) { return {Chest(i).Left(), Chest(i).Top()}; }
  // The slides step in single precision, as the original's did.
  void ExpectAtSeat(int chest, int seat) {
    SCOPED_TRACE(chest);
    EXPECT_NEAR(Chest(chest).Left(), plugin.seatPos.At(seat, 0), 1e-3);
    EXPECT_NEAR(Chest(chest).Top(), plugin.seatPos.At(seat, 1), 1e-3);
  }
  // Ticks until the count-up and the flights are over (at most ten seconds).
  void RunToSheet() {
    for (int i = 0; i < 200 && !SheetBuilt(); ++i) h.Ticks(1);
  }
};

TEST_F(ChestPhase, TheLastResultWaitsForTheScoreDataThenTheLocalPlayersChestsShow) {
  Winner(0, QStringLiteral("甲"), QStringLiteral("宝石|金币卡片"), 1500);
  Seated();
  ClearCalls();
  EndHand();
  EXPECT_EQ(Calls("InitShowEnd").size(), 1);
  EXPECT_EQ(Calls("GetScoreInfo").size(), 1);
  EXPECT_EQ(c->items.Prop_nEndShowState, 1);
  EXPECT_FALSE(SheetBuilt());
  EXPECT_EQ(c->items.g_dblPropScoreAdj[0], 1500);
  EXPECT_EQ(c->items.g_strPropScoreText[0], QStringLiteral("道具加成"));
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Chest(i).Visible(), i < 5);
    EXPECT_EQ(Chest(i).Enabled(), i < 5);
    if (i < 5) {
      EXPECT_EQ(Chest(i).Left(), plugin.baoPos.At(i, 0));
      EXPECT_EQ(Chest(i).Top(), plugin.baoPos.At(i, 1));
    }
  }
  // Nine double-byte characters: 252 wide, centred on the label point.
  forms::Label& label = F().LbProp;
  EXPECT_EQ(label.Caption(), QStringLiteral("请选择一个宝箱打开\r\n5"));
  EXPECT_EQ(label.Width(), 252);
  EXPECT_EQ(label.Height(), 50);
  EXPECT_EQ(label.Left(), plugin.labelPos[0] - 126);
  EXPECT_EQ(label.Top(), plugin.labelPos[1]);
  EXPECT_EQ(label.ForeColor(), 255u);
  EXPECT_EQ(label.Alignment(), 2);
  EXPECT_TRUE(label.Visible());
}

TEST_F(ChestPhase, AClickedChestSlidesToTheCentreCountsUpAndFliesToTheLocalSeat) {
  Winner(0, QStringLiteral("甲"), QStringLiteral("宝石|金币卡片"), 1500);
  Seated();
  EndHand();
  ClearCalls();
  std::vector<Point> slide;
  QStringList captions;
  const QString finalText = QStringLiteral("甲1500金币\r\n宝石\r\n金币卡片");
  QString tickerAtFinal;
  {
    Sampler sampler(h.loop, [&] {
      if (Chest(3).Visible() && (slide.empty() || slide.back().left != Chest(3).Left() ||
                                 slide.back().top != Chest(3).Top())) {
        slide.push_back(At(3));
      }
      if (captions.isEmpty() || captions.back() != F().LbProp.Caption()) {
        captions << F().LbProp.Caption();
        if (captions.back() == finalText) tickerAtFinal = F().Sysmsg[1].List(0);
      }
    });
    Click(Chest(3));
    for (int i : {0, 1, 2, 4}) EXPECT_FALSE(Chest(i).Visible()) << i;
    EXPECT_FALSE(Chest(3).Visible()) << "opened at the centre";
    EXPECT_EQ(Calls("ShowGif"), QStringList{"ShowGif 1 True"});
    EXPECT_EQ(F().TimerProp.Interval(), plugin.countUp[0]);
    RunToSheet();
  }
  // Five steps of 37 ms from the chest's place to the centre.
  const double x1 = plugin.baoPos.At(3, 0), y1 = plugin.baoPos.At(3, 1);
  const double x2 = plugin.baoCenter[0] - plugin.baoSize[0] / 2.0;
  const double y2 = plugin.baoCenter[1] - plugin.baoSize[1] / 2.0;
  ASSERT_GE(slide.size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(slide[i - 1].left, x1 + i * (x2 - x1) / 5, 1e-3);
    EXPECT_NEAR(slide[i - 1].top, y1 + i * (y2 - y1) / 5, 1e-3);
  }
  // The count-up: step k shows k - 1 steps' worth, padded to the four digits of 1500.
  ASSERT_GE(captions.size(), 4);
  const int setUp = static_cast<int>(captions.indexOf(QString()));
  ASSERT_GE(setUp, 0);
  EXPECT_EQ(captions[setUp + 1], QStringLiteral("甲   0金币"));
  EXPECT_EQ(captions[setUp + 2], QStringLiteral("甲  75金币"));
  EXPECT_EQ(captions.back(), finalText);
  EXPECT_EQ(captions[captions.size() - 2], QStringLiteral("甲1350金币"));
  EXPECT_EQ(F().LbProp.Height(), 120) << "a winner and two prizes";
  EXPECT_EQ(F().LbProp.Width(), (8 + 4) * 14) << "the widest prize";
  EXPECT_EQ(F().LbProp.ForeColor(), 0xFFFFu);
  EXPECT_EQ(ChatLog().mid(ChatLog().size() - 3),
            (QStringList{QStringLiteral("甲1500金币"), QStringLiteral("宝石"),
                         QStringLiteral("金币卡片")}));
  EXPECT_EQ(tickerAtFinal, finalText) << "the whole text enters the ticker";
  // The opened chest at the local seat's point, then the sheet.
  EXPECT_TRUE(Chest(3).Visible());
  ExpectAtSeat(3, 0);
  EXPECT_EQ(Chest(3).GetPicture().Size(), plugin.openedChest.size());
  EXPECT_EQ(Calls("ShowGif"), (QStringList{"ShowGif 1 True", "ShowGif 1 False"}));
  EXPECT_TRUE(SheetBuilt());
  // The next deal clears the table of the phase.
  ClearCalls();
  Feed({Deal(kSeatAt[0], 2)});
  EXPECT_FALSE(Chest(3).Visible());
  EXPECT_FALSE(F().LbProp.Visible());
  EXPECT_TRUE(F().LbProp.Caption().isEmpty());
  EXPECT_EQ(Calls("InitShowNext"), QStringList{"InitShowNext True"});
}

TEST_F(ChestPhase, ALocalPlayerWhoDoesNotChooseGetsAChestAfterFiveSeconds) {
  Winner(0, QStringLiteral("甲"), QString(), 200);
  Seated();
  EndHand();
  ClearCalls();
  // The countdown ran once in the tick that started it: 100 ticks in all.
  ASSERT_EQ(c->items.Prop_nCountTicks, 1);
  h.Ticks(19);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\r\n4"));
  h.Ticks(60);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("请选择一个宝箱打开\r\n1"));
  h.Ticks(19);
  EXPECT_TRUE(Calls("ShowGif").isEmpty());
  h.Ticks(1);
  EXPECT_EQ(Calls("ShowGif"), QStringList{"ShowGif 1 True"});
  const int16_t chosen = c->items.Prop_BaoChs[0];
  EXPECT_GE(chosen, 0);
  EXPECT_LE(chosen, 4);
  RunToSheet();
  ExpectAtSeat(chosen, 0);
}

TEST_F(ChestPhase, OtherWinnersChestsOpenAfterThreeSecondsAndFlyToTheirSeats) {
  Winner(1, QStringLiteral("乙"), QString(), 80);
  Winner(3, QStringLiteral("丁"), QStringLiteral("宝石"), 0);
  Seated();
  EndHand();
  // Group 0 for position 1, group 1 for position 3, shown but not to be clicked.
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Chest(i).Visible(), i < 10);
    EXPECT_FALSE(Chest(i).Enabled());
  }
  const int16_t left = c->items.Prop_BaoChs[1];
  const int16_t right = c->items.Prop_BaoChs[3];
  EXPECT_TRUE(left >= 0 && left <= 4) << left;
  EXPECT_TRUE(right >= 5 && right <= 9) << right;
  EXPECT_EQ(c->items.Prop_BaoChs[0], -1);
  EXPECT_EQ(c->items.Prop_BaoChs[2], -1);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("请等待其他玩家打开宝箱\r\n5"));
  EXPECT_EQ(F().LbProp.Width(), 22 * 14);
  ClearCalls();
  h.Ticks(39);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("请等待玩家打开宝箱\r\n3"));
  h.Ticks(19);
  EXPECT_TRUE(Calls("ShowGif").isEmpty());
  h.Ticks(1);
  EXPECT_EQ(Calls("ShowGif"), QStringList{"ShowGif 1 True"}) << "after three seconds";
  RunToSheet();
  ExpectAtSeat(left, 1);
  ExpectAtSeat(right, 3);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("乙80金币\r\n宝石"));
}

// Prizes of 2^31 coins and more count up and print whole, as the sheet prints its amounts.
TEST_F(ChestPhase, APrizeBeyondThirtyTwoBitsCountsUpToTheSheet) {
  Winner(0, QStringLiteral("甲"), QString(), 5e9);
  Seated();
  EndHand();
  QStringList captions;
  {
    Sampler sampler(h.loop, [&] {
      if (captions.isEmpty() || captions.back() != F().LbProp.Caption()) {
        captions << F().LbProp.Caption();
      }
    });
    Click(Chest(1));
    RunToSheet();
  }
  ASSERT_FALSE(h.app.Ended());
  EXPECT_TRUE(SheetBuilt());
  // Steps of 250000000, padded to the ten digits of 5000000000; the last count-up step shows 18.
  EXPECT_TRUE(captions.contains(QStringLiteral("甲         0金币")));
  EXPECT_TRUE(captions.contains(QStringLiteral("甲2500000000金币")));
  EXPECT_TRUE(captions.contains(QStringLiteral("甲4500000000金币")));
  EXPECT_EQ(captions.back(), QStringLiteral("甲5000000000金币"));
  EXPECT_EQ(ChatLog().last(), QStringLiteral("甲5000000000金币"));
  // Whole amounts are written out in full, however long.
  items::PropState& p = c->items;
  p.g_dblPropScoreAdj = {2e15, 0, 0, 0};
  p.Prop_BaoInfo[0] = {QStringLiteral("甲"), QString(), QString(), QString()};
  p.Prop_nSteps = 10;
  items::ShowBaoResult(*c, -1);
  EXPECT_EQ(p.Prop_Tally.digits, 16);
  items::ShowBaoResult(*c, 10);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("甲2000000000000000金币"));
}

TEST_F(ChestPhase, TheCountUpLabelFitsTheWinnersAndTheirAmounts) {
  Seated();
  items::PropState& p = c->items;
  p.g_dblPropScoreAdj = {1500, 0, 80, 0};
  p.Prop_BaoInfo[0] = {QStringLiteral("甲"), QString(), QStringLiteral("丙"), QString()};
  p.Prop_nSteps = 10;
  items::ShowBaoResult(*c, -1);
  EXPECT_EQ(F().LbProp.Height(), 120) << "count 4";
  EXPECT_EQ(p.Prop_Tally.digits, 4);
  EXPECT_EQ(F().LbProp.Width(), (4 + 2 + 4) * 14);
  items::ShowBaoResult(*c, 1);
  items::ShowBaoResult(*c, 2);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("甲 150金币\r\n丙   8金币"));
  items::ShowBaoResult(*c, 10);
  EXPECT_EQ(F().LbProp.Caption(), QStringLiteral("甲1500金币\r\n丙  80金币"));
  // No steps: the amount cannot be divided into them; a step beyond a single's range overflows.
  p.Prop_nSteps = 0;
  EXPECT_THROW(items::ShowBaoResult(*c, -1), app::RuntimeError);
  p.Prop_nSteps = 10;
  p.g_dblPropScoreAdj = {1e40, 0, 0, 0};
  EXPECT_THROW(items::ShowBaoResult(*c, -1), app::RuntimeError);
}

// The ways the sheet comes without a chest choice.
struct SheetCase {
  const char* name;
  bool chests;     // GetBaoInfo's answer: state 2 or 1
  bool chestData;  // the local player won something
  bool scoreData;  // command 46 came before the last result
  int getScoreInfoCalls;
};

class SheetCases : public ChestPhase, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetCases, TheSheetFollowsAtOnce) {
  const SheetCase& s = GetParam();
  plugin.chests = s.chests;
  if (s.chestData) Winner(0, QStringLiteral("甲"), QString(), 100);
  Seated();
  ClearCalls();
  EndHand(s.scoreData);
  EXPECT_TRUE(SheetBuilt());
  EXPECT_EQ(Calls("GetScoreInfo").size(), s.getScoreInfoCalls);
  EXPECT_FALSE(c->items.Prop_bResultHeld);
  EXPECT_FALSE(c->items.Prop_bCountdown);
  for (int i : F().ImgProp.Indexes()) EXPECT_FALSE(Chest(i).Visible()) << i;
}

INSTANTIATE_TEST_SUITE_P(Items, SheetCases,
                         ::testing::Values(SheetCase{"WithoutChests", false, true, true, 1},
                                           SheetCase{"NobodyWon", true, false, true, 1},
                                           SheetCase{"NoScoreData", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestPhase, ScoreDataNotReadyIsAskedForAgainEachTick) {
  Winner(0, QStringLiteral("甲"), QString(), 100);
  plugin.scoreResult = 0;
  Seated();
  ClearCalls();
  EndHand();
  h.Ticks(2);
  EXPECT_EQ(Calls("GetScoreInfo").size(), 3);
  EXPECT_TRUE(c->items.Prop_bResultHeld);
  plugin.scoreResult = 1;
  h.Ticks(1);
  EXPECT_FALSE(c->items.Prop_bResultHeld);
  EXPECT_TRUE(c->items.Prop_bCountdown);
}

TEST_F(ChestPhase, APluginSwitchedOffReleasesTheHeldResult) {
  plugin.scoreResult = 0;
  Seated();
  EndHand();
  ASSERT_TRUE(c->items.Prop_bResultHeld);
  Profile p = ItemsProfile(1);
  p.noPlugin = true;
  Feed({UserInfo(p)});
  EXPECT_EQ(State(), -1);
  EXPECT_FALSE(c->items.Prop_bResultHeld);
}

TEST_F(ChestPhase, ANoticeDuringThePhaseWaitsForTheSheet) {
  Winner(0, QStringLiteral("甲"), QString(), 100);
  Seated();
  EndHand();
  ClearCalls();
  Feed({Notice(QStringLiteral("桌子要关了"))});
  EXPECT_TRUE(c->items.Prop_bExitAfterShow);
  EXPECT_EQ(State(), 2);
  EXPECT_TRUE(Calls("InitExit").isEmpty());
  EXPECT_TRUE(c->items.Prop_bCountdown);
}

TEST_F(ChestPhase, LeavingDuringTheChoiceEndsThePhase) {
  Winner(0, QStringLiteral("甲"), QString(), 100);
  Seated();
  EndHand();
  c->frmExit().pbCloseMe_Click();
  EXPECT_FALSE(c->items.Prop_bCountdown);
  EXPECT_EQ(F().ImgProp.Count(), 1);
  EXPECT_FALSE(Chest(0).Visible());
  EXPECT_FALSE(F().LbProp.Visible());
  ClearCalls();
  h.Ticks(120);
  EXPECT_TRUE(Calls("ShowGif").isEmpty());
  EXPECT_FALSE(SheetBuilt());
}

TEST_F(ChestPhase, LeavingWhileAChestSlidesStopsThePhaseThere) {
  Winner(0, QStringLiteral("甲"), QString(), 100);
  Seated();
  EndHand();
  ClearCalls();
  // The leave dialog is confirmed while the chest is on its way to the centre.
  bool left = false;
  Sampler sampler(h.loop, [&] {
    if (!left && Chest(2).Left() != plugin.baoPos.At(2, 0)) {
      left = true;
      c->frmExit().pbCloseMe_Click();
    }
  });
  Click(Chest(2));
  EXPECT_TRUE(left);
  EXPECT_EQ(F().ImgProp.Count(), 1);
  EXPECT_FALSE(c->items.Prop_bCounting);
  EXPECT_FALSE(F().TimerProp.Enabled());
  EXPECT_TRUE(Calls("ShowGif").isEmpty());
  h.Ticks(60);
  EXPECT_FALSE(SheetBuilt());
}

}  // namespace
}  // namespace tobrin::test
