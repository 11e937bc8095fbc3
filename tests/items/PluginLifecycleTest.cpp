// Starting and stopping the item plug-in at the table's user-information messages, its
// registration and its failures, leaving and joining another table, and the program's end.
#include "tests/items/ItemsKit.h"

namespace tobrin::test {
namespace {

const QString kUserinfoOfSeat0 = QStringLiteral("SetUserinfo 玩家0 acct0 1 0 False 1 大侠 m1");

TEST_F(ItemsTable, StartsAtTheFirstProfileWithChestsAndTakesTheTable) {
  LogIn();
  F().SetKeyPreview(false);
  Feed({UserInfo(ItemsProfile(0))});
  EXPECT_EQ(State(), 2);
  EXPECT_TRUE(c->items.Prop_bPolling);
  EXPECT_TRUE(F().KeyPreview());
  EXPECT_TRUE(F().Bank.Visible());
  const QString window = QString::number(c->Desktop().HandleOf(F().Window()));
  EXPECT_EQ(Calls("Initdll"),
            QStringList{"Initdll player1 ticket1 DLL " + window + " fourgame 1 7"});
  EXPECT_EQ(Calls("SetUserinfo"), QStringList{kUserinfoOfSeat0});
  // The chest layout is the plug-in's; fifteen chest images wait hidden.
  EXPECT_EQ(c->items.Prop_BaoPos[14][0], plugin.baoPos.At(14, 0));
  EXPECT_EQ(c->items.Prop_SeatPos[3][1], plugin.seatPos.At(3, 1));
  EXPECT_EQ(c->items.Prop_CountUp[1], plugin.countUp[1]);
  EXPECT_EQ(c->items.Prop_BaoOpenPic.Size(), plugin.openedChest.size());
  EXPECT_EQ(F().ImgProp.Count(), 15);
  for (int i : F().ImgProp.Indexes()) {
    EXPECT_FALSE(F().ImgProp[i].Visible());
    EXPECT_FALSE(F().ImgProp[i].Enabled());
  }
  // Later profiles only tell the plug-in who sits where.
  ClearCalls();
  Feed({UserInfo(ItemsProfile(2))});
  EXPECT_EQ(Calls("Initdll"), QStringList());
  EXPECT_EQ(Calls("ClearUser"), QStringList{"ClearUser 2"});
  EXPECT_EQ(Calls("SetUserinfo"),
            QStringList{QStringLiteral("SetUserinfo 玩家2 acct2 4 2 False 1 大侠 m1")});
}

TEST_F(ItemsTable, TheSmallScreenStartsTheSmallLayout) {
  c = &h.Build(Line().Text());
  c->Forms().Screen().SetOverride(QSize(800, 600));
  c->Start();
  h.Ticks(4);
  Feed({LoginResult(1), UserInfo(ItemsProfile(0))});
  ASSERT_EQ(Calls("Initdll").size(), 1);
  EXPECT_TRUE(Calls("Initdll")[0].endsWith(" fourgame 2 7"));
}

// What the first profile leaves, and whether the next one tries again.
struct StartCase {
  const char* name;
  QString allow;                  // command-line field 14
  bool noPluginAtTable = false;   // byte 255 of the profile
  const char* failing = nullptr;  // a member that raises
  bool initdll = true;
  bool chests = true;
  int16_t state;
  bool object;
  int initdllCalls;  // after two profiles
};

class StartCases : public ItemsTable, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartCases, FirstProfileThenSecond) {
  const StartCase& s = GetParam();
  plugin.initdll = s.initdll;
  plugin.chests = s.chests;
  if (s.failing != nullptr) plugin.fails[s.failing] = 5;
  LogIn(Line(s.allow));
  Profile p = ItemsProfile(0);
  p.noPlugin = s.noPluginAtTable;
  Feed({UserInfo(p), UserInfo(p)});
  EXPECT_EQ(State(), s.state);
  EXPECT_EQ(items::PropDllExists(*c), s.object);
  EXPECT_EQ(plugin.liveObjects, s.object ? 1 : 0);
  EXPECT_EQ(Calls("Initdll").size(), s.initdllCalls);
  EXPECT_EQ(c->items.Prop_bPolling, s.state > 0);
  // Without a running plug-in, an item message goes nowhere and the bank does nothing.
  ClearCalls();
  Feed({ItemMessage(44)});
  Click(F().Bank);
  EXPECT_EQ(Calls("Rec_MSG").size(), s.state > 0 ? 1 : 0);
  EXPECT_EQ(Calls("setbankstate"), s.state > 0 ? QStringList{"setbankstate 0"} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Items, StartCases,
    ::testing::Values(StartCase{"Chests", "1", false, nullptr, true, true, 2, true, 1},
                      StartCase{"NoChests", "1", false, nullptr, true, false, 1, true, 1},
                      StartCase{"SwitchOff", "0", false, nullptr, true, true, -1, false, 0},
                      StartCase{"NoPluginAtTable", "1", true, nullptr, true, true, -1, false, 0},
                      // A refused start releases the object; the next profile creates it again.
                      StartCase{"Refused", "1", false, nullptr, false, true, 0, false, 2},
                      // An error inside the start leaves the table without items for good.
                      StartCase{"InitdllRaises", "1", false, "Initdll", true, true, -1, true, 1},
                      StartCase{"GetBaoInfoRaises", "1", false, "GetBaoInfo", true, true, -1, true,
                                1}),
    [](const auto& info) { return std::string(info.param.name); });

// The plug-in is looked for in the program's folder only: one in the working folder is never
// loaded.
TEST_F(ItemsTable, AMissingPluginLeavesTheTableWithoutItems) {
  PutPluginInProgramFolder(QString());
  ASSERT_TRUE(QDir::setCurrent(TestPluginFolder()));
  Seated();
  EXPECT_EQ(State(), -1);
  EXPECT_FALSE(items::PropDllExists(*c));
  EXPECT_TRUE(plugin.calls.isEmpty());
  // The next profile does not look again: -1 is never left.
  PutPluginInProgramFolder(TestPluginFolder() + "/plugin/tools/libPropDll.so");
  Feed({UserInfo(ItemsProfile(1))});
  EXPECT_EQ(State(), -1);
  EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST_F(ItemsTable, ALibraryThatCannotBeCreatedIsTriedAgainAtTheNextProfile) {
  // Something by the plug-in's name that is no library: the object cannot be created.
  const QString junkFile = ScratchDir(QStringLiteral("items-broken")) + "/libPropDll.so";
  QFile junk(junkFile);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("no library");
  junk.close();
  PutPluginInProgramFolder(junkFile);
  LogIn();
  Feed({UserInfo(ItemsProfile(0))});
  EXPECT_EQ(State(), 0) << "not started, not given up";
  EXPECT_FALSE(items::PropDllExists(*c));
  // The library is in place by the next profile.
  PutPluginInProgramFolder(TestPluginFolder() + "/plugin/tools/libPropDll.so");
  Feed({UserInfo(ItemsProfile(1))});
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Calls("Initdll").size(), 1);
}

TEST_F(ItemsTable, ARefusedProfileStopsThePluginForTheTable) {
  LogIn();
  plugin.userinfo = false;
  Feed({UserInfo(ItemsProfile(0))});
  EXPECT_EQ(Calls("InitExit"), QStringList{"InitExit 0"});
  EXPECT_EQ(State(), -1);
  EXPECT_FALSE(c->items.Prop_bPolling);
  plugin.userinfo = true;
  Feed({UserInfo(ItemsProfile(1))});
  EXPECT_EQ(State(), -1) << "-1 is never left";
  EXPECT_EQ(Calls("Initdll").size(), 1);
}

TEST_F(ItemsTable, ATableWithoutItemsSwitchesARunningPluginOffWithoutExit) {
  Seated();
  ASSERT_EQ(State(), 2);
  Profile p = ItemsProfile(1);
  p.noPlugin = true;
  ClearCalls();
  Feed({UserInfo(p)});
  EXPECT_EQ(State(), -1);
  EXPECT_EQ(Calls("InitExit"), QStringList());
  // Still told about the players (the object exists), but no longer polled or given messages.
  EXPECT_EQ(Calls("SetUserinfo").size(), 1);
  ClearCalls();
  Feed({ItemMessage(45), MarkedChat(272, 1)});
  EXPECT_TRUE(Calls("Rec_MSG").isEmpty());
  EXPECT_TRUE(Calls("CheckSendBuff").isEmpty());
}

TEST_F(ItemsTable, LeavingStopsThePluginAndTheNextTableStartsItWithoutANewObject) {
  Seated();
  const plugin::ItemPlugin* first = c->items.Prop_Dll.get();
  ClearCalls();
  c->frmExit().pbCloseMe_Click();
  EXPECT_EQ(Calls("UpdataMyProp"), QStringList{"UpdataMyProp False"});
  EXPECT_EQ(Calls("InitExit"), QStringList{"InitExit 0"});
  EXPECT_EQ(State(), 0);
  EXPECT_FALSE(c->items.Prop_bPolling);
  EXPECT_EQ(F().ImgProp.Count(), 1);
  const QImage closed = c->items.Prop_BaoPic.FullColourImage();
  const QImage opened = c->items.Prop_BaoOpenPic.FullColourImage();
  // The lobby seats the player at another table.
  h.LobbySends(22);
  ASSERT_TRUE(h.AcceptLogin());
  h.Ticks(2);
  Feed({UserInfo(ItemsProfile(0))});
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(c->items.Prop_Dll.get(), first);
  EXPECT_EQ(plugin.liveObjects, 1);
  EXPECT_EQ(Calls("Initdll").size(), 1);
  EXPECT_EQ(F().ImgProp.Count(), 15);
  // The chest layout call is handed the chests the client shows, in full colour.
  for (const auto& [given, shown] :
       {std::pair{plugin.closedChestGiven, closed}, std::pair{plugin.openedChestGiven, opened}}) {
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(given.size(), shown.size());
    EXPECT_EQ(given.format(), QImage::Format_ARGB32_Premultiplied);
    for (QPoint at : {QPoint(0, 0), QPoint(shown.width() / 2, shown.height() / 3),
                      QPoint(shown.width() - 1, shown.height() - 1)}) {
      EXPECT_EQ(given.pixel(at), shown.pixel(at)) << at.x() << "," << at.y();
    }
  }
}

TEST_F(ItemsTable, TheConnectionStateReachesThePlugin) {
  Seated();
  ClearCalls();
  h.server.Drop();
  h.Settle();
  h.Ticks(3);
  EXPECT_EQ(Calls("rec_state"), QStringList{"rec_state 3 False"});
}

TEST_F(ItemsTable, TheOwnItemsLabelAsksForTheVideoPanelOnceUntilThePointerLeavesOverTheTable) {
  Seated();
  ClearCalls();
  MoveOver(F().Proponeself, QPoint(0, 5));  // not inside
  EXPECT_TRUE(Calls("ShowVezraVideo").isEmpty());
  MoveOver(F().Proponeself, QPoint(20, 30));
  MoveOver(F().Proponeself, QPoint(40, 50));
  EXPECT_EQ(Calls("ShowVezraVideo"), QStringList{"ShowVezraVideo 0 True 0"});
  EXPECT_EQ(c->items.Prop_nVideoSeat, 1);
  MoveOver(F().Pic1, QPoint(500, 300));
  EXPECT_EQ(Calls("ShowVezraVideo"),
            (QStringList{"ShowVezraVideo 0 True 0", "ShowVezraVideo 0 False 0"}));
  // A panel the plug-in did not show is not closed; the label asks again after the table.
  plugin.video = false;
  ClearCalls();
  MoveOver(F().Proponeself, QPoint(20, 30));
  MoveOver(F().Pic1, QPoint(500, 300));
  MoveOver(F().Proponeself, QPoint(20, 30));
  EXPECT_EQ(Calls("ShowVezraVideo"), QStringList(2, "ShowVezraVideo 0 True 0"));
  EXPECT_EQ(c->items.Prop_nVideoSeat, 0);
}

TEST_F(ItemsTable, ClosingTheTableWindowEndsThePluginWithCodeOne) {
  Seated();
  ClearCalls();
  h.app.Guard([&] { F().Unload(); });
  EXPECT_TRUE(h.app.Ended());
  EXPECT_EQ(Calls("InitExit"), QStringList{"InitExit 1"});
  EXPECT_EQ(State(), 0);
}

}  // namespace
}  // namespace tobrin::test
