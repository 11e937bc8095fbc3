// Reconnection after a lost connection, on the virtual clock: the driver's attempts every 3 s,
// the reconnect message, the give-up after 21 attempts, no attempt between hands, and the same
// through the SOCKS5 proxy.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Reconnect.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// Drives a client through a lost table connection on the harness's virtual clock and checks what
// the reconnect driver sends, shows and gives up. The fixture's helpers run in order: StartAtTable
// starts the client from a player line, LoggedInAtTable feeds the login result, own profile and
// optionally a deal through a given peer, and LoseConnection lets the watchdog notice the closed
// socket. Each test then advances the clock in 3000 ms steps to reach a given attempt and inspects
// the peer's accepted connections and received bytes. kGameId is the deal's game id, which
// ExpectReconnectMessage finds again at bytes 268 to 271, lowest byte first.
constexpr uint32_t kGameId = 0x12345680;

struct Reconnect : ::testing::Test {
  // Settling delivers the bytes, and the two ticks are needed because a received message is
  // dispatched on the second tick after its data.
  void Feed(const GameMessage& m, FakeGameServer& to) {
    to.Send(m);
    h.Settle();
    h.Ticks(2);
  }
  void StartAtTable(const QString& line) {
    c = &h.Start(line);
    ASSERT_FALSE(h.app.Ended());
    h.Ticks(4);
  }
  // Logs in and, when `inHand`, receives the own deal (which carries the table token).
  void LoggedInAtTable(bool inHand, FakeGameServer& peer) {
    Feed(LoginResult(1), peer);
    ASSERT_TRUE(c->session.g_bCanReconnect);
    Profile own;
    own.receiverSeat = own.seat = 1;
    Feed(UserInfo(own), peer);
    if (inHand) {
      // WithToken puts 0xAB and 0xCD into the table token, and ExpectReconnectMessage requires the
      // reconnect message to carry them at bytes 260 and 261.
      Feed(WithToken(Deal(1, kGameId), 0xAB, 0xCD), peer);
      ASSERT_TRUE(c->session.g_bPlaying);
    }
  }
  // Given up is recognised only when the other-exit form is loaded, visible and captioned with the
  // disconnection text.
  bool GaveUp() {
    return c->frmOtherExit().Loaded() && c->frmOtherExit().Visible() &&
           c->frmOtherExit().Label1.Caption() ==
               QStringLiteral("网络已断开,请退出大厅重新登陆游戏");
  }
  // Byte 3 holds the command, 260 and 261 the token, and 268 to 271 kGameId. Bytes 16 to 47 must
  // match the login message unchanged.
  static void ExpectReconnectMessage(const GameMessage& m, const GameMessage& login) {
    EXPECT_EQ(m[3], CmdReconnect);
    EXPECT_EQ(m[260], 0xAB);
    EXPECT_EQ(m[261], 0xCD);
    EXPECT_EQ(m[268], 0x80);
    EXPECT_EQ(m[269], 0x56);
    EXPECT_EQ(m[270], 0x34);
    EXPECT_EQ(m[271], 0x12);
    EXPECT_EQ(m[14], 1);
    for (int i = 16; i < 48; ++i) ASSERT_EQ(m[i], login[i]) << "account and ticket as logged in";
  }

  // Copies up to kMessageSize bytes from offset `at`. A buffer that ends early leaves the rest
  // zero.
  static GameMessage MessageAt(const QByteArray& bytes, int at) {
    GameMessage m{};
    for (int i = 0; i < kMessageSize && at + i < bytes.size(); ++i) {
      m[i] = static_cast<uint8_t>(bytes[at + i]);
    }
    return m;
  }

  // The watchdog finds the socket closed within two ticks; the driver's first timer runs at
  // once and starts the 3-s count.
  void LoseConnection() {
    h.Settle();
    h.Ticks(2);
    h.Advance(1);
  }

  ClientHarness h;
  Client* c = nullptr;
};

