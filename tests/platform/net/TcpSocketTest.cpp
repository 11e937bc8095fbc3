/*
 * Exercises TcpSocket and TcpListener over loopback connections driven by a VirtualLoop. The
 * fixture listens on a port the system picks, keeps every accepted server end, and ConnectClient
 * pairs a client with one of them. Each test sends through one end, calls loop.Settle() so pending
 * socket work and events run, then checks the events, bytes and State() seen at the other end.
 * Dropping an accepted socket from the fixture closes the server end, which the close tests rely
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"
#include "platform/net/TcpListener.h"
#include "platform/net/TcpSocket.h"

namespace tobrin::net {
namespace {

struct TcpSocketTest : ::testing::Test {
  // Members are built in declaration order, so app must come before loop, which reads the
  // VirtualLoop back out of it, and loop before listener, which is built on it.
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  // The cast holds because app was built with a VirtualLoop just above; Settle() is only reachable
  // through that type.
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  TcpListener listener{loop};
  std::vector<std::unique_ptr<TcpSocket>> accepted;

  void SetUp() override {
    // Port 0 lets the system choose a free port; Port() must then report the real one, or clients
    // would have nowhere to connect.
    ASSERT_TRUE(listener.Listen(0));
    ASSERT_NE(listener.Port(), 0);
    // The fixture owns every accepted socket; destroying one closes that server end.
    listener.OnAccepted = [this](std::unique_ptr<TcpSocket> s) {
      accepted.push_back(std::move(s));
    };
  }

  // Connects client to the listener and returns the server's end.
  TcpSocket& ConnectClient(TcpSocket& client, const QString& host = "127.0.0.1") {
    client.SetRemoteHost(host);
    client.SetRemotePort(listener.Port());
    EXPECT_TRUE(client.Connect());
    loop.Settle();
    EXPECT_EQ(client.State(), TcpSocket::kConnected);
    // Exactly one accepted socket is expected, so each test connects one client at a time and
    // clears accepted before connecting again.
    EXPECT_EQ(accepted.size(), 1u);
    return *accepted.back();
  }
};

// Byte i is (i * 7 + seed) & 0xFF; for example i = 40 with seed 3 gives 283 & 255 = 27, so
// misordered or lost bytes show up in a comparison.
QByteArray Pattern(int n, int seed = 0) {
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((i * 7 + seed) & 0xFF);
  return b;
}

TEST_F(TcpSocketTest, BytesArriveInTheOrderSentWhateverTheChunks) {
  TcpSocket client(loop);
  TcpSocket& server = ConnectClient(client);
  ASSERT_EQ(server.State(), TcpSocket::kConnected);

  std::vector<int> totals;
  client.OnDataArrival = [&](int total) { totals.push_back(total); };
  const QByteArray message = Pattern(272);
  for (auto [from, size] : {std::pair{0, 100}, {100, 100}, {200, 72}}) {
    ASSERT_TRUE(server.SendData(message.mid(from, size)));
    loop.Settle();
  }
  // The client reads nothing between the sends, so each event reports everything waiting: 100,
  // then 100 + 100 = 200, then 200 + 72 = 272.
  EXPECT_EQ(totals, (std::vector<int>{100, 200, 272})) << "each event counts every waiting byte";
  EXPECT_EQ(client.BytesReceived(), 272);
  EXPECT_EQ(client.GetData(), message);
  // GetData empties the buffer, so a second call returns nothing.
  EXPECT_EQ(client.GetData(), QByteArray());

  QByteArray echoed;
  server.OnDataArrival = [&](int) { echoed += server.GetData(); };
  ASSERT_TRUE(client.SendData(message + message));
  loop.Settle();
  EXPECT_EQ(echoed, message + message);
}

TEST_F(TcpSocketTest, NameIsResolved) {
  TcpSocket client(loop);
  ConnectClient(client, "localhost");
}

TEST_F(TcpSocketTest, PeerCloseDeliversTheLastBytesThenTheCloseEvent) {
  TcpSocket client(loop);
  ConnectClient(client);
  std::string events;
  client.OnDataArrival = [&](int total) {
    events += "data" + std::to_string(total) + ":" + client.GetData().toStdString() + " ";
  };
  client.OnClose = [&] {
    events += "close@" + std::to_string(client.State()) + " ";
    client.Close();
  };
  accepted.back()->SendData("bye");
  // Destroying the server end after the send makes the client see the three bytes first and the
  // close after them.
  accepted.clear();  // the server's end closes
  loop.Settle();
  EXPECT_EQ(events, "data3:bye close@8 ");
  EXPECT_EQ(client.State(), TcpSocket::kClosed);

  // The same control connects again after Close.
  ConnectClient(client);
}

TEST_F(TcpSocketTest, HandlerMayDestroyTheSocketInsideTheDataEvent) {
  auto client = std::make_unique<TcpSocket>(loop);
  ConnectClient(*client);
  bool closed = false;
  // The socket is destroyed inside its own handler, so the close that follows must not reach it;
  // closed stays false.
  client->OnDataArrival = [&](int) { client.reset(); };
  client->OnClose = [&] { closed = true; };
  accepted.back()->SendData("x");
  accepted.clear();
  loop.Settle();
  EXPECT_EQ(client, nullptr);
  EXPECT_FALSE(closed);
}

TEST_F(TcpSocketTest, FailedConnectsRaiseNoEventAndEndInTheErrorState) {
  TcpListener closedPort(loop);
  ASSERT_TRUE(closedPort.Listen(0));
  // Listening and then closing leaves a port number with no listener behind it, so connecting to
  // it is refused.
  const int refusedPort = closedPort.Port();
  closedPort.Close();
  struct Case {
    QString host;
    int port;
  } cases[] = {
      {"127.0.0.1", refusedPort}, {"", listener.Port()}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}};
  for (const Case& c : cases) {
    TcpSocket client(loop);
    bool event = false;
    client.OnDataArrival = [&](int) { event = true; };
    client.OnClose = [&] { event = true; };
    client.SetRemoteHost(c.host);
    client.SetRemotePort(c.port);
    // Connect only starts the attempt and returns true; the failure appears as kError only after
    // Settle.
    ASSERT_TRUE(client.Connect());
    loop.Settle();
    EXPECT_EQ(client.State(), TcpSocket::kError) << c.host.toStdString() << ":" << c.port;
    EXPECT_FALSE(event);
    EXPECT_FALSE(client.SendData("x"));
    EXPECT_FALSE(client.Connect()) << "a socket in the error state must be closed first";
    client.Close();
    EXPECT_EQ(client.State(), TcpSocket::kClosed);
  }
  EXPECT_TRUE(accepted.empty());
}

TEST_F(TcpSocketTest, SocketThatIsNotConnectedSendsNothingAndRefusesASecondConnect) {
  TcpSocket client(loop);
  EXPECT_FALSE(client.SendData("x"));
  EXPECT_EQ(client.State(), TcpSocket::kClosed);
  ConnectClient(client);
  EXPECT_FALSE(client.Connect());
  EXPECT_EQ(client.State(), TcpSocket::kConnected);
  client.Close();
  EXPECT_FALSE(client.SendData("x"));
}

TEST_F(TcpSocketTest, LargeSendIsQueuedUntilThePeerTakesIt) {
  TcpSocket client(loop);
  TcpSocket& server = ConnectClient(client);
  // 8 MiB is larger than one write is likely to take, so SendData must queue the rest and go on
  // sending as the peer reads.
  const QByteArray big = Pattern(8 * 1024 * 1024, 3);
  ASSERT_TRUE(client.SendData(big));
  QByteArray got;
  server.OnDataArrival = [&](int) { got += server.GetData(); };
  // Settle is repeated up to 2000 times until every byte has arrived, because one pass need not
  // move everything.
  for (int i = 0; i < 2000 && got.size() < big.size(); ++i) loop.Settle();
  EXPECT_EQ(got.size(), big.size());
  EXPECT_TRUE(got == big);
}

}  // namespace
}  // namespace tobrin::net
