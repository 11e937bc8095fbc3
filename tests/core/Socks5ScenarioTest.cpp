// The SOCKS5 path: a scripted proxy for every reply and refusal, and the real microsocks with
// user name and password carrying the game stream to the fake server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <functional>

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Proxy.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using test::Bytes;
using test::ClientHarness;
using test::FakeGameServer;
using test::MakeMessage;
using test::PlayerLine;

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

PlayerLine ProxyLine(uint16_t serverPort, uint16_t proxyPort) {
  PlayerLine line(serverPort);
  line[6] = "5";
  line[7] = "127.0.0.1";
  line[8] = QString::number(proxyPort);
  line[9] = "user";
  line[10] = "secret";
  return line;
}

struct Socks5Test : ::testing::Test {
  // Starts the client through the scripted proxy, the game server named 10.1.2.3:7000.
  void StartThroughProxy() {
    ASSERT_TRUE(proxy.Listen());
    PlayerLine line = ProxyLine(7000, proxy.Port());
    line[3] = "10.1.2.3";
    c = &h.Start(line.Text());
    ASSERT_FALSE(h.app.Ended());
    h.Settle();
  }
  void Reply(const char* hex) {
    proxy.ClearReceived();
    proxy.SendRaw(Hex(hex));
    h.Settle();
  }
  ClientHarness h;
  FakeGameServer proxy{h.loop};
  Client* c = nullptr;
};

TEST_F(Socks5Test, HandshakeWithUserAndPasswordThenTheGameStream) {
  StartThroughProxy();
  EXPECT_EQ(proxy.Received(), Hex("05020002"));
  EXPECT_FALSE(c->MainForm().TimerBong.Enabled()) << "the tick waits for the proxy";
  Reply("0502");
  EXPECT_EQ(proxy.Received(), Hex("010475736572") + Hex("06736563726574"));
  Reply("0100");
  EXPECT_EQ(proxy.Received(), Hex("050100010a0102031b58"));
  h.ClearLobby();
  Reply("05000001 7f000001 1f90");
  ASSERT_EQ(proxy.Messages().size(), 1u) << "the login goes out at once";
  EXPECT_EQ(proxy.Messages()[0][3], CmdLogin);
  EXPECT_TRUE(c->MainForm().TimerBong.Enabled());
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_ASKLEAVE}));
  EXPECT_EQ(c->MainForm().Sysmsg[0].List(0), QStringLiteral("连接代理服务器成功！"));

  GameMessage accepted = MakeMessage(CmdLoginResult);
  accepted[15] = 1;
  proxy.Send(accepted);
  h.Settle();
  h.Ticks(2);
  EXPECT_TRUE(c->session.g_bLoggedIn);
}

TEST_F(Socks5Test, ConnectRequestOfTheLobbyOpensANewProxyConnection) {
  StartThroughProxy();
  Reply("0500");
  Reply("05000001 7f000001 1f90");
  ASSERT_TRUE(c->session.g_bGameStream);
  h.LobbySends(LOBBY_RECONNECT);
  h.Settle();
  ASSERT_EQ(proxy.Accepted(), 2) << "the open connection is closed and the proxy reached again";
  EXPECT_EQ(proxy.Received(), Hex("05020002"));
  EXPECT_FALSE(c->session.g_bGameStream);
}

TEST_F(Socks5Test, NoAuthenticationGoesStraightToConnect) {
  StartThroughProxy();
  Reply("0500");
  EXPECT_EQ(proxy.Received(), Hex("050100010a0102031b58"));
}

TEST_F(Socks5Test, ConnectReplyInTwoPartsKeepsTheGameStreamWhole) {
  StartThroughProxy();
  Reply("0500");
  Reply("0500");  // judged on its first two bytes
  ASSERT_TRUE(c->session.g_bGameStream);
  GameMessage m = MakeMessage(99);
  m[260] = 0x5A;
  proxy.SendRaw(Hex("0001 7f000001 1f90") + Bytes(m));
  h.Settle();
  h.Ticks(2);
  EXPECT_EQ(c->total.g_bytRecvRing.Pending(), 0);
  EXPECT_EQ(c->total.g_bytTableToken[0], 0x5A) << "the message lies on its boundary";
}

