// The server over real sockets on 127.0.0.1, on the virtual clock: a scripted client logs in,
// plays a whole hand by the rules, reconnects; a client that never reads is dropped.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "ServerTestKit.h"
#include "platform/app/VirtualLoop.h"
#include "tools/server/ServerHost.h"

namespace tobrin::server {
namespace {

using test::Commands;
using test::OfCommand;

class ScriptedClient {
 public:
  ScriptedClient(app::VirtualLoop& loop, uint16_t port, int receiveBuffer = 0) : loop_(loop) {
    fd_ = test::ConnectLoopback(port, [&](int fd) {
      if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    });
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~ScriptedClient() { ::close(fd_); }

  // Queues the message and writes what the socket takes; false while bytes are left over.
  bool Send(const GameMessage& m) {
    out_.insert(out_.end(), m.begin(), m.end());
    return Flush();
  }
  bool Flush() {
    while (!out_.empty()) {
      ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      out_.erase(out_.begin(), out_.begin() + n);
    }
    return true;
  }
  // Lets the server run, then takes every whole message that arrived.
  std::vector<GameMessage> Read() {
    loop_.Settle();
    uint8_t buf[65536];
    while (true) {
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n == 0) closed_ = true;
      if (n <= 0) break;
      in_.insert(in_.end(), buf, buf + n);
    }
    std::vector<GameMessage> out;
    size_t at = 0;
    for (; in_.size() - at >= 272; at += 272) {
      GameMessage m;
      std::copy_n(in_.begin() + static_cast<std::ptrdiff_t>(at), 272, m.begin());
      out.push_back(m);
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
  }
  bool Closed() {
    Read();
    return closed_;
  }

 private:
  app::VirtualLoop& loop_;
  int fd_ = -1;
  std::vector<uint8_t> in_;
  std::vector<uint8_t> out_;
  bool closed_ = false;
};

// The client's view of the columns, from the turn messages.
struct ClientBoard {
  std::set<std::pair<int, int>> onTable;
  bool Playable(Card c, bool opening, bool anySeven) const {
    if (opening) return c.rank == 7 && (anySeven || c.suit == kSpades);
    if (c.rank == 7) return !onTable.count({c.suit, 7});
    int inner = c.rank > 7 ? c.rank - 1 : c.rank + 1;
    return onTable.count({c.suit, inner}) && !onTable.count({c.suit, c.rank});
  }
};

struct HostRig {
  app::VirtualLoop loop;
  ServerHost host;
  explicit HostRig(TableConfig config) : host(loop, config) {
    std::string error;
    EXPECT_TRUE(host.Listen(0, &error)) << error;
  }
};

TableConfig HostConfig() {
  TableConfig c = test::QuickConfig(3);
  c.botDelayMs = 300;
  return c;
}

// Logs alice in and readies her; returns the deal.
GameMessage JoinAndDeal(ScriptedClient& alice) {
  alice.Send(test::LoginMsg("alice", "t"));
  alice.Read();
  alice.Send(test::ReadyMsg(0));
  auto sent = alice.Read();
  auto deals = OfCommand(sent, core::CmdDeal);
  EXPECT_EQ(deals.size(), 1u);
  return deals.empty() ? GameMessage{} : deals[0];
}

TEST(ServerHostTest, AScriptedClientLogsInAndPlaysAWholeHand) {
  HostRig rig(HostConfig());
  ScriptedClient alice(rig.loop, rig.host.Port());
  alice.Send(test::LoginMsg("alice", "t"));
  auto welcome = alice.Read();
  ASSERT_EQ(Commands(welcome), (std::vector<int>{18, 20, 20, 20, 20, 16, 23, 23, 23}));
  EXPECT_EQ(welcome[0][15], 1);
  std::set<int> described;
  for (const auto& m : OfCommand(welcome, core::CmdUserInfo)) {
    EXPECT_EQ(m[6], 1);  // alice's seat bit, in every one
    described.insert(m[226]);
  }
  EXPECT_EQ(described, (std::set<int>{1, 2, 4, 8}));
  const uint16_t token = core::GetU16(welcome[0], 260);
  for (const auto& m : welcome) EXPECT_EQ(core::GetU16(m, 260), token);

  alice.Send(test::ReadyMsg(0));
  auto start = alice.Read();
  ASSERT_EQ(Commands(start), (std::vector<int>{23, 1, 2}));
  const GameMessage& deal = start[1];
  EXPECT_EQ(deal[6], 1);
  EXPECT_LT(deal[271], 128);  // a positive game id
  std::vector<Card> hand;
  std::set<int> ids;
  for (int i = 0; i < 13; ++i) {
    uint32_t v = core::GetU32(deal, 16 + 4 * i);
    Card c = test::CardOfValue(v);
    ASSERT_TRUE(IsValidSuit(c.suit));
    ASSERT_GE(c.rank, 1);
    ASSERT_LE(c.rank, 13);
    EXPECT_EQ(v >> 24, CardId(c));
    ids.insert(static_cast<int>(v >> 24));
    hand.push_back(c);
  }
  EXPECT_EQ(ids.size(), 13u);
  EXPECT_EQ(start[2][8], 0);  // the opening, seven of spades
  EXPECT_EQ(start[2][171], 15);

  // Play like a client: the first playable card, else cover the lowest.
  ClientBoard board;
  bool opening = true;
  int myCovers = 0;
  std::vector<GameMessage> pending = {start[2]};
  std::vector<GameMessage> results;
  for (int step = 0; step < 2000 && results.size() < 4; ++step) {
    for (const GameMessage& m : pending) {
      if (m[3] == core::CmdResult) results.push_back(m);
      if (m[3] != core::CmdTurn) continue;
      if (m[8] == 1 || m[8] == 10) {
        board.onTable.insert({m[15], m[14]});
        opening = false;
      }
      if (m[8] == 10 || m[6] != 1) continue;
      SortAsShown(hand);
      auto it = std::find_if(hand.begin(), hand.end(),
                             [&](Card c) { return board.Playable(c, opening, false); });
      ActionKind kind = it == hand.end() ? ActionKind::Cover : ActionKind::Play;
      if (it == hand.end()) {
        it = std::min_element(hand.begin(), hand.end(),
                              [](Card a, Card b) { return a.rank < b.rank; });
        ++myCovers;
      }
      Card card = *it;
      hand.erase(it);
      alice.Send(test::PlayMsg(0, kind, card));
      auto echo = OfCommand(alice.Read(), core::CmdTurn);
      ASSERT_FALSE(echo.empty()) << "no answer to a legal play";
      EXPECT_EQ(echo[0][9], 1);
      EXPECT_EQ(echo[0][8] == 2 ? 2 : 1, static_cast<int>(kind));
      pending.insert(pending.end(), echo.begin(), echo.end());
    }
    pending.clear();
    rig.loop.Advance(100);
    pending = alice.Read();
    for (const auto& m : pending) EXPECT_EQ(core::GetU16(m, 260), token);
  }
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(hand.empty());
  uint64_t lost = 0, won = 0;
  std::set<int> seats;
  for (const auto& r : results) {
    seats.insert(r[6]);
    uint64_t amount = core::GetU64(r, 85);
    if (r[76] == 1) {
      won += amount;
    } else {
      lost += amount;
    }
    if (r[6] == 1) {
      EXPECT_EQ(r[16], myCovers);
    }
  }
  EXPECT_EQ(seats, (std::set<int>{1, 2, 4, 8}));
  EXPECT_EQ(won, lost);
}

TEST(ServerHostTest, AReconnectWithTheRightTokenAndGameIdGetsTheSeatBack) {
  HostRig rig(HostConfig());
  auto alice = std::make_unique<ScriptedClient>(rig.loop, rig.host.Port());
  GameMessage deal = JoinAndDeal(*alice);
  const uint16_t token = core::GetU16(deal, 260);
  const uint32_t gameId = core::GetU32(deal, 268);
  alice.reset();  // the connection is lost mid-hand
  rig.loop.Settle();
  rig.loop.Advance(25'000);  // her turn runs out, the bots play on

  ScriptedClient wrong(rig.loop, rig.host.Port());
  wrong.Send(test::ReconnectMsg("alice", "t", static_cast<uint16_t>(token ^ 1), gameId));
  auto refused = wrong.Read();
  ASSERT_EQ(Commands(refused), std::vector<int>{29});
  EXPECT_EQ(refused[0][15], 0);
  EXPECT_TRUE(wrong.Closed());

  ScriptedClient back(rig.loop, rig.host.Port());
  back.Send(test::ReconnectMsg("alice", "t", token, gameId));
  auto accepted = back.Read();
  ASSERT_FALSE(accepted.empty());
  EXPECT_EQ(accepted[0][3], 29);
  EXPECT_EQ(accepted[0][15], 1);
  EXPECT_FALSE(OfCommand(accepted, core::CmdTurn).empty());  // what happened meanwhile
  rig.loop.Advance(30'000);
  EXPECT_FALSE(OfCommand(back.Read(), core::CmdTurn).empty());
  EXPECT_FALSE(back.Closed());
}

TEST(ServerHostTest, AClientThatNeverReadsIsDroppedAndOthersAreServed) {
  HostRig rig(HostConfig());
  ScriptedClient flood(rig.loop, rig.host.Port(), 4096);
  flood.Send(test::LoginMsg("flood", "t"));
  rig.loop.Settle();
  ASSERT_EQ(rig.host.ConnectionCount(), 1u);
  GameMessage line = test::ChatMsg(0, "spam");
  for (int i = 0; i < 40'000 && rig.host.ConnectionCount() > 0; ++i) {
    // Its own line comes back to it each time, and it never reads.
    if (!flood.Send(line)) {
      while (!flood.Flush() && rig.host.ConnectionCount() > 0) rig.loop.Settle();
    }
    if (i % 64 == 0) rig.loop.Settle();
  }
  rig.loop.Settle();
  EXPECT_EQ(rig.host.ConnectionCount(), 0u);

  ScriptedClient next(rig.loop, rig.host.Port());
  next.Send(test::LoginMsg("next", "t"));
  auto sent = next.Read();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0][15], 1);  // the flood's seat was freed
}

}  // namespace
}  // namespace tobrin::server
