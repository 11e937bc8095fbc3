// The lobby's window messages to the table window and the client's answers, on the in-process
// desktop.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Lobby.h"
#include "core/Total.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"

namespace tobrin::core {
namespace {

using test::ClientHarness;
using test::MakeMessage;
using test::PlayerLine;

struct LobbyLinkTest : ::testing::Test {
  void StartLoggedIn() {
    c = &h.Start(PlayerLine(h.server.Port()).Text());
    ASSERT_TRUE(h.AcceptLogin());
    h.Ticks(2);
    ASSERT_TRUE(c->session.g_bLoggedIn);
    h.ClearLobby();
    h.server.ClearReceived();
  }
  // The leave message on the server's side: CmdReady with byte 15 = 0.
  bool ServerGotLeave() {
    for (const GameMessage& m : h.server.Messages()) {
      if (m[3] == CmdReady && m[15] == 0) return true;
    }
    return false;
  }
  ClientHarness h;
  Client* c = nullptr;
};

TEST_F(LobbyLinkTest, BusyQuestionIsAnsweredByTheHandState) {
  StartLoggedIn();
  h.LobbySends(LOBBY_BUSY);
  c->session.g_bPlaying = true;
  h.LobbySends(LOBBY_BUSY);
  h.Settle();
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_LEFT, LOBBY_BUSY}));
}

TEST_F(LobbyLinkTest, AskLeaveAnswers) {
  StartLoggedIn();
  c->session.g_bLoginSent = true;
  h.LobbySends(LOBBY_ASKLEAVE);
  c->session.g_bLoginSent = false;
  c->session.g_bPlaying = true;
  h.LobbySends(LOBBY_ASKLEAVE);
  h.Settle();
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_LOGINPENDING, LOBBY_BUSY}));
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kConnected) << "not left";

  c->session.g_bPlaying = false;
  h.ClearLobby();
  h.LobbySends(LOBBY_ASKLEAVE);
  h.Settle();
  EXPECT_TRUE(ServerGotLeave());
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_LEFT}));
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
  EXPECT_FALSE(c->MainForm().TimerBong.Enabled());
  EXPECT_FALSE(c->MainForm().TimerKeepAlive.Enabled());
  EXPECT_EQ(c->MainForm().WindowState(), forms::kStateMinimized);
  EXPECT_FALSE(h.app.Ended());
}

TEST_F(LobbyLinkTest, LeftLeavesEvenDuringAHand) {
  StartLoggedIn();
  c->session.g_bPlaying = true;
  h.LobbySends(LOBBY_LEFT);
  h.Settle();
  EXPECT_TRUE(ServerGotLeave());
  EXPECT_FALSE(c->session.g_bPlaying);
  EXPECT_FALSE(c->session.g_bCanReconnect);
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
  // The lobby is told the table is left.
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_LEFT}));
}

TEST_F(LobbyLinkTest, ConnectRequestReconnectsWithTheSameLoginAfterALeave) {
  StartLoggedIn();
  h.LobbySends(LOBBY_LEFT);
  h.ClearLobby();
  h.Ticks(20);
  EXPECT_TRUE(h.LobbyMessages().empty()) << "idle after leaving: no tick, no messages";

  h.LobbySends(LOBBY_RECONNECT);
  EXPECT_TRUE(c->MainForm().TimerBong.Enabled());
  EXPECT_FALSE(c->window.g_bBtnLocked[2]);
  EXPECT_FALSE(c->MainForm().Time_Img.Visible());
  h.Ticks(4);
  h.Settle();
  ASSERT_EQ(h.server.Accepted(), 2);
  ASSERT_EQ(h.server.Messages().size(), 1u);
  EXPECT_EQ(h.server.Messages()[0], c->total.g_LoginBuf) << "the same login buffer";
  EXPECT_EQ(h.server.Messages()[0][3], CmdLogin);
}

