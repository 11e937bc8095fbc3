// The server over real sockets on 127.0.0.1, on the virtual clock: a scripted client logs in,
// plays a whole hand by the rules, reconnects; a client that never reads is dropped.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// Logs alice in and readies her; returns what came after the ready (the deal among it).
std::vector<GameMessage> JoinAndDeal(ScriptedClient& alice) {
  alice.Send(test::LoginMsg("alice", "t"));
  alice.Read();
  alice.Send(test::ReadyMsg(0));
  auto sent = alice.Read();
  EXPECT_EQ(OfCommand(sent, core::CmdDeal).size(), 1u);
  return sent;
}

// Seat 0's view of the hand as a client keeps it from the messages: its cards and the columns.
// It plays like the client's time-out: the first playable card in shown order, else a cover of
// the lowest card.
struct PlayerView {
  std::vector<Card> hand;
  ClientBoard board;
  bool opening = true;
  int covers = 0;
  int refusals = 0;
  std::vector<GameMessage> results;

  void TakeDeal(const GameMessage& deal) {
    for (int i = 0; i < 13; ++i) hand.push_back(test::CardOfValue(core::GetU32(deal, 16 + 4 * i)));
  }
  // Follows one message; when it hands seat 0 the turn, returns the play to send.
  std::optional<GameMessage> Follow(const GameMessage& m) {
    if (m[3] == core::CmdResult) results.push_back(m);
    if (m[3] == core::CmdChat && m[6] == 0) ++refusals;
    if (m[3] != core::CmdTurn) return std::nullopt;
    if (m[8] == 1 || m[8] == 10) {
      board.onTable.insert({m[15], m[14]});
      opening = false;
    }
    if (m[8] == 10 || m[6] != 1) return std::nullopt;
    SortAsShown(hand);
    auto it = std::find_if(hand.begin(), hand.end(),
                           [&](Card c) { return board.Playable(c, opening, false); });
    ActionKind kind = it == hand.end() ? ActionKind::Cover : ActionKind::Play;
    if (it == hand.end()) {
      it = std::min_element(hand.begin(), hand.end(),
                            [](Card a, Card b) { return a.rank < b.rank; });
      ++covers;
    }
    Card card = *it;
    hand.erase(it);
    return test::PlayMsg(0, kind, card);
  }
};

// Lets the hand run in 100 ms steps, answering seat 0's turns, until the four results are in,
// `until` holds or the steps run out. Every message must carry the table token.
void PlayOn(
    HostRig& rig, ScriptedClient& alice, PlayerView& view, std::vector<GameMessage> pending,
    uint16_t token, const std::function<bool()>& until = [] { return false; }) {
  for (int step = 0; step < 2000 && view.results.size() < 4 && !until(); ++step) {
    for (size_t i = 0; i < pending.size(); ++i) {
      std::optional<GameMessage> play = view.Follow(pending[i]);
      if (!play) continue;
      alice.Send(*play);
      auto echo = alice.Read();
      auto turns = OfCommand(echo, core::CmdTurn);
      ASSERT_FALSE(turns.empty()) << "no answer to a legal play";
      EXPECT_EQ(turns[0][9], 1);
      EXPECT_EQ(turns[0][8] == 2 ? 2 : 1, (*play)[8]);
      pending.insert(pending.end(), echo.begin(), echo.end());
    }
    rig.loop.Advance(100);
    pending = alice.Read();
    for (const auto& m : pending) EXPECT_EQ(core::GetU16(m, 260), token);
  }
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
  std::set<int> ids;
  for (int i = 0; i < 13; ++i) {
    uint32_t v = core::GetU32(deal, 16 + 4 * i);
    Card c = test::CardOfValue(v);
    ASSERT_TRUE(IsValidSuit(c.suit));
    ASSERT_GE(c.rank, 1);
    ASSERT_LE(c.rank, 13);
    EXPECT_EQ(v >> 24, CardId(c));
    ids.insert(static_cast<int>(v >> 24));
  }
  EXPECT_EQ(ids.size(), 13u);
  EXPECT_EQ(start[2][8], 0);  // the opening, seven of spades
  EXPECT_EQ(start[2][171], 15);

  PlayerView view;
  view.TakeDeal(deal);
  PlayOn(rig, alice, view, {start[2]}, token);
  const auto& results = view.results;
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(view.hand.empty());
  EXPECT_EQ(view.refusals, 0);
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
      EXPECT_EQ(r[16], view.covers);
    }
  }
  EXPECT_EQ(seats, (std::set<int>{1, 2, 4, 8}));
  EXPECT_EQ(won, lost);
}

TEST(ServerHostTest, AReconnectWithTheRightTokenAndGameIdGetsTheSeatBack) {
  HostRig rig(HostConfig());
  auto alice = std::make_unique<ScriptedClient>(rig.loop, rig.host.Port());
  GameMessage deal = OfCommand(JoinAndDeal(*alice), core::CmdDeal).at(0);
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

// The server goes away in the middle of a hand and a new one starts from the state the first
// one saved (through its text form): alice reconnects to it and plays the hand to its end, every
// play of hers accepted, from the view she kept.
TEST(ServerHostTest, AfterARestartTheReconnectedPlayerFinishesTheHand) {
  std::optional<SavedTable> saved;
  PlayerView view;
  uint16_t token = 0;
  uint32_t gameId = 0;
  {
    HostRig first(HostConfig());
    first.host.GetTable().SetStateSink([&](const SavedTable& t) {
      SavedTable copy;
      std::string error;
      ASSERT_TRUE(ParseSavedTable(FormatSavedTable(t), &copy, &error)) << error;
      saved = copy;
    });
    ScriptedClient alice(first.loop, first.host.Port());
    auto start = JoinAndDeal(alice);
    GameMessage deal = OfCommand(start, core::CmdDeal).at(0);
    token = core::GetU16(deal, 260);
    gameId = core::GetU32(deal, 268);
    view.TakeDeal(deal);
    PlayOn(first, alice, view, start, token, [&] { return view.hand.size() <= 10; });
    ASSERT_EQ(view.hand.size(), 10u);
    alice.Read();
  }  // gone without a word: the connection breaks
  ASSERT_TRUE(saved && saved->hand);
  const size_t actionsBefore = saved->hand->actions.size();

  HostRig second(HostConfig());
  std::string error;
  ASSERT_TRUE(second.host.Resume(*saved, &error)) << error;
  second.loop.Advance(2'000);  // the bots go on while alice is reconnecting
  ScriptedClient alice(second.loop, second.host.Port());
  alice.Send(test::ReconnectMsg("alice", "t", token, gameId));
  auto accepted = alice.Read();
  ASSERT_FALSE(accepted.empty());
  EXPECT_EQ(accepted[0][3], 29);
  EXPECT_EQ(accepted[0][15], 1);
  EXPECT_EQ(OfCommand(accepted, core::CmdTurn).size() + actionsBefore,
            second.host.GetTable().CurrentHand()->ActionsDone());
  PlayOn(second, alice, view, {accepted.begin() + 1, accepted.end()}, token);
  ASSERT_EQ(view.results.size(), 4u);
  EXPECT_TRUE(view.hand.empty());
  EXPECT_EQ(view.refusals, 0);
  for (const auto& r : view.results) {
    if (r[6] == 1) {
      EXPECT_EQ(r[16], view.covers);
    }
  }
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
