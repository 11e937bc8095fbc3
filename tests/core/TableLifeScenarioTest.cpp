// A whole table life against the fake server, tick by tick: login, the four profiles, the table
// state, a deal, the turns, the results with their pause, a player leaving, the next hand.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Lobby.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// Own seat bit 2 (index 1): seat 4 sits left (1), 8 on top (2), 1 right (3).
constexpr uint8_t kOwnSeat = 2;
constexpr uint8_t kSeatOf[4] = {2, 4, 8, 1};  // by display position

Profile ProfileAt(int rel) {
  Profile p;
  p.receiverSeat = kOwnSeat;
  p.seat = kSeatOf[rel];
  p.account = "acct" + QByteArray::number(rel);
  p.nickname = QStringLiteral("玩家%1").arg(rel);
  p.sex = rel % 2;
  p.figure = rel == 0 ? "w10" : "m" + QByteArray::number(rel + 1);
  p.coins = 20000 * rel;
  p.wealth = 50;
  return p;
}

struct TableLife : ::testing::Test {
  // Sends the messages in one burst and runs the ticks that dispatch them all.
  void Feed(std::initializer_list<GameMessage> messages) {
    QByteArray bytes;
    for (const GameMessage& m : messages) bytes += Bytes(m);
    h.server.SendRaw(bytes);
    h.Settle();
    h.Ticks(static_cast<int>(messages.size()) + 1);
  }
  void LogIn() {
    c = &h.Start(PlayerLine(h.server.Port()).Text());
    ASSERT_FALSE(h.app.Ended());
    h.Ticks(4);
    Feed({LoginResult(1, 3, 12, "http://127.0.0.1/ad")});
    ASSERT_TRUE(c->session.g_bLoggedIn);
  }
  void SeatEveryone() {
    Feed({UserInfo(ProfileAt(0)), UserInfo(ProfileAt(1)), UserInfo(ProfileAt(2)),
          UserInfo(ProfileAt(3))});
  }
  table::MainForm& F() { return c->MainForm(); }

  ClientHarness h;
  Client* c = nullptr;
};

TEST_F(TableLife, LoginAccepted) {
  LogIn();
  EXPECT_TRUE(F().TimerKeepAlive.Enabled());
  EXPECT_TRUE(c->session.g_bCanReconnect);
  EXPECT_TRUE(c->session.g_bTableActive);
  EXPECT_FALSE(c->session.g_bLoginSent);
  EXPECT_EQ(c->tick.g_nMaxTimeouts, 3);
  EXPECT_EQ(c->tick.g_nCountdownReset, 12);
  EXPECT_EQ(F().Sysmsg[0].List(0), QStringLiteral("连接服务器成功！"));
  EXPECT_EQ(F().Sysmsg[1].List(0), QStringLiteral("欢迎进入Vezra山庄"));
  EXPECT_EQ(F().WebBrowser1.LocationURL(), QStringLiteral("http://127.0.0.1/ad"));
  EXPECT_EQ(c->hand.g_strShuffleUrl, QStringLiteral("http://127.0.0.1/ad.gamead"));
  EXPECT_EQ(h.CountLobby(LOBBY_ASKLEAVE), 2) << "once connected, once accepted";
}