TEST_F(LobbyLinkTest, ConnectRequestWhileConnectedClosesResetsAndConnectsAgain) {
  StartLoggedIn();
  GameMessage pending = MakeMessage(CmdPlay);
  c->MainForm().Winsock1.Close();  // no send until reconnected: the message stays queued
  SendCommand(*c, pending);
  h.Ticks(2);
  h.Settle();
  ASSERT_EQ(h.server.Accepted(), 1);
  h.LobbySends(LOBBY_RECONNECT);
  EXPECT_EQ(c->total.g_bytSendRing.Pending(), 0) << "both rings reset";
  h.Ticks(4);
  h.Settle();
  EXPECT_EQ(h.server.Accepted(), 2);
  ASSERT_EQ(h.server.Messages().size(), 1u);
  EXPECT_EQ(h.server.Messages()[0][3], CmdLogin);
}

TEST_F(LobbyLinkTest, ConnectRequestWithAnotherProxyTypeOnlyUnlocksAndHidesTheClock) {
  ClientHarness& hh = h;
  PlayerLine line(hh.server.Port());
  line[6] = "3";
  c = &hh.Start(line.Text());
  ASSERT_FALSE(hh.app.Ended());
  c->window.g_bBtnLocked[2] = true;
  c->MainForm().Time_Img.SetVisible(true);
  hh.LobbySends(LOBBY_RECONNECT);
  hh.Ticks(8);
  EXPECT_FALSE(c->window.g_bBtnLocked[2]);
  EXPECT_FALSE(c->MainForm().Time_Img.Visible());
  EXPECT_EQ(hh.server.Accepted(), 0);
  EXPECT_FALSE(c->MainForm().TimerBong.Enabled());
}

TEST_F(LobbyLinkTest, OtherMessagesGoToThePreviousProcedure) {
  int seen = 0;
  h.desktop.SetMessageHook([&](const desktop::WindowMessage& m) {
    if (m.message == 4242) ++seen;
    return true;
  });
  StartLoggedIn();
  h.LobbySends(4242);
  EXPECT_EQ(seen, 1);
  h.client.reset();  // shut down without an unload: the previous procedure is back
  desktop::WindowMessage m{0, 4242, 0, 0};
  EXPECT_TRUE(h.desktop.SetMessageHook({})(m));
  EXPECT_EQ(seen, 2);
}

// Caption mode with an empty lobby title and an empty caption: the table window is untitled like
// the lobby title, yet it is not the lobby. Nothing is posted to it, so there is no storm of
// connect requests and logins; the client logs in once and stays.
TEST_F(LobbyLinkTest, NoWindowOfOurOwnIsTakenForTheLobby) {
  PlayerLine line(h.server.Port());
  line[11] = "1";
  line[12] = "";
  line[13] = "";
  c = &h.Start(line.Text());
  ASSERT_EQ(c->MainForm().Caption(), QString());
  ASSERT_TRUE(h.AcceptLogin());
  h.Ticks(40);
  EXPECT_EQ(h.server.Accepted(), 1);
  EXPECT_EQ(h.server.Messages().size(), 1u) << "one login";
  EXPECT_TRUE(c->session.g_bLoggedIn);
  EXPECT_EQ(c->session.g_hLobbyWnd, 0u);
  EXPECT_TRUE(h.LobbyMessages().empty());
  EXPECT_FALSE(h.app.Ended());

  // A lobby title that only our own window carries names no lobby: start-up ends.
  ClientHarness other;
  PlayerLine same(other.server.Port());
  same[11] = "1";
  same[12] = same[13] = QStringLiteral("Tobrin");
  other.Start(same.Text());
  EXPECT_TRUE(other.app.Ended());
}

TEST_F(LobbyLinkTest, RestoreAndMinimiseNeedTheLobbyWindow) {
  StartLoggedIn();
  MinimizeLobby(*c);
  EXPECT_TRUE(h.LobbyMinimized());
  RestoreLobby(*c);
  EXPECT_FALSE(h.LobbyMinimized());
  c->session.g_strLobbyTitle = "  ";
  RestoreLobby(*c);  // an empty title: nothing
  EXPECT_FALSE(h.app.Ended());
  c->session.g_strLobbyTitle = "gone";
  h.app.Guard([&] { RestoreLobby(*c); });
  EXPECT_TRUE(h.app.Ended());
}

}  // namespace
}  // namespace tobrin::core
