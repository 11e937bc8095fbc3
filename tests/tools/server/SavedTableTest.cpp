// The table's saved state: its text form keeps every field (odd account bytes included) and
// refuses damaged files; a table resumed from a snapshot plays on exactly as the original would,
// holds its people's seats, and refuses a saved table it could not have written.
#include <gtest/gtest.h>

#include "ServerTestKit.h"
#include "tools/server/SavedTable.h"

namespace tobrin::server {
namespace {

using test::ReconnectMsg;
using test::TableRig;

// Fills every field with an edge value: the token 0xBEEF (48879 in the text form), a game id at
// the top of the signed 32-bit range, coins at UINT64_MAX, an account holding a space, %, ~, a
// newline and a control byte, and an empty location. Seats 0 and 2 and bots 0 to 2 keep their
// defaults.
SavedTable Sample() {
  SavedTable t;
  t.token = 0xBEEF;
  t.generator = "1 2 3";
  t.handsPlayed = 7;
  t.gameId = 0x7FFFFFFF;
  Profile odd;
  odd.account = "a b%c~\n\x01";  // whatever bytes a login carried
  odd.nickname = "小明";
  odd.figure = "m3";
  odd.sex = 0;
  odd.location = "";
  odd.title = "玩家";
  odd.points = 41;
  odd.credit = 100;
  odd.coins = UINT64_MAX;
  odd.logins = 3;
  odd.disconnects = 1;
  odd.wins = 2;
  odd.losses = 5;
  t.accounts = {odd};
  Profile bot;
  bot.account = "bot4";
  bot.nickname = "机器人四";
  bot.coins = 19990;
  t.bots[3] = bot;
  // Seat 1 names the odd account, so the parser must match it back to accounts[0]; seat 3 is a bot
  // seat with no account, paired with bots[3].
  t.seats[1] = SavedSeat{SeatKind::Person, odd.account, true, true};
  t.seats[3] = SavedSeat{SeatKind::Bot, "", false, false};
  SavedHand h;
  h.gameId = 12345;
  h.opener = 2;
  h.anySeven = true;
  std::vector<Card> deck = FullDeck();
  // Seat s gets deck cards 13s through 13s+12, so seat 2 gets indices 26 to 38, and the four hands
  // together hold the whole deck once.
  for (int s = 0; s < 4; ++s) h.dealt[s].assign(deck.begin() + 13 * s, deck.begin() + 13 * s + 13);
  // Seat 1's cover of the ace of clubs is written as "action 1 cover 14" in the text form, which
  // the damaged-file cases edit.
  h.actions = {Action{2, ActionKind::Play, Card{kHearts, 7}},
               Action{1, ActionKind::Cover, Card{kClubs, 1}}};
  t.hand = h;
  return t;
}

// Alice on seat 0 beside three bots, a few actions into the first hand; returns the last state
// the table saved.
SavedTable AliceMidHand(TableRig& rig) {
  std::optional<SavedTable> saved;
  // The sink runs each time the table saves, so saved ends up holding the latest state.
  rig.table->SetStateSink([&](const SavedTable& t) { saved = t; });
  rig.Send(rig.Join("alice"), test::ReadyMsg(0));
  EXPECT_TRUE(rig.table->HandRunning());
  // Moves the clock one second at a time, at most 100 times, until the current hand has six
  // actions done.
  for (int i = 0; i < 100 && rig.table->CurrentHand()->ActionsDone() < 6; ++i) rig.Advance(1000);
  // Clears the sink so the lambda, which captures the local saved by reference, is never called
  // after this function returns.
  rig.table->SetStateSink({});
  EXPECT_TRUE(saved && saved->hand && saved->hand->actions.size() >= 6);
  // With nothing saved it returns an empty SavedTable, whose missing hand makes the callers'
  // ASSERT_TRUE(saved->hand) fail instead of reading an empty optional.
  return saved ? *saved : SavedTable{};
}

TEST(SavedTableTest, TheTextFormKeepsEveryField) {
  const SavedTable in = Sample();
  const std::string text = FormatSavedTable(in);
  SavedTable out;
  std::string error;
  // On failure the parser's error and the whole text are printed, so the offending line can be
  // found.
  ASSERT_TRUE(ParseSavedTable(text, &out, &error)) << error << "\n" << text;
  EXPECT_EQ(out.token, in.token);
  EXPECT_EQ(out.generator, in.generator);
  EXPECT_EQ(out.handsPlayed, in.handsPlayed);
  EXPECT_EQ(out.gameId, in.gameId);
  ASSERT_EQ(out.accounts.size(), 1u);
  const Profile& p = out.accounts[0];
  const Profile& q = in.accounts[0];
  EXPECT_EQ(std::tie(p.account, p.nickname, p.figure, p.sex, p.location, p.title),
            std::tie(q.account, q.nickname, q.figure, q.sex, q.location, q.title));
  EXPECT_EQ(std::tie(p.points, p.credit, p.coins, p.logins, p.disconnects, p.wins, p.losses),
            std::tie(q.points, q.credit, q.coins, q.logins, q.disconnects, q.wins, q.losses));
  // bots[0] was never set in Sample, so the parser must leave it empty rather than create a
  // profile.
  EXPECT_FALSE(out.bots[0]);
  ASSERT_TRUE(out.bots[3]);
  EXPECT_EQ(out.bots[3]->nickname, "机器人四");
  EXPECT_EQ(out.bots[3]->coins, 19990u);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(out.seats[s].kind, in.seats[s].kind);
    EXPECT_EQ(out.seats[s].account, in.seats[s].account);
    EXPECT_EQ(out.seats[s].ready, in.seats[s].ready);
    EXPECT_EQ(out.seats[s].departed, in.seats[s].departed);
  }
  ASSERT_TRUE(out.hand);
  EXPECT_EQ(out.hand->gameId, 12345u);
  EXPECT_EQ(out.hand->opener, 2);
  EXPECT_TRUE(out.hand->anySeven);
  EXPECT_EQ(out.hand->dealt, in.hand->dealt);
  ASSERT_EQ(out.hand->actions.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(out.hand->actions[i].seat, in.hand->actions[i].seat);
    EXPECT_EQ(out.hand->actions[i].kind, in.hand->actions[i].kind);
    EXPECT_EQ(out.hand->actions[i].card, in.hand->actions[i].card);
  }
  // Formatting the parsed copy must give the same text byte for byte, so the form is stable under
  // a round trip.
  EXPECT_EQ(FormatSavedTable(out), text);
}

TEST(SavedTableTest, DamagedFilesAreRefusedWithTheLine) {
  const std::string good = FormatSavedTable(Sample());
  // Replaces the first occurrence of from in the good text; the EXPECT_NE flags a from that the
  // text does not contain.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  // Each case damages the good text one way: 70000 is above 65535, the largest uint16_t token;
  // "seat 1 bot" lists seat 1 a second time; "dealt 0 2" drops card 1 from seat 0; "hand 0" gives
  // the hand game id 0; an unknown record must be named in the error.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "not a tobrin-server state file"},
      {good.substr(0, good.size() - 4), "ends early"},  // cut off before "end"
      {replace("end\n", "end\nseat 0 empty ~ 0 0\n"), "after the end"},
      {replace("token 48879", "token 70000"), "bad token"},
      {replace("seat 3 bot", "seat 1 bot"), "bad seat"},  // a seat listed twice
      {replace("seat 3 bot", "seat 3 robot"), "bad seat"},
      {replace("action 1 cover 14", "action 1 cover 53"), "bad action"},
      {replace("action 1 cover 14", "action 1 pass 14"), "bad action"},
      {replace("dealt 0 1 2", "dealt 0 2"), "bad dealt"},
      {replace("account a", "account %ZZ"), "bad account"},
      {replace("hand 12345", "hand 0"), "bad hand"},
      {replace("token", "colour 3\ntoken"), "unknown record 'colour'"},
      {replace("generator 1 2 3\n", ""), "no generator"},
  };
  for (const auto& c : cases) {
    SavedTable out;
    std::string error;
    // Every damaged text must fail, and the error must contain the expected words; the text is
    // printed when it does not fail.
    EXPECT_FALSE(ParseSavedTable(c.text, &out, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Two bot tables: one runs on; the other is made from a snapshot taken in the middle of a hand.
TEST(SavedTableTest, AResumedTablePlaysOnExactlyAsTheOriginal) {
  TableConfig config = test::QuickConfig(4);
  TableRig original(config);
  std::vector<std::string> originalHands;
  // Each finished hand becomes the card ids in action order followed by every seat's coins
  // afterwards, so equal strings mean the same plays and the same payouts.
  original.table->SetHandObserver([&](const HandRecord& r) {
    std::string s;
    for (const Action& a : r.actions) s += std::to_string(CardId(a.card)) + ",";
    for (int seat = 0; seat < 4; ++seat) s += std::to_string(r.coinsAfter[seat]) + ";";
    originalHands.push_back(s);
  });
  std::optional<SavedTable> saved;
  original.table->SetStateSink([&](const SavedTable& t) {
    // Keeps only the first state saved in the second hand (one hand already played), at the moment
    // its twentieth action is done.
    if (!saved && original.table->HandsPlayed() == 1 && original.table->HandRunning() &&
        original.table->CurrentHand()->ActionsDone() == 20)
      saved = t;
  });
  // Each step is one bot delay, so bots act step by step; 10,000 steps bound the wait.
  for (int i = 0; i < 10'000 && !saved; ++i) original.Advance(config.botDelayMs);
  ASSERT_TRUE(saved);
  SavedTable copy;
  std::string error;
  // Going through the text form makes the resumed table start from what a saved file would give,
  // not from the in-memory copy.
  ASSERT_TRUE(ParseSavedTable(FormatSavedTable(*saved), &copy, &error)) << error;

  TableConfig other = config;
  other.seed = 99;  // the saved generator wins over the seed
  TableRig resumed(other);
  std::vector<std::string> resumedHands;
  resumed.table->SetHandObserver([&](const HandRecord& r) {
    std::string s;
    for (const Action& a : r.actions) s += std::to_string(CardId(a.card)) + ",";
    for (int seat = 0; seat < 4; ++seat) s += std::to_string(r.coinsAfter[seat]) + ";";
    resumedHands.push_back(s);
  });
  ASSERT_TRUE(resumed.table->Resume(copy, &error)) << error;
  EXPECT_EQ(resumed.table->Token(), original.table->Token());
  EXPECT_EQ(resumed.table->GameId(), original.table->GameId());
  EXPECT_EQ(resumed.table->CurrentHand()->ActionsDone(), 20);
  // Both tables run until three hands are finished: the original reports all three, the resumed
  // one only the rest of the second hand and the third.
  for (int i = 0; i < 10'000 && original.table->HandsPlayed() < 3; ++i)
    original.Advance(config.botDelayMs);
  for (int i = 0; i < 10'000 && resumed.table->HandsPlayed() < 3; ++i)
    resumed.Advance(config.botDelayMs);
  ASSERT_EQ(originalHands.size(), 3u);
  ASSERT_EQ(resumedHands.size(), 2u);
  EXPECT_EQ(resumedHands[0], originalHands[1]);  // the cut hand, finished
  EXPECT_EQ(resumedHands[1], originalHands[2]);  // the next deal comes from the same generator
}

TEST(SavedTableTest, AResumedHandHoldsPeoplesSeatsForTheirReconnect) {
  // Three bots, so alice is the only person and sits on seat 0.
  TableConfig config = test::QuickConfig(3);
  TableRig first(config);
  const std::optional<SavedTable> saved = AliceMidHand(first);
  ASSERT_TRUE(saved->hand);
  // The snapshot's action count; the missed actions below are counted from it.
  const int done = static_cast<int>(saved->hand->actions.size());

  TableRig second(config);
  std::string error;
  ASSERT_TRUE(second.table->Resume(*saved, &error)) << error;
  ASSERT_EQ(second.table->CurrentHand()->ActionsDone(), done);
  // On the resumed table alice has no connection, and her seat's profile shows one disconnect.
  EXPECT_EQ(second.table->SeatProfile(0)->disconnects, 1);
  second.Advance(30'000);  // the hand goes on while alice is away, her turns timed out

  int wrong = second.Connect();
  // A game id one off from the saved hand is refused: the only answer is command 29, and the
  // connection is closed.
  second.Send(wrong, ReconnectMsg("alice", "t", saved->token, saved->hand->gameId + 1));
  ASSERT_EQ(test::Commands(second.out.Take(wrong)), std::vector<int>{29});
  EXPECT_TRUE(second.out.closed.count(wrong));

  int back = second.Connect();
  second.Send(back, ReconnectMsg("alice", "t", saved->token, saved->hand->gameId));
  auto sent = second.out.Take(back);
  ASSERT_FALSE(sent.empty());
  // Byte 3 is the command and byte 15 the outcome: 1 here, 0 below when the seat is no longer
  // held.
  EXPECT_EQ(sent[0][3], 29);
  EXPECT_EQ(sent[0][15], 1);
  // What alice missed since the restart: every action after the saved ones, once each.
  const int missed = second.table->CurrentHand()->ActionsDone() - done;
  EXPECT_EQ(static_cast<int>(test::OfCommand(sent, core::CmdTurn).size()), missed);
  EXPECT_FALSE(second.out.closed.count(back));

  // Between hands nobody comes back: people's seats are free after a restart.
  SavedTable between = *saved;
  // A snapshot without a hand stands for a table between hands; resuming it seats nobody on seat
  // 0.
  between.hand.reset();
  TableRig third(config);
  ASSERT_TRUE(third.table->Resume(between, &error)) << error;
  EXPECT_EQ(third.table->SeatProfile(0), nullptr);
  int again = third.Connect();
  third.Send(again, ReconnectMsg("alice", "t", saved->token, saved->hand->gameId));
  EXPECT_EQ(third.out.Take(again)[0][15], 0);
}

TEST(SavedTableTest, ATableItCouldNotHaveWrittenIsRefused) {
  TableConfig config = test::QuickConfig(3);
  TableRig first(config);
  const std::optional<SavedTable> saved = AliceMidHand(first);
  ASSERT_TRUE(saved->hand);

  // Copies the good snapshot and applies one change, so each case differs from a resumable table
  // in a single way.
  auto edited = [&](auto change) {
    SavedTable t = *saved;
    change(t);
    return t;
  };
  // QuickConfig(3) makes seats 1 to 3 bots, so clearing bots[3] leaves a bot seat with no profile
  // and emptying seat 1 leaves a hand with an empty seat; swapping the first two actions is
  // reported at action 1.
  const struct {
    SavedTable table;
    std::string error;
  } cases[] = {
      {edited([](SavedTable& t) { t.seats[0].account = "mallory"; }), "unknown account"},
      {edited([](SavedTable& t) { t.bots[3].reset(); }), "bot without a profile"},
      {edited([](SavedTable& t) { t.seats[1].kind = SeatKind::Empty; }), "empty seat"},
      {edited([](SavedTable& t) {
         // Alice already sits on seat 0, so putting her on seat 1 as well is refused as two seats.
         t.seats[1] = SavedSeat{SeatKind::Person, "alice"};
       }),
       "two seats"},
      {edited([](SavedTable& t) { t.hand->dealt[0][0] = t.hand->dealt[1][0]; }), "one deck"},
      {edited([](SavedTable& t) {
         // Moves one card from seat 1 to seat 0, leaving 14 and 12 cards while the deck is still
         // whole.
         t.hand->dealt[0].push_back(t.hand->dealt[1].back());
         t.hand->dealt[1].pop_back();
       }),
       "13 cards"},
      {edited([](SavedTable& t) { t.hand->opener = (t.hand->opener + 1) % 4; }), "opener"},
      {edited([](SavedTable& t) { std::swap(t.hand->actions[0], t.hand->actions[1]); }),
       "action 1"},
      {edited([](SavedTable& t) { t.generator = "x"; }), "generator"},
  };
  for (const auto& c : cases) {
    // A fresh table per case, so one refused Resume cannot affect the next.
    TableRig rig(config);
    const uint16_t token = rig.table->Token();
    std::string error;
    EXPECT_FALSE(rig.table->Resume(c.table, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(rig.table->Token(), token);  // nothing taken over
    // A refused Resume also leaves no hand running.
    EXPECT_FALSE(rig.table->HandRunning());
  }
}

}  // namespace
}  // namespace tobrin::server