// Whatever address type the proxy binds with and wherever its reply is cut, the rest of the reply
// stays out of the game stream: the login result is read, and the keep-alive it switches on goes
// out as the next whole message. Each case is a new proxy connection of the lobby's connect
// request after a leave.
TEST_F(Socks5Test, ConnectReplyOfEveryAddressTypeSplitAnywhereLeavesNoStrayByte) {
  const QByteArray replies[] = {
      Hex("05000001 7f000001 1f90"),
      Hex("05000003 0b") + QByteArray("proxy.local") + Hex("1f90"),
      Hex("05000004 00000000000000000000ffff7f000001 1f90"),
  };
  StartThroughProxy();
  bool first = true;
  for (const QByteArray& reply : replies) {
    for (qsizetype split = 1; split < reply.size(); ++split) {
      SCOPED_TRACE(reply.toHex().toStdString() + " split at " + std::to_string(split));
      if (!first) {  // the table left (keep-alive off), then a new connection
        h.LobbySends(LOBBY_LEFT);
        h.LobbySends(LOBBY_RECONNECT);
      }
      first = false;
      ASSERT_EQ(proxy.Received(), Hex("05020002"));
      Reply("0500");
      proxy.ClearReceived();
      proxy.SendRaw(reply.left(split));
      h.Settle();
      ASSERT_TRUE(c->session.g_bGameStream) << "judged a success on its first part";
      proxy.SendRaw(reply.mid(split));
      h.Settle();

      GameMessage accepted = MakeMessage(CmdLoginResult);
      accepted[15] = 1;
      proxy.Send(accepted);
      h.Settle();
      h.Ticks(2);
      EXPECT_EQ(c->total.g_bytRecvRing.Pending(), 0);
      h.Advance(5000);
      h.Ticks(2);
      h.Settle();
      std::vector<GameMessage> sent = proxy.Messages();
      EXPECT_EQ(proxy.Received().size(), 2 * kMessageSize);
      if (sent.size() == 2) {
        EXPECT_EQ(sent[0][3], CmdLogin);
        EXPECT_EQ(sent[1][3], CmdKeepAlive);
      }
    }
  }
  EXPECT_EQ(proxy.Accepted(), 9 + 17 + 21);
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(Socks5Test, RefusalsShowTheirTextAndCloseTheSocket) {
  struct Case {
    std::vector<const char*> replies;
    QString text;
  } cases[] = {
      {{"05ff"}, QStringLiteral("请求代理失败！")},
      {{"0502", "0101"}, QStringLiteral("代理服务器用户验证失败！")},
      {{"0500", "05050001"}, QStringLiteral("通过代理连接主站失败！")},
  };
  for (const Case& k : cases) {
    ClientHarness hh;
    FakeGameServer scripted(hh.loop);
    ASSERT_TRUE(scripted.Listen());
    Client& client = hh.Start(ProxyLine(7000, scripted.Port()).Text());
    hh.Settle();
    for (const char* reply : k.replies) {
      scripted.SendRaw(Hex(reply));
      hh.Settle();
    }
    ASSERT_EQ(hh.boxes.shown.size(), 1u) << k.text.toStdString();
    EXPECT_EQ(hh.boxes.shown[0].text, k.text);
    EXPECT_EQ(client.MainForm().Winsock1.State(), net::TcpSocket::kClosed);
    EXPECT_FALSE(scripted.Connected()) << "the proxy sees the connection closed";
    EXPECT_FALSE(hh.app.Ended());
  }
}

TEST_F(Socks5Test, ProxyThatRefusesTheConnectionTakesTheFailurePath) {
  FakeGameServer closed(h.loop);
  ASSERT_TRUE(closed.Listen());
  uint16_t port = closed.Port();
  closed.Stop();
  Client& client = h.Start(ProxyLine(7000, port).Text());
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, QStringLiteral("请求代理失败！"));
  EXPECT_FALSE(client.session.g_bLoginSent);
  EXPECT_FALSE(h.app.Ended());
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(port);
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return at;
}

