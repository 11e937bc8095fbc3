// How a table ends: refused logins and reconnects, coin shortages, a notice, a spectator's
// ending, and the two leave dialogs.
#include <gtest/gtest.h>

#include <QWidget>

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Total.h"
#include "platform/net/TcpSocket.h"
#include "table/ChuPai.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/TableForms.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// Fixture with one harness per test. Renew swaps in a fresh harness for tests that loop over
// cases, after which LogIn must run again to set c.
struct Endings : ::testing::Test {
  // Each message is sent, the socket settled, and two ticks run so the client dispatches it.
  void Feed(const GameMessage& m) {
    h->server.Send(m);
    h->Settle();
    h->Ticks(2);
  }
  void LogIn(const QString& line = {}) {
    c = &h->Start(line.isEmpty() ? PlayerLine(h->server.Port()).Text() : line);
    ASSERT_FALSE(h->app.Ended());
    // The login result is fed only after four ticks, and a result of 1 must leave the client
    // logged in.
    h->Ticks(4);
    Feed(LoginResult(1));
    ASSERT_TRUE(c->session.g_bLoggedIn);
  }
  // Seats the local player (bit 1) and the three others (bits 2, 4, 8 at positions 1, 2, 3).
  void SeatAll() {
    for (int rel = 0; rel < 4; ++rel) {
      Profile p;
      p.receiverSeat = 1;
      // rel 0 to 3 gives seat bits 1, 2, 4 and 8. With receiverSeat 1, the local player holds
      // relative position 0 with account acct0.
      p.seat = static_cast<uint8_t>(1 << rel);
      p.account = "acct" + QByteArray::number(rel);
      p.nickname = QStringLiteral("玩家%1").arg(rel);
      Feed(UserInfo(p));
    }
  }
  bool ServerGotLeave() {
    for (const GameMessage& m : h->server.Messages()) {
      // A leave is a ready command whose byte 15 is 0; the countdown's own ready carries 1 there.
      if (m[3] == CmdReady && m[15] == 0) return true;
    }
    return false;
  }
  // A fresh harness (for tests that go through several cases).
  void Renew() {
    harness = std::make_unique<ClientHarness>();
    h = harness.get();
  }

  std::unique_ptr<ClientHarness> harness = std::make_unique<ClientHarness>();
  ClientHarness* h = harness.get();
  Client* c = nullptr;
};