TEST_F(TableLife, FourProfilesFillTheSeatsAndTheFourthRestoresTheWindow) {
  LogIn();
  F().SetWindowState(forms::kStateMinimized);
  Feed({UserInfo(ProfileAt(0)), UserInfo(ProfileAt(1)), UserInfo(ProfileAt(2))});
  EXPECT_EQ(F().WindowState(), forms::kStateMinimized);
  EXPECT_FALSE(c->session.g_bTablePrepared);
  Feed({UserInfo(ProfileAt(3))});
  EXPECT_EQ(F().WindowState(), forms::kStateNormal);
  EXPECT_TRUE(h.LobbyMinimized());
  EXPECT_TRUE(c->session.g_bTablePrepared);
  EXPECT_EQ(F().Sysmsg[0].List(0), QStringLiteral("游戏将在15秒内开始"));

  EXPECT_EQ(c->table.custom[0].SeatBit, kOwnSeat);
  for (int rel = 0; rel < 4; ++rel) {
    SCOPED_TRACE(rel);
    EXPECT_EQ(c->table.custom[rel].name, ProfileAt(rel).account);
    EXPECT_EQ(c->table.custom[rel].SeatBit, kSeatOf[rel]);
    EXPECT_EQ(F().Nid[rel].Caption(), QStringLiteral("[大侠] 玩家%1").arg(rel));
    EXPECT_EQ(F().Cash[rel].Caption(), QStringLiteral("%1金币").arg(20000 * rel));
    EXPECT_EQ(F().Level[rel].Caption(), QStringLiteral("新手"));
    EXPECT_EQ(c->profiles.g_Players[rel].Location, QStringLiteral("北京"));
    EXPECT_FALSE(F().Tou[rel].GetPicture().IsNull());
  }
  EXPECT_EQ(c->profiles.g_PlayerFaces[0].Face, "19") << "w10";
  EXPECT_EQ(c->profiles.g_PlayerFaces[2].Face, "2") << "m3";
  // The voice draw ran at the third profile: every seat of one sex has its own set.
  EXPECT_FALSE(c->window.g_bBtnLocked[5]);
  EXPECT_NE(c->profiles.g_Players[0].VoiceSet, c->profiles.g_Players[2].VoiceSet);
  EXPECT_EQ(c->profiles.g_Players[1].VoiceKind, 3);
  EXPECT_EQ(c->profiles.g_Players[2].VoiceKind, 2);
  // The room's wealth multiple, below 100: the larger font.
  EXPECT_EQ(F().lbwealth.Caption(), "50");
  EXPECT_EQ(F().lbwealth.FontSize(), 18);
  EXPECT_EQ(F().lbwealth.Left(), 56);
  EXPECT_EQ(F().lbwealth.Top(), 618 - 100);
  EXPECT_TRUE(F().Imgwealth.Visible());
}

TEST_F(TableLife, DealTurnsResultsAndThePauseBeforeTheNextHand) {
  LogIn();
  SeatEveryone();
  Feed({TableState(true, false, 200)});
  EXPECT_TRUE(c->hand.g_bSeatShuffle);
  EXPECT_TRUE(c->window.g_bShufflePending);
  EXPECT_FALSE(c->session.g_bTableActive);
  EXPECT_EQ(F().Time_Img.Left(), F().Imgwealth.Left() + F().Imgwealth.Width() - 50);
  EXPECT_EQ(F().Time_Img.Top(), F().Imgwealth.Top() - 120);
  EXPECT_EQ(F().lbwealth.Caption(), "200");
  EXPECT_EQ(F().lbwealth.FontSize(), 13);
  EXPECT_TRUE(F().lbwealth.Visible());

  // The deal for the local seat.
  h.ClearLobby();
  Feed({WithToken(Deal(kOwnSeat, 0x12345680u, QStringLiteral("赢家说")), 0x21, 0x43)});
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_HANDSTART}));
  EXPECT_FALSE(F().TimerKeepAlive.Enabled());
  EXPECT_TRUE(c->session.g_bPlaying);
  EXPECT_EQ(c->hand.g_lngGameId, 0x12345680);
  EXPECT_EQ(c->hand.g_strWinNote, QStringLiteral("赢家说"));
  EXPECT_EQ(c->hand.g_strWealthText, "200");
  EXPECT_EQ(c->total.g_bytTableToken[0], 0x21);
  EXPECT_FALSE(c->session.g_bRoundOver);

  // Turns: the clock goes to the seat that acts next, with its countdown.
  struct Step {
    int rel;
    uint8_t seconds;
    int shown;
    double left, top;
  };
  double w = F().Time_Img.Width();
  const Step steps[] = {{1, 15, 15, 0.2 * w, 210},
                        {2, 2, 10, 600, 100},
                        {3, 3, 3, 1024 - 1.2 * w, 210},
                        {0, 20, 20, 800, 550}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.rel);
    Feed({Turn(kSeatOf[s.rel], 1, s.seconds, kSeatOf[(s.rel + 3) % 4], 7, 8)});
    EXPECT_EQ(F().Time_Img.Left(), s.left);
    EXPECT_EQ(F().Time_Img.Top(), s.top);
    EXPECT_EQ(F().Number.Left(), s.left + 48);
    EXPECT_TRUE(F().Number.Visible());
    EXPECT_EQ(F().Number.Caption(), QString::number(s.shown));
    EXPECT_EQ(c->tick.g_bMyTurn, s.rel == 0);
  }
  EXPECT_TRUE(F().Operation[0].Visible() || F().Operation[2].Visible());
  h.Ticks(20);
  EXPECT_EQ(F().Number.Caption(), "19") << "one step per second";

  // Four results: the first stops the clock and starts the pause after the hand.
  Feed({Result(1)});
  EXPECT_FALSE(F().Time_Img.Visible());
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_TURN]);
  EXPECT_TRUE(c->hand.g_bHoldItem129);
  EXPECT_EQ(c->session.g_nSeated, 0);
  Feed({Result(2), Result(4), Result(8)});
  // While the sheet is being shown, a player leaving waits aside; what comes behind it goes on.
  c->session.g_bRoundOver = true;
  Feed({PlayerLeft("acct3"), PlayerReady("acct1")});
  h.Ticks(10);
  EXPECT_EQ(c->table.custom[3].name, "acct3");
  EXPECT_TRUE(F().OK[1].Visible()) << "the ready mark behind it is not held back";

  // The sheet is built: the pause ends, the waiting message goes on at the next tick.
  c->session.g_bRoundOver = false;
  h.Ticks(1);
  EXPECT_TRUE(c->table.custom[3].name.isEmpty());
  EXPECT_TRUE(F().Sysmsg[0].List(0).startsWith(QStringLiteral("玩家3退出了游戏 ")));
  EXPECT_TRUE(c->tick.g_vTaskOn[TASK_READY]) << "the pre-game countdown starts";
  EXPECT_EQ(c->tick.g_nCountdown, 15);
  EXPECT_TRUE(F().TimerKeepAlive.Enabled());

  // The next hand.
  Feed({Deal(kOwnSeat, 0x777)});
  EXPECT_TRUE(c->session.g_bPlaying);
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_READY]);
  EXPECT_EQ(c->hand.g_lngGameId, 0x777);
  EXPECT_FALSE(c->hand.g_bHoldItem129);
}

