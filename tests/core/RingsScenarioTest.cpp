// The pace of the two rings on the virtual clock: what leaves and what is dispatched, tick by
// tick, and what happens when either ring fills up.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Lobby.h"
#include "core/Total.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"

namespace tobrin::core {
namespace {

using test::Bytes;
using test::ClientHarness;
using test::MakeMessage;
using test::PlayerLine;

// An ignored command that still carries a token: the dispatcher keeps the token of every message,
// so the token shows which message was handled last.
GameMessage Marked(uint8_t token) {
  GameMessage m = MakeMessage(99);
  m[260] = token;
  return m;
}

struct LoggedIn : ::testing::Test {
  void SetUp() override {
    c = &h.Start(PlayerLine(h.server.Port()).Text());
    ASSERT_FALSE(h.app.Ended());
    ASSERT_TRUE(h.AcceptLogin());
    h.Ticks(2);  // the login result is dispatched
    ASSERT_TRUE(c->session.g_bLoggedIn);
    h.server.ClearReceived();
  }
  ClientHarness h;
  Client* c = nullptr;
};

using RingsTest = LoggedIn;

TEST_F(RingsTest, QueuedMessagesLeaveOnePerTickInOrder) {
  for (uint8_t i = 1; i <= 3; ++i) {
    GameMessage m = MakeMessage(CmdPlay);
    m[10] = i;
    SendCommand(*c, m);
  }
  for (size_t sent = 1; sent <= 3; ++sent) {
    h.Ticks(1);
    h.Settle();
    ASSERT_EQ(h.server.Messages().size(), sent);
    EXPECT_EQ(h.server.Messages().back()[10], sent);
  }
  h.Ticks(1);
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_SEND]) << "the send slot switches itself off";
}

TEST_F(RingsTest, MessagesBeyondTheRingsCapacityWaitAndLeaveInOrder) {
  constexpr int kCount = 130;  // more than the 127 the ring holds
  for (int i = 0; i < kCount; ++i) {
    GameMessage m = MakeMessage(CmdPlay);
    PutU16(m, 10, static_cast<uint16_t>(i));
    SendCommand(*c, m);
  }
  h.Ticks(kCount + 1);
  h.Settle();
  std::vector<GameMessage> got;
  for (const GameMessage& m : h.server.Messages()) {
    if (m[3] == CmdPlay) got.push_back(m);  // keep-alives go out meanwhile
  }
  ASSERT_EQ(got.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(GetU16(got[i], 10), i);
}

TEST_F(RingsTest, ChatWithoutPendingTextQueuesNothing) {
  GameMessage chat = MakeMessage(CmdChat);
  SendCommand(*c, chat);
  EXPECT_FALSE(c->tick.g_vTaskOn[TASK_SEND]);
  c->total.g_strChatOut = QStringLiteral("你好");
  SendCommand(*c, chat);
  EXPECT_TRUE(c->total.g_strChatOut.isEmpty());
  h.Ticks(1);
  h.Settle();
  ASSERT_EQ(h.server.Messages().size(), 1u);
  EXPECT_EQ(h.server.Messages()[0][16], 0xC4);  // 你 in GBK: C4 E3
}

TEST_F(RingsTest, ReceivedMessagesAreDispatchedTwoTicksAfterTheirDataOnePerRun) {
  h.server.SendRaw(Bytes(Marked(1)) + Bytes(Marked(2)));
  h.Settle();  // one data event with both
  EXPECT_TRUE(c->tick.g_vTaskOn[TASK_RECV]);
  h.Ticks(1);
  EXPECT_EQ(c->total.g_bytTableToken[0], 0);
  h.Ticks(1);
  EXPECT_EQ(c->total.g_bytTableToken[0], 1);
  h.Ticks(1);
  EXPECT_EQ(c->total.g_bytTableToken[0], 2) << "a backlog goes on at the very next tick";
}

TEST_F(RingsTest, MessageInThreeChunksIsDispatchedOnlyAfterTheLast) {
  QByteArray m = Bytes(Marked(7));
  for (auto [from, size] : {std::pair{0, 100}, {100, 100}}) {
    h.server.SendRaw(m.mid(from, size));
    h.Settle();
    EXPECT_TRUE(c->tick.g_vTaskOn[TASK_RECV]);
    h.Ticks(3);
    EXPECT_EQ(c->total.g_bytTableToken[0], 0);
  }
  h.server.SendRaw(m.mid(200));
  h.Settle();
  h.Ticks(2);
  EXPECT_EQ(c->total.g_bytTableToken[0], 7);
}

// A server that writes its messages in small pieces, more often than the receive slot runs: the
// pieces must not keep pushing its run back.
TEST_F(RingsTest, TricklingSenderHasEveryMessageDispatchedOnePerRun) {
  constexpr int kCount = 150;  // more than the ring holds: they must be dispatched on the way
  QByteArray stream;
  for (int i = 1; i <= kCount; ++i) stream += Bytes(Marked(static_cast<uint8_t>(i)));
  int last = 0;
  for (qsizetype from = 0; from < stream.size(); from += 20) {
    h.server.SendRaw(stream.mid(from, 20));
    h.Settle();  // each piece is one data event
    h.Advance(16);
    ASSERT_FALSE(h.app.Ended()) << "after " << from << " bytes";
    int now = c->total.g_bytTableToken[0];
    ASSERT_LE(now - last, 1) << "one message per run";
    last = now;
  }
  for (int i = 0; i < 10 && last < kCount; ++i) {
    h.Ticks(1);
    ASSERT_LE(c->total.g_bytTableToken[0] - last, 1);
    last = c->total.g_bytTableToken[0];
  }
  EXPECT_EQ(last, kCount);
  EXPECT_FALSE(h.app.Ended());
}

TEST_F(RingsTest, ReceiveRingOverflowRestoresTheLobbyAndEnds) {
  h.server.SendRaw(QByteArray(kRingSize - 1, '\0'));  // 34815 unread bytes fit
  h.Settle();
  ASSERT_FALSE(h.app.Ended());
  h.server.SendRaw(QByteArray(1, '\0'));
  h.Settle();
  EXPECT_TRUE(h.app.Ended());
  EXPECT_FALSE(h.LobbyMinimized());
  EXPECT_TRUE(h.boxes.shown.empty());
}

TEST_F(RingsTest, KeepAliveEveryFiveSecondsBetweenHands) {
  h.Advance(5000);
  h.Ticks(1);
  h.Settle();
  ASSERT_EQ(h.server.Messages().size(), 1u);
  EXPECT_EQ(h.server.Messages()[0][3], CmdKeepAlive);
  h.Advance(5000);
  h.Ticks(1);
  h.Settle();
  EXPECT_EQ(h.server.Messages().size(), 2u);
}

TEST_F(RingsTest, SilenceDuringAHandLosesTheTableAfter5000ReceiveRuns) {
  c->session.g_bPlaying = true;
  h.Ticks(2 * 4999);
  ASSERT_TRUE(c->session.g_bPlaying);
  h.Ticks(2);
  EXPECT_FALSE(c->session.g_bPlaying);
  EXPECT_EQ(c->MainForm().Winsock1.State(), net::TcpSocket::kClosed);
  EXPECT_EQ(c->MainForm().WindowState(), forms::kStateMinimized);
  EXPECT_FALSE(c->MainForm().TimerKeepAlive.Enabled());
  EXPECT_FALSE(h.app.Ended());
}

}  // namespace
}  // namespace tobrin::core