// Result 2 has its own text, while 0 and 7 both get the verification text. Each result ends the
// app, writes into the cleared message list and restores the minimized lobby, with no box.
TEST_F(Endings, RefusedLoginRestoresTheLobbyAndEnds) {
  struct Case {
    uint8_t result;
    QString text;
  } cases[] = {{2, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")},
               {0, QStringLiteral("验证错误，请重新在大厅就座后进入游戏！")},
               {7, QStringLiteral("验证错误，请重新在大厅就座后进入游戏！")}};
  for (const Case& k : cases) {
    ClientHarness hh;
    Client& client = hh.Start(PlayerLine(hh.server.Port()).Text());
    hh.Ticks(4);
    client.MainForm().Sysmsg[0].Clear();
    hh.ClearLobby();
    MinimizeLobby(client);
    hh.server.Send(LoginResult(k.result));
    hh.Settle();
    hh.Ticks(2);
    EXPECT_TRUE(hh.app.Ended()) << int(k.result);
    EXPECT_EQ(client.MainForm().Sysmsg[0].List(0), k.text);
    EXPECT_FALSE(hh.LobbyMinimized()) << "restored";
    EXPECT_TRUE(hh.boxes.shown.empty());
  }
}

TEST_F(Endings, RefusedReconnectShowsItsBoxAndEnds) {
  LogIn();
  Feed(ReconnectResult(0));
  EXPECT_TRUE(h->app.Ended());
  ASSERT_EQ(h->boxes.shown.size(), 1u);
  EXPECT_EQ(h->boxes.shown[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
}

// Bit 1 is the local seat here. The window stays and the leave dialog rises on top, with its text
// chosen by the second argument. The socket is closed, keep-alive stops, other seats and pending
// ring bytes are cleared, and no leave reaches the server because the socket closed first.
TEST_F(Endings, CoinShortageOfTheLocalSeatClosesTheTable) {
  for (bool changeRoom : {true, false}) {
    Renew();
    LogIn();
    SeatAll();
    Feed(CoinShortage(1, changeRoom ? 1 : 0));
    EXPECT_FALSE(h->app.Ended());
    EXPECT_EQ(c->frmOtherExit().Label1.Caption(),
              changeRoom ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                         : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    EXPECT_TRUE(c->frmOtherExit().Visible());
    EXPECT_TRUE(c->frmOtherExit().TopMost());
    EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
    EXPECT_FALSE(c->MainForm().TimerKeepAlive.Enabled());
    EXPECT_TRUE(c->session.g_bLeaving);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(c->table.custom[i].name.isEmpty());
    EXPECT_EQ(c->total.g_bytRecvRing.Pending(), 0);
    EXPECT_TRUE(c->MainForm().Sysmsg[0].List(0).isEmpty()) << "cleared with the seat panels";
    EXPECT_FALSE(ServerGotLeave()) << "the socket was closed before the leave";
  }
}

TEST_F(Endings, CoinShortageOfOthersLeavesTheLastSeatsLine) {
  LogIn();
  SeatAll();
  // Seats 2 and 8 are both short. The newest list line names only seat 8's player ("玩家" before the
  // nickname 玩家3), and no seat, socket or dialog changes.
  Feed(CoinShortage(2 | 8));
  EXPECT_EQ(c->MainForm().Sysmsg[0].List(0), QStringLiteral("玩家玩家3金币不够，退出游戏！"));
  EXPECT_EQ(c->table.custom[1].name, "acct1") << "no seat is cleared";
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kConnected);
  EXPECT_FALSE(c->frmOtherExit().Visible());
}

TEST_F(Endings, TableStateSubtypesOneAndTwoChangeNothingButTheToken) {
  LogIn();
  SeatAll();
  for (uint8_t subtype : {1, 2}) {
    // Subtypes 1 and 2 only store the token byte; seats and the dialog are untouched.
    Feed(WithToken(CoinShortage(1, 1, subtype), subtype, 0));
    EXPECT_EQ(c->total.g_bytTableToken[0], subtype);
    EXPECT_EQ(c->table.custom[1].name, "acct1");
    EXPECT_FALSE(c->frmOtherExit().Visible());
  }
}

TEST_F(Endings, NoticeShowsItsTextAndKeepsTheConnection) {
  LogIn();
  c->session.g_bPlaying = true;
  Feed(Notice(QStringLiteral("服务器将在五分钟后维护")));
  EXPECT_FALSE(c->session.g_bPlaying);
  EXPECT_TRUE(c->Hero().Visible());
  EXPECT_EQ(c->frmOtherExit().Label1.Caption(), QStringLiteral("服务器将在五分钟后维护"));
  EXPECT_TRUE(c->frmOtherExit().Visible());
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kConnected);

  // Cancel closes the dialog and leaves the table as it is; OK resets it and restores the lobby.
  c->frmOtherExit().imgCancel_Click();
  EXPECT_FALSE(c->frmOtherExit().Loaded());
  EXPECT_TRUE(c->session.g_bLeaving);
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kConnected);
  // A second notice reopens the dialog so the OK path can be taken.
  Feed(Notice(QStringLiteral("再见")));
  MinimizeLobby(*c);
  c->frmOtherExit().imgOK_Click();
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
  EXPECT_FALSE(h->LobbyMinimized());
  EXPECT_EQ(c->MainForm().WindowState(), forms::kStateMinimized);
}

TEST_F(Endings, SpectatorEndsWhenAPlayerLeaves) {
  LogIn(QStringLiteral("watcher$tk$127.0.0.1$%1$here$42").arg(h->server.Port()));
  Feed(PlayerLeft("acct2"));
  EXPECT_TRUE(h->app.Ended());
  ASSERT_EQ(h->boxes.shown.size(), 1u);
  EXPECT_EQ(h->boxes.shown[0].text, QStringLiteral("有用户退出，旁观结束！"));
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_READY]) << "no ready countdown for a spectator";
}