// A listener whose accept queue is full: the kernel drops every further SYN, so a connect to it
// stays pending. Port 0: a free port.
struct NeverAcceptingProxy {
  explicit NeverAcceptingProxy(uint16_t port = 0) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at = Loopback(port);
    bool up = ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
              ::listen(listener, 0) == 0;
    socklen_t len = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
    filler = ::socket(AF_INET, SOCK_STREAM, 0);
    up = up && ::connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    this->port = up ? ntohs(at.sin_port) : 0;
  }
  ~NeverAcceptingProxy() {
    ::close(filler);
    ::close(listener);
  }
  int listener = -1;
  int filler = -1;
  uint16_t port = 0;  // 0 when it could not be set up
};

TEST_F(Socks5Test, ProxyThatNeverAcceptsTakesTheFailurePathAfterTheBoundedWait) {
  NeverAcceptingProxy dead;
  ASSERT_NE(dead.port, 0);
  int64_t before = h.loop.NowMs();
  Client& client = h.Start(ProxyLine(7000, dead.port).Text());
  EXPECT_GE(h.loop.NowMs() - before, kProxyConnectWaitMs);
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, QStringLiteral("请求代理失败！"));
  EXPECT_EQ(client.MainForm().Winsock1.State(), net::TcpSocket::kClosed);
  EXPECT_FALSE(client.session.g_bLoginSent);
  EXPECT_FALSE(h.app.Ended()) << "start-up goes on and waits for the lobby's connect request";
}