TEST_F(Reconnect, ServerBackAfterFiveSecondsTakesTheSecondAttempt) {
  StartAtTable(PlayerLine(h.server.Port()).Text());
  LoggedInAtTable(true, h.server);
  // The first message of the first connection is the login, kept so its account bytes can be
  // compared later.
  GameMessage login = h.server.Messages(0)[0];
  uint16_t port = h.server.Port();
  h.server.Stop();
  h.Settle();
  LoseConnection();
  ASSERT_TRUE(c->frmReconnect().Loaded());
  EXPECT_FALSE(c->frmReconnect().Visible());
  EXPECT_FALSE(c->session.g_bLoggedIn);
  h.Advance(3000);  // the first attempt: nobody listens
  EXPECT_EQ(c->reconnect.g_nReconnectTries, 1);
  EXPECT_EQ(c->MainForm().Sysmsg[0].List(0), QStringLiteral("正在重新连接服务器..."));
  // Timeline: the loss is noticed at +1 ms, attempt 1 at 3000 ms finds no listener, and the server
  // listens again at 5000 ms. Attempt 2 at 6000 ms then connects, so two connections have been
  // accepted in all.
  h.Advance(2000);
  ASSERT_TRUE(h.server.Listen(port));
  h.Advance(1000);  // the second attempt connects
  EXPECT_EQ(c->reconnect.g_nReconnectTries, 2);
  h.Ticks(4);
  h.Settle();
  ASSERT_EQ(h.server.Accepted(), 2);
  ASSERT_EQ(h.server.Messages().size(), 1u);
  ExpectReconnectMessage(h.server.Messages()[0], login);
  // A further 3 s is when a third attempt would run; by then the driver's form must already be
  // unloaded.
  h.Advance(3000);
  EXPECT_FALSE(c->frmReconnect().Loaded()) << "the driver is done once the socket is up";

  Feed(ReconnectResult(1), h.server);
  EXPECT_TRUE(c->session.g_bLoggedIn);
  EXPECT_TRUE(c->session.g_bReconnected);
  EXPECT_TRUE(c->session.g_bPlaying) << "the hand goes on";
  EXPECT_EQ(c->MainForm().Sysmsg[0].List(0), QStringLiteral("正在重连服务器，请等待...！"));
  EXPECT_EQ(c->total.g_bytTableToken[0], 0xAB) << "the reconnect result's token is not kept";
}

TEST_F(Reconnect, LossInTheMiddleOfAMessageLeavesNoPartOfItBehind) {
  StartAtTable(PlayerLine(h.server.Port()).Text());
  LoggedInAtTable(true, h.server);
  uint16_t port = h.server.Port();
  // Only the first 100 bytes of a message arrive. If they stayed in the receive ring, the
  // reconnect result would be read off its boundary and g_bReconnected would stay false.
  h.server.SendRaw(Bytes(MakeMessage(99)).left(100));  // the connection breaks inside a message
  h.Settle();
  h.server.Stop();
  LoseConnection();
  ASSERT_TRUE(h.server.Listen(port));
  h.Advance(3000);  // the first attempt connects
  h.Ticks(4);
  h.Settle();
  ASSERT_EQ(h.server.Accepted(), 2);
  ASSERT_EQ(h.server.Messages().size(), 1u);
  EXPECT_EQ(h.server.Messages()[0][3], CmdReconnect);

  Feed(ReconnectResult(1), h.server);
  EXPECT_TRUE(c->session.g_bReconnected) << "the new stream starts with a whole message";
  EXPECT_TRUE(c->session.g_bLoggedIn);
  Feed(WithToken(MakeMessage(99), 0x5A, 0), h.server);
  EXPECT_EQ(c->total.g_bytTableToken[0], 0x5A) << "and stays in step";
}