TEST_F(Endings, OwnAccountLeavingEndsAtOnce) {
  LogIn();
  SeatAll();
  Feed(PlayerLeft("acct0"));
  EXPECT_TRUE(h->app.Ended());
  EXPECT_TRUE(h->boxes.shown.empty());
}

TEST_F(Endings, PlayerLeftMatchesTheFirstCharacterSentOneHigher) {
  LogIn();
  SeatAll();
  // The account goes out with its first character one higher and byte 8 set to 1. Taking one from
  // 'b' matches acct2, whose seat empties and leaves three seated.
  GameMessage left = PlayerLeft("bcct2");
  left[8] = 1;
  Feed(left);
  EXPECT_TRUE(c->table.custom[2].name.isEmpty());
  EXPECT_EQ(c->session.g_nSeated, 3);
}

// Label2's warning shows only to a player during a hand and not to a spectator. The dialog is
// drawn at alpha 200, and Cancel unloads it.
TEST_F(Endings, LeaveDialogWarnsOnlyAPlayerDuringAHand) {
  LogIn();
  for (bool playing : {false, true}) {
    c->session.g_bPlaying = playing;
    c->frmExit().Show();
    EXPECT_TRUE(c->frmExit().Label1.Visible());
    EXPECT_EQ(c->frmExit().Label2.Visible(), playing);
    EXPECT_EQ(c->frmExit().Alpha(), 200);
    c->frmExit().pbCancel_Click();
    EXPECT_FALSE(c->frmExit().Loaded());
  }
  c->session.g_bWatching = true;
  c->frmExit().Show();
  EXPECT_FALSE(c->frmExit().Label2.Visible());
}

TEST_F(Endings, TheDialogsDrawTheirOwnHeaderAndTakeNoFrame) {
  LogIn();
  forms::Form* dialogs[] = {&c->frmExit(), &c->frmOtherExit(), &table::ChuPaiWindow(*c)};
  for (forms::Form* dialog : dialogs) {
    SCOPED_TRACE(dialog->Name().toStdString());
    EXPECT_EQ(dialog->BorderStyle(), forms::kBorderNone);
    EXPECT_TRUE(dialog->Window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog->Window()->minimumSize(), dialog->Window()->maximumSize()) << "nor resized";
  }
}

// Runs once connected and once disconnected. Only the connected run sends the leave and waits at
// least 400 ms after it. Sending it clears g_bCanReconnect, so that flag survives only when
// nothing was sent. Either way the socket ends closed, seats are cleared, the table is minimized,
// the lobby is restored and the app keeps running.
TEST_F(Endings, ConfirmingTheLeaveDialog) {
  for (bool connected : {true, false}) {
    Renew();
    LogIn();
    SeatAll();
    if (!connected) c->MainForm().Winsock1.Close();
    MinimizeLobby(*c);
    c->MainForm().Time_Img.SetVisible(true);
    c->frmExit().Show();
    int64_t before = h->loop.NowMs();
    c->frmExit().pbCloseMe_Click();
    h->Settle();
    EXPECT_EQ(ServerGotLeave(), connected);
    if (connected) {
      EXPECT_GE(h->loop.NowMs() - before, 400) << "the pause after the leave";
    }
    EXPECT_EQ(c->session.g_bCanReconnect, !connected) << "cleared by the leave message's sending";
    EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
    EXPECT_TRUE(c->table.custom[1].name.isEmpty());
    EXPECT_EQ(c->MainForm().WindowState(), forms::kStateMinimized);
    EXPECT_FALSE(h->LobbyMinimized());
    EXPECT_FALSE(c->frmExit().Loaded());
    EXPECT_FALSE(c->MainForm().Time_Img.Visible()) << "the turn clock is hidden";
    EXPECT_FALSE(h->app.Ended());
    h->server.ClearReceived();
    // Ten seconds with nothing received show that the keep-alive timer was stopped.
    h->Advance(10000);
    h->Settle();
    EXPECT_TRUE(h->server.Messages().empty()) << "no keep-alive after leaving";
  }
}

}  // namespace
}  // namespace tobrin::core