// Players leaving while a hand's results come in wait aside: the other results, the sheet, the
// next deal and a turn of the local seat are handled in between, and the players are removed
// once the sheet is built, in the order they left.
TEST_F(TableLife, PlayersLeavingDuringTheResultsWaitAsideUntilTheSheetIsBuilt) {
  LogIn();
  SeatEveryone();
  Feed({Deal(kOwnSeat, 0x100)});
  QByteArray burst;
  for (const GameMessage& m :
       {Result(1), PlayerLeft("acct3"), Result(2), PlayerLeft("acct1"), Result(4), Result(8),
        Deal(kOwnSeat, 0x200), Turn(kOwnSeat, 1, 20, kSeatOf[3], 7, 8)}) {
    burst += Bytes(m);
  }
  h.server.SendRaw(burst);
  h.Settle();
  int sheetAt = -1;
  int leftAt[4] = {-1, -1, -1, -1};
  for (int tick = 0; tick < 30; ++tick) {
    h.Ticks(1);
    if (sheetAt < 0 && c->session.g_nHandNo == 1) sheetAt = tick;
    for (int rel : {1, 3}) {
      if (leftAt[rel] < 0 && c->table.custom[rel].name.isEmpty()) leftAt[rel] = tick;
    }
  }
  ASSERT_GE(sheetAt, 0) << "every result is dispatched";
  EXPECT_GT(leftAt[3], sheetAt) << "removed only after the sheet";
  EXPECT_GT(leftAt[1], leftAt[3]) << "in the order they left";
  EXPECT_EQ(c->hand.g_lngGameId, 0x200);
  EXPECT_TRUE(c->session.g_bPlaying);
  EXPECT_TRUE(c->tick.g_bMyTurn);
  EXPECT_FALSE(h.app.Ended());
}