// The player leaves the box open for a minute, the loop running on inside it: the lobby's connect
// requests meanwhile fail again, but no second box opens over the first.
TEST_F(Socks5Test, FailuresWhileTheirBoxIsOpenOpenNoFurtherBox) {
  NeverAcceptingProxy dead;
  ASSERT_NE(dead.port, 0);
  h.Start(ProxyLine(7000, dead.port).Text());
  ASSERT_EQ(h.boxes.shown.size(), 1u) << "start-up's own failure";
  int requests = 0;
  h.boxes.whileOpen = [&](const app::RecordingMessageBoxes::Box&) {
    while (requests < 2) {
      ++requests;
      h.LobbySends(LOBBY_RECONNECT);
    }
    h.Advance(60'000);
  };
  h.LobbySends(LOBBY_RECONNECT);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(h.boxes.mostOpen, 1);
  EXPECT_EQ(h.boxes.shown.size(), 2u);
  EXPECT_FALSE(h.app.Ended());

  h.boxes.whileOpen = nullptr;
  h.LobbySends(LOBBY_RECONNECT);  // the box was answered: the next failure shows again
  ASSERT_EQ(h.boxes.shown.size(), 3u);
  EXPECT_EQ(h.boxes.shown[2].text, QStringLiteral("请求代理失败！"));
}

// A reconnect episode through a proxy that has gone dead: every attempt waits for the proxy in
// vain, none opens a box (one that stayed open would hold the next attempts inside it), and the
// episode ends with its own text after the 21st attempt.
TEST_F(Socks5Test, ReconnectThroughADeadProxyOpensNoBoxAndGivesUpOnce) {
  StartThroughProxy();
  Reply("0500");
  Reply("05000001 7f000001 1b58");
  auto feed = [&](const GameMessage& m) {
    proxy.Send(m);
    h.Settle();
    h.Ticks(2);
  };
  feed(test::LoginResult(1));
  test::Profile own;
  feed(test::UserInfo(own));
  feed(test::Deal(own.seat, 0x12345680));
  ASSERT_TRUE(c->session.g_bPlaying);

  uint16_t port = proxy.Port();
  proxy.Stop();
  NeverAcceptingProxy dead(port);
  ASSERT_EQ(dead.port, port);
  h.boxes.whileOpen = [&](const app::RecordingMessageBoxes::Box&) { h.Advance(70'000); };
  h.Settle();
  h.Ticks(2);  // the watchdog starts the episode
  h.Advance(1);
  ASSERT_TRUE(c->frmReconnect().Loaded());

  h.Advance(3000 * 21);
  EXPECT_EQ(c->reconnect.g_nReconnectTries, 21);
  EXPECT_TRUE(c->frmReconnect().Loaded()) << "not given up yet";
  h.Advance(3000);
  EXPECT_FALSE(c->frmReconnect().Loaded());
  frmOtherExit& lost = c->frmOtherExit();
  EXPECT_TRUE(lost.Visible());
  EXPECT_EQ(lost.Label1.Caption(), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
  EXPECT_TRUE(h.boxes.shown.empty());
  EXPECT_EQ(h.boxes.mostOpen, 0);
  EXPECT_FALSE(h.app.Ended());

  int16_t tries = c->reconnect.g_nReconnectTries;
  h.Advance(30'000);
  EXPECT_EQ(c->reconnect.g_nReconnectTries, tries) << "the episode is over";
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(Socks5Test, ProxyBufferOverflowEnds) {
  StartThroughProxy();
  proxy.SendRaw(QByteArray(1024, '\x05'));  // one data event
  h.Settle();
  EXPECT_TRUE(h.app.Ended());
  EXPECT_TRUE(h.boxes.shown.empty());
}

// --- the real proxy ---

// Waits in real time (1 ms steps, at most maxMs) while the loop delivers what arrives, for a
// peer in another process; the client's clock does not move.
bool WaitReal(ClientHarness& h, const std::function<bool()>& done, int maxMs = 3000) {
  for (int i = 0; i < maxMs; ++i) {
    h.Settle();
    if (done()) return true;
    ::poll(nullptr, 0, 1);
  }
  return false;
}

bool Accepts(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in at = Loopback(port);
  bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
  ::close(fd);
  return ok;
}

TEST(Socks5MicrosocksTest, GameStreamFlowsThroughARealProxyWithUserAndPassword) {
  if (!QFile::exists("/usr/bin/microsocks")) GTEST_SKIP() << "microsocks is not installed";
  ClientHarness h;
  uint16_t proxyPort = 0;
  {
    net::TcpListener probe(h.loop);
    ASSERT_TRUE(probe.Listen(0));
    proxyPort = probe.Port();
  }
  QProcess microsocks;
  microsocks.start("/usr/bin/microsocks", {"-i", "127.0.0.1", "-p", QString::number(proxyPort),
                                           "-u", "user", "-P", "secret"});
  ASSERT_TRUE(microsocks.waitForStarted(3000));
  bool up = false;
  for (int i = 0; i < 3000 && !up; ++i) {
    up = Accepts(proxyPort);
    if (!up) ::poll(nullptr, 0, 1);
  }
  ASSERT_TRUE(up);

  Client& c = h.Start(ProxyLine(h.server.Port(), proxyPort).Text());
  ASSERT_FALSE(h.app.Ended());
  ASSERT_TRUE(WaitReal(h, [&] { return !h.server.Messages().empty(); }))
      << "the login reaches the game server through the proxy";
  EXPECT_EQ(h.server.Messages()[0], c.total.g_LoginBuf);
  EXPECT_TRUE(h.boxes.shown.empty());

  GameMessage accepted = MakeMessage(CmdLoginResult);
  accepted[15] = 1;
  h.server.Send(accepted);
  ASSERT_TRUE(WaitReal(h, [&] { return c.tick.g_vTaskOn[TASK_RECV]; }));
  h.Ticks(2);
  EXPECT_TRUE(c.session.g_bLoggedIn);
  microsocks.kill();
  microsocks.waitForFinished(3000);
}

}  // namespace
}  // namespace tobrin::core