TEST_F(Reconnect, ServerThatNeverComesBackIsGivenUpAfter21Attempts) {
  StartAtTable(PlayerLine(h.server.Port()).Text());
  LoggedInAtTable(true, h.server);
  h.server.Stop();
  LoseConnection();
  // The count stops at 21, but the give-up comes with the next timer run, 3 s later.
  h.Advance(3000 * 21);
  EXPECT_EQ(c->reconnect.g_nReconnectTries, 21);
  EXPECT_FALSE(GaveUp());
  h.ClearLobby();
  h.Advance(3000);
  EXPECT_TRUE(GaveUp());
  EXPECT_FALSE(c->frmReconnect().Loaded());
  EXPECT_EQ(c->MainForm().WindowState(), forms::kStateMinimized);
  EXPECT_FALSE(h.LobbyMinimized());
  EXPECT_FALSE(c->MainForm().TimerBong.Enabled());
  EXPECT_FALSE(c->session.g_bPlaying);
  EXPECT_FALSE(h.app.Ended());
  int16_t tries = c->reconnect.g_nReconnectTries;  // the table reset may have cleared them
  h.Advance(30000);
  EXPECT_EQ(c->reconnect.g_nReconnectTries, tries) << "no attempt after giving up";
}

TEST_F(Reconnect, LossBetweenHandsMakesNoAttempt) {
  StartAtTable(PlayerLine(h.server.Port()).Text());
  // No deal is fed, so g_bPlaying stays false and the loss falls between hands.
  LoggedInAtTable(false, h.server);
  uint16_t port = h.server.Port();
  h.server.Stop();
  LoseConnection();
  ASSERT_TRUE(h.server.Listen(port));
  h.Advance(30000);
  // Even with the server listening again for 30 s, only the original connection is ever accepted.
  EXPECT_EQ(h.server.Accepted(), 1);
  EXPECT_EQ(c->reconnect.g_nReconnectTries, 0);
  EXPECT_FALSE(GaveUp());
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(Reconnect, ThroughTheProxy) {
  FakeGameServer proxy(h.loop);
  ASSERT_TRUE(proxy.Listen());
  // Fields 6 to 8 of the player line route the connection through the scripted proxy on loopback,
  // so port 7000 is never dialled.
  PlayerLine line(7000);
  line[6] = "5";
  line[7] = "127.0.0.1";
  line[8] = QString::number(proxy.Port());
  StartAtTable(line.Text());
  // The scripted proxy answers the client's greeting and then its CONNECT request, settling after
  // each. The same lambda serves the first connection and the reconnect.
  auto handshake = [&] {
    h.Settle();
    proxy.SendRaw(QByteArray::fromHex("0500"));
    h.Settle();
    proxy.SendRaw(QByteArray::fromHex("05000001 7f000001 1b58"));
    h.Settle();
  };
  handshake();
  ASSERT_TRUE(c->session.g_bGameStream);
  LoggedInAtTable(true, proxy);
  // The greeting (4 bytes) and the CONNECT request (10 bytes) came before the login.
  GameMessage login = MessageAt(proxy.Received(0), 14);
  proxy.Drop();
  LoseConnection();
  ASSERT_TRUE(c->frmReconnect().Loaded());
  h.Advance(3000);  // the attempt opens a new connection to the proxy
  ASSERT_EQ(proxy.Accepted(), 2);
  // On the new proxy connection only the greeting goes out, and the login task stays off, so no
  // login follows the handshake.
  EXPECT_EQ(proxy.Received(), QByteArray::fromHex("05020002"));
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_LOGIN]);
  proxy.ClearReceived();
  handshake();
  ASSERT_EQ(proxy.Messages().size(), 1u) << "the CONNECT request is 10 bytes, then the message";
  ASSERT_EQ(proxy.Received().size(), 10 + kMessageSize);
  // Received was cleared before the second handshake, so the reconnect message starts right after
  // the 10-byte CONNECT request.
  ExpectReconnectMessage(MessageAt(proxy.Received(), 10), login);
}

}  // namespace
}  // namespace tobrin::core
