// The table's handling of people: logins, refused plays and time-outs, reconnection, leaving,
// chat, coins and silence. Bots fill the other seats; the clock is moved by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "ServerTestKit.h"
#include "tools/server/Bot.h"

namespace tobrin::server {
namespace {

using test::ChatMsg;
using test::Commands;
using test::OfCommand;
using test::ReadyMsg;
using test::ReconnectMsg;
using test::TableRig;

// Advances in bot-sized steps until `seat` is to act.
void UntilTurnOf(TableRig& rig, int seat) {
  // Steps of 10 ms let bots and deadlines fire between checks; the bound of 1000 steps (10 s)
  // turns a seat that never comes up into a failed assertion instead of an endless loop.
  for (int i = 0; i < 1000 && rig.table->CurrentHand()->ToAct() != seat; ++i) rig.Advance(10);
  ASSERT_EQ(rig.table->CurrentHand()->ToAct(), seat);
}

// A hand with alice on seat 0 and bots elsewhere, up to alice's first turn.
int StartWithAlice(TableRig& rig) {
  int c = rig.Join("alice");
  // Seat 0 is the only human seat, so this ready alone must start the hand; the other seats are
  // bots.
  rig.Send(c, ReadyMsg(0));
  EXPECT_TRUE(rig.table->HandRunning());
  UntilTurnOf(rig, 0);
  // Drains what alice received up to her turn, so each test reads only the messages caused by its
  // own steps.
  rig.out.Take(c);
  return c;
}

TEST(TableTest, LoginsAreRefusedForBadTicketsFullTablesAndSeatedAccounts) {
  TableConfig single = test::QuickConfig(3);
  // Only the ticket "secret" passes, so the first login fails on its ticket and the second is
  // accepted.
  single.tickets = TicketPolicy::Single("secret");
  TableRig guarded(single);
  int bad = guarded.Connect();
  guarded.Send(bad, test::LoginMsg("alice", "guess"));
  int good = guarded.Connect();
  guarded.Send(good, test::LoginMsg("alice", "secret"));
  // A second login for the account alice, already seated by the previous connection, is expected
  // to get kLoginGameFailed and be closed.
  int twice = guarded.Connect();
  guarded.Send(twice, test::LoginMsg("alice", "secret"));

  TableRig full(test::QuickConfig(4));
  // On this rig bob's join is expected to fail with kLoginGameFailed and a closed connection, as
  // the last case checks.
  int none = full.Join("bob");

  struct Case {
    TableRig& rig;
    int conn;
    uint8_t result;
    bool closed;
  };
  // Each case names the rig, the connection, the result expected in byte 15 and whether the table
  // closed that connection; only the accepted login stays open.
  const Case cases[] = {{guarded, bad, kLoginRefused, true},
                        {guarded, good, kLoginAccepted, false},
                        {guarded, twice, kLoginGameFailed, true},
                        {full, none, kLoginGameFailed, true}};
  for (const Case& c : cases) {
    auto sent = c.rig.out.Take(c.conn);
    ASSERT_FALSE(sent.empty());
    // Byte 3 holds the command, as the keep-alive test sets it; every login reply here is command
    // 18, whatever the outcome.
    EXPECT_EQ(sent[0][3], 18);
    EXPECT_EQ(sent[0][15], c.result) << c.conn;
    EXPECT_EQ(c.rig.out.closed.count(c.conn) > 0, c.closed) << c.conn;
    if (c.closed) {
      // A refused connection gets exactly the one reply and nothing queued after it before the
      // close.
      EXPECT_EQ(sent.size(), 1u);
    }
  }
}

TEST(TableTest, PlaysAgainstTheRulesAreRefusedAndTheTimeOutPlaysForTheSeat) {
  TableRig rig(test::QuickConfig(3));
  int c = StartWithAlice(rig);
  const Hand& hand = *rig.table->CurrentHand();
  const auto held = hand.Held(0);
  auto playable = hand.Playable(0);
  ASSERT_FALSE(playable.empty());
  // A zero rank means "not found"; the assertion below requires alice to hold at least one card
  // the rules forbid now. notHeld ends as the last card of seat 1, which alice cannot hold.
  Card notPlayable{}, notHeld{};
  for (const Card& card : held)
    if (!hand.IsPlayable(card)) notPlayable = card;
  for (const Card& card : hand.Held(1)) notHeld = card;
  ASSERT_NE(notPlayable.rank, 0);

  GameMessage badAction = test::PlayMsg(0, ActionKind::Play, playable[0]);
  // A valid play with byte 8 overwritten by 5, so the table must refuse it.
  badAction[8] = 5;
  GameMessage noCard = test::PlayMsg(0, ActionKind::Play, playable[0]);
  // A valid play with byte 10 overwritten by 99, so the table must refuse it.
  noCard[10] = 99;
  // Five refused forms: another seat's card, a held but unplayable card, a Cover of a held card
  // and the two corrupted plays; their count matches the RefusedPlays check.
  const GameMessage refused[] = {test::PlayMsg(0, ActionKind::Play, notHeld),
                                 test::PlayMsg(0, ActionKind::Play, notPlayable),
                                 test::PlayMsg(0, ActionKind::Cover, held[0]), badAction, noCard};
  const int actions = hand.ActionsDone();
  for (const GameMessage& m : refused) {
    rig.Send(c, m);
    auto sent = rig.out.Take(c);
    // Each refusal brings exactly one message, command 19, and leaves the hand's action count
    // where it was.
    ASSERT_EQ(Commands(sent), std::vector<int>{19});
    EXPECT_EQ(sent[0][6], 0);  // a system line
    EXPECT_EQ(hand.ActionsDone(), actions);
  }
  EXPECT_EQ(rig.table->RefusedPlays(), 5);

  // The turn stays: the server plays for the seat only when its time (15 s + 5 s) is over, and
  // plays what the client's own time-out would.
  Choice expected = TimeoutChoice(hand, 0);
  // The deadline is read after UntilTurnOf, which advances in 10 ms steps, so it can lie up to 10
  // ms short of the full 20 s: hence the range 19 990 to 20 000.
  int64_t due = *rig.table->NextDeadline();
  EXPECT_GT(due - rig.now, 19'990);
  EXPECT_LE(due - rig.now, 20'000);
  // One millisecond before the deadline nothing has been played; the next millisecond reaches it
  // and the server acts for seat 0.
  rig.Advance(due - rig.now - 1);
  EXPECT_EQ(hand.ActionsDone(), actions);
  rig.Advance(1);
  auto turns = OfCommand(rig.out.Take(c), core::CmdTurn);
  ASSERT_FALSE(turns.empty());
  EXPECT_EQ(turns[0][9], 1);  // alice acted
  // In the turn message byte 8 is 1 for a play and 2 otherwise, and bytes 14 and 15 carry the
  // card's rank and suit only for a play, else 0.
  EXPECT_EQ(turns[0][8], expected.kind == ActionKind::Play ? 1 : 2);
  EXPECT_EQ(turns[0][14], expected.kind == ActionKind::Play ? expected.card.rank : 0);
  EXPECT_EQ(turns[0][15], expected.kind == ActionKind::Play ? expected.card.suit : 0);

  // Out of turn: refused as well.
  ASSERT_NE(hand.ToAct(), 0);
  // Sends a card that is playable if the hand lists one, else the second held card, so the refusal
  // depends on the turn having passed.
  rig.Send(c, test::PlayMsg(0, ActionKind::Play,
                            hand.Playable(0).empty() ? held[1] : hand.Playable(0)[0]));
  EXPECT_EQ(Commands(rig.out.Take(c)), std::vector<int>{19});
}

TEST(TableTest, AReconnectGetsTheSeatBackOnlyWithTokenGameIdAndTicketInTime) {
  struct Case {
    const char* name;
    int tokenDelta;
    int gameIdDelta;
    const char* ticket;
    int64_t afterMs;
    bool accepted;
  };
  // Accepted at 25 s and refused at 71 s, so the grace time lies between them; 25 s is also past
  // alice's 20 s turn, so the table has played for her.
  const Case cases[] = {
      {"right token and game id", 0, 0, "t", 25'000, true},
      {"wrong token", 1, 0, "t", 3'000, false},
      {"wrong game id", 0, 1, "t", 3'000, false},
      {"empty ticket", 0, 0, "", 3'000, false},
      {"after the grace time", 0, 0, "t", 71'000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TableRig rig(test::QuickConfig(3));
    int c = StartWithAlice(rig);
    // Only the disconnect, with no leave message, so the seat stays held for a reconnect.
    rig.table->OnDisconnect(c);
    rig.Advance(k.afterMs);  // the table plays on without her
    int again = rig.Connect();
    // The deltas shift token or game id by one; the cast keeps the token at 16 bits as GetU16
    // reads it.
    rig.Send(again, ReconnectMsg("alice", k.ticket,
                                 static_cast<uint16_t>(rig.table->Token() + k.tokenDelta),
                                 rig.table->GameId() + k.gameIdDelta));
    auto sent = rig.out.Take(again);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0][3], 29);
    // Byte 15 is 1 for an accepted reconnect and 0 for a refused one.
    EXPECT_EQ(sent[0][15], k.accepted ? 1 : 0);
    EXPECT_EQ(rig.out.closed.count(again) > 0, !k.accepted);
    if (!k.accepted) {
      EXPECT_EQ(sent.size(), 1u);
      continue;
    }
    // What she missed follows: her time-out play and the bots' turns, all with the token.
    EXPECT_FALSE(OfCommand(sent, core::CmdTurn).empty());
    // Every catch-up message carries the current token as a 16-bit value at offset 260.
    for (const auto& m : sent) EXPECT_EQ(core::GetU16(m, 260), rig.table->Token());
    // A chat from the restored connection must bring back exactly one message, command 19.
    rig.Send(again, ChatMsg(0, "back"));
    EXPECT_EQ(Commands(rig.out.Take(again)), std::vector<int>{19});
  }
}

TEST(TableTest, ASeatLeftDuringAHandIsPlayedOutAndAnnouncedAfterTheResults) {
  TableConfig config = test::QuickConfig(2);
  config.idleTimeoutMs = 0;  // alice lets every turn run out
  TableRig rig(config);
  int alice = rig.Join("alice");
  int bob = rig.Join("bob");
  rig.Send(alice, ReadyMsg(0));
  rig.Send(bob, ReadyMsg(1));
  ASSERT_TRUE(rig.table->HandRunning());
  rig.out.Take(alice);
  // Un-ready during a running hand is a leave: bob's connection closes at once, but the seat stays
  // in the hand.
  rig.Send(bob, ReadyMsg(1, false));
  EXPECT_TRUE(rig.out.closed.count(bob));
  // Bob's seat now moves at bot speed; alice's turns run out at 20 s each.
  for (int i = 0; i < 200 && rig.table->HandsPlayed() == 0; ++i) rig.Advance(20'000);
  ASSERT_EQ(rig.table->HandsPlayed(), 1);
  auto sent = rig.out.Take(alice);
  auto results = std::find_if(sent.begin(), sent.end(), [](auto& m) { return m[3] == 9; });
  ASSERT_NE(results, sent.end());
  auto tail = std::vector<GameMessage>(results, sent.end());
  auto cmds = Commands(tail);
  // Keeps at most the first six commands from the first results message on, so later traffic
  // cannot break the comparison.
  cmds.resize(std::min<size_t>(cmds.size(), 6));
  // Four command-9 messages, then 16, then the leave notice 21; the next check requires that no 21
  // came before the results.
  EXPECT_EQ(cmds, (std::vector<int>{9, 9, 9, 9, 16, 21}));
  EXPECT_EQ(OfCommand(std::vector<GameMessage>(sent.begin(), results), 21).size(), 0u);
  GameMessage left = OfCommand(tail, 21).at(0);
  EXPECT_EQ(left[6], 2);
  // The leaver's name is read from bytes 16 to 18.
  EXPECT_EQ(std::string(left.begin() + 16, left.begin() + 19), "bob");

  // Between hands a leave frees the seat at once, and a newcomer can take it.
  int carol = rig.Join("carol");
  // The hand is over, so bob's seat is free and carol's login is accepted.
  EXPECT_EQ(rig.out.Take(carol)[0][15], kLoginAccepted);
  rig.Send(carol, ReadyMsg(1, false));
  // Between hands the leave is announced at once: 21 is the last thing alice receives.
  EXPECT_EQ(Commands(rig.out.Take(alice)).back(), 21);
}

TEST(TableTest, ChatIsRelayedFromTheSendersSeatToItsAudience) {
  TableRig rig(test::QuickConfig(2));
  int alice = rig.Join("alice");
  int bob = rig.Join("bob");
  rig.out.Take(alice);
  rig.out.Take(bob);
  GameMessage marker = ChatMsg(0, "item");
  // Writes the plugin marker big-endian at its byte; such a message is not relayed to anyone.
  core::PutU32BE(marker, core::kPluginMarkerByte, core::kPluginMarkerA);
  struct Case {
    const char* name;
    GameMessage m;
    bool toAlice, toBob;
  };
  // The target byte is a seat mask: 2 reaches bob's seat 1, 4 a bot's seat, 3 two seats and is
  // refused. The sender gets her own relayed line back, and a false speaker byte is replaced by
  // her seat.
  const Case cases[] = {
      {"public line", ChatMsg(3, "hi"), true, true},  // claims seat 3: relayed as seat 0's
      {"whisper to bob", ChatMsg(0, "psst", 2), true, true},
      {"whisper to a bot", ChatMsg(0, "psst", 4), true, false},
      {"target of two seats", ChatMsg(0, "psst", 3), false, false},
      {"item traffic", marker, false, false},
      {"empty line", ChatMsg(0, ""), false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rig.Send(alice, k.m);
    auto a = rig.out.Take(alice);
    auto b = rig.out.Take(bob);
    EXPECT_EQ(a.size(), k.toAlice ? 1u : 0u);
    EXPECT_EQ(b.size(), k.toBob ? 1u : 0u);
    for (const auto& m : a) {
      // A relayed line has byte 6 set to 1 and keeps the sender's first text byte at 16 and target
      // at 11.
      EXPECT_EQ(m[6], 1);
      EXPECT_EQ(m[16], k.m[16]);
      EXPECT_EQ(m[11], k.m[11]);
    }
  }
  // Every relayed line is logged with its speaker's seat.
  const auto& log = rig.out.log;
  // The log holds only relayed lines: 'hi' once, 'psst' twice for bob and the bot, but not for the
  // refused two-seat target.
  EXPECT_EQ(std::count(log.begin(), log.end(), "seat 0 says 'hi'"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "seat 0 says 'psst'"), 2);
}

TEST(TableTest, ReadyWithoutEnoughCoinsReportsTheShortage) {
  TableConfig c = test::QuickConfig(3);
  // 5 start coins are below the stake of 10, so ready must be refused.
  c.startCoins = 5;
  c.stake = 10;
  TableRig rig(c);
  int alice = rig.Join("alice");
  rig.out.Take(alice);
  rig.Send(alice, ReadyMsg(0));
  auto sent = rig.out.Take(alice);
  ASSERT_EQ(Commands(sent), std::vector<int>{16});
  // The single reply is command 16 with 3 in byte 15, and no hand starts.
  EXPECT_EQ(sent[0][15], 3);
  EXPECT_EQ(sent[0][6], 1);
  EXPECT_FALSE(rig.table->HandRunning());
}

TEST(TableTest, SilentConnectionsAreDroppedWhileKeepAlivesKeepThemOpen) {
  TableConfig c = test::QuickConfig(2);
  c.idleTimeoutMs = 10'000;
  TableRig rig(c);
  int alice = rig.Join("alice");
  int bob = rig.Join("bob");
  int stranger = rig.Connect();  // never logs in
  GameMessage keepAlive{};
  keepAlive[3] = core::CmdKeepAlive;
  // Five steps of 5 s make 25 s: alice's keep-alive every 5 s stays under the 10 s limit, while
  // bob, silent since his login, and the stranger, never logged in, exceed it.
  for (int i = 0; i < 5; ++i) {
    rig.Advance(5'000);
    rig.Send(alice, keepAlive);
  }
  EXPECT_FALSE(rig.out.closed.count(alice));
  EXPECT_TRUE(rig.out.closed.count(bob));
  EXPECT_TRUE(rig.out.closed.count(stranger));
  // No hand runs, so dropping bob frees his seat at once and alice's last message is 21.
  EXPECT_EQ(Commands(rig.out.Take(alice)).back(), 21);  // bob's seat is free
}

TEST(TableTest, ShutdownSendsTheNoticeAndClosesEveryConnection) {
  TableRig rig(test::QuickConfig(3));
  int alice = rig.Join("alice");
  int stranger = rig.Connect();
  rig.out.Take(alice);
  rig.table->Shutdown("再见");
  // Only the logged-in alice gets notice 22; the stranger gets nothing, but both connections are
  // closed.
  EXPECT_EQ(Commands(rig.out.Take(alice)), std::vector<int>{22});
  EXPECT_TRUE(rig.out.sent[stranger].empty());
  EXPECT_TRUE(rig.out.closed.count(alice));
  EXPECT_TRUE(rig.out.closed.count(stranger));
}

}  // namespace
}  // namespace tobrin::server