// The messages held aside are bounded as the ring is: one more than it could hold ends the client.
TEST_F(TableLife, MorePlayersLeavingDuringThePauseThanTheRingHoldsEndTheClient) {
  LogIn();
  Feed({Result(1)});
  ASSERT_TRUE(c->session.g_bRoundOver);
  constexpr int kRingMessages = kRingSize / kMessageSize - 1;
  for (int batch = 0; batch < kRingMessages; batch += 32) {
    QByteArray leaving;
    for (int i = batch; i < std::min(batch + 32, kRingMessages); ++i) {
      leaving += Bytes(PlayerLeft("nobody"));
    }
    h.server.SendRaw(leaving);
    h.Settle();
    h.Ticks(40);
  }
  ASSERT_FALSE(h.app.Ended());
  h.ClearLobby();
  Feed({PlayerLeft("nobody")});
  EXPECT_TRUE(h.app.Ended());
  EXPECT_FALSE(h.LobbyMinimized());
}

TEST_F(TableLife, OnlyTheFirstTableStateMovesTheClockAndTheHandsLastPlayMovesNone) {
  LogIn();
  SeatEveryone();
  Feed({TableState(false, false, 200)});
  F().Time_Img.Move(1, 2);
  Feed({TableState(true, false, 300)});
  EXPECT_EQ(F().Time_Img.Left(), 1);
  EXPECT_EQ(F().Time_Img.Top(), 2);
  EXPECT_FALSE(c->hand.g_bSeatShuffle) << "announced only by the first";
  EXPECT_EQ(F().lbwealth.Caption(), "300") << "the wealth display follows every one";
  Feed({TableState(false, true, 400)});
  EXPECT_FALSE(F().lbwealth.Visible());
  EXPECT_FALSE(F().ImgShuffle.Visible());

  Feed({Deal(kOwnSeat, 1)});
  Feed({Turn(kSeatOf[1], 1, 15, kSeatOf[0], 7, 8)});
  double left = F().Time_Img.Left();
  Feed({Turn(kSeatOf[2], 10, 5, kSeatOf[1], 8, 8)});
  EXPECT_EQ(F().Time_Img.Left(), left);
  EXPECT_EQ(F().Number.Caption(), "15");
  EXPECT_TRUE(c->tick.g_vTaskOn[TASK_TURN]);
}

TEST_F(TableLife, WithThePluginRunningTheLastResultIsHeldForItsEndShow) {
  LogIn();
  SeatEveryone();
  Feed({Deal(kOwnSeat, 1)});
  items::PropState& p = c->items;
  p.Prop_GameDllState = 1;
  p.Prop_BaoInfo[1][2] = QStringLiteral("上一手的奖品");
  p.g_strPropScoreText[0] = QStringLiteral("上一手");
  Feed({Result(1), Result(2), Result(4)});
  EXPECT_EQ(p.Prop_nResultCount, 3);
  EXPECT_FALSE(p.Prop_bResultHeld);
  GameMessage last = Result(8);
  last[100] = 0x5A;
  Feed({last});
  EXPECT_EQ(p.Prop_nResultCount, 0) << "the count starts again for the next hand";
  EXPECT_EQ(p.Prop_nEndShowState, 1);
  EXPECT_TRUE(p.Prop_bResultHeld);
  EXPECT_EQ(p.g_bytHeldResult, last);
  EXPECT_TRUE(p.Prop_BaoInfo[1][2].isEmpty()) << "the last hand's chest data is erased";
  EXPECT_TRUE(p.g_strPropScoreText[0].isEmpty());
}

TEST_F(TableLife, ReadyCountdownSendsReadyAfterItsSeconds) {
  LogIn();
  SeatEveryone();
  h.server.ClearReceived();
  Feed({PlayerLeft("acct3", true)});  // the first player-left after the login: 10 s
  ASSERT_TRUE(c->tick.g_vTaskOn[TASK_READY]);
  EXPECT_EQ(F().Number.Caption(), "10");
  h.Ticks(20 * 10);
  EXPECT_TRUE(c->tick.g_vTaskOn[TASK_READY]) << "shows 0 first";
  h.Ticks(20 + 1);
  h.Settle();
  bool ready = false;
  for (const GameMessage& m : h.server.Messages()) ready |= m[3] == CmdReady && m[15] == 1;
  EXPECT_TRUE(ready);
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_READY]);
  EXPECT_FALSE(F().Number.Visible());
}

}  // namespace
}  // namespace tobrin::core
