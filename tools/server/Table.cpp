/*
 * Runs one four-seat table as a state machine with three entry points. OnData cuts connection
 * bytes into fixed-size messages and dispatches them by command, OnDisconnect reports lost
 * connections, and OnTimer runs due deadlines one at a time. Connections live in conns_ and are
 * bound to seats on login or reconnect. A seat lost during a hand is held with a backlog of missed
 * messages until it reconnects or its grace time ends, after which the server plays it. Logins,
 * deals, actions and finished hands go to the state sink through Save before clients hear of them,
 * and Resume rebuilds a hand by replaying its saved actions through the same rules.
 */
#include "tools/server/Table.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "tools/server/Bot.h"

namespace tobrin::server {

namespace {

// Most messages kept for one held seat; anything beyond this is dropped rather than queued.
constexpr size_t kBacklogLimit = 512;
// Caps how many due events a single OnTimer call runs.
constexpr int kMaxDuePerTimer = 4096;
// Sent as system chat to a seat whenever its play is refused.
constexpr const char* kRefusedPlayText = "服务器：出牌不符合规则！";

const char* const kBotNames[4] = {"机器人一", "机器人二", "机器人三", "机器人四"};
const char* const kBotFigures[4] = {"m3", "w5", "m7", "w2"};

std::string FigureFor(const std::string& account) {
  // A stable avatar per account.
  uint32_t h = 2166136261u;
  // Hashes the account's bytes, so the same account always gets the same figure.
  for (unsigned char c : account) h = (h ^ c) * 16777619u;
  // n is 0..19: below 10 gives "m", otherwise "w", and the digit is n % 10 + 1. For example, n =
  // 13 gives "w4".
  int n = static_cast<int>(h % 20);
  return (n < 10 ? "m" : "w") + std::to_string(n % 10 + 1);
}

Profile BotProfile(int seat, uint64_t coins) {
  Profile p;
  p.account = "bot" + std::to_string(seat + 1);
  p.nickname = kBotNames[seat];
  p.figure = kBotFigures[seat];
  // As for people, the figure's first letter decides the sex field.
  p.sex = p.figure[0] == 'm' ? 1 : 0;
  p.location = "电脑";
  p.title = "机器人";
  p.coins = coins;
  return p;
}

}  // namespace

// Backslash is escaped along with non-printable bytes, so every \xNN in the output stands for
// exactly one byte. For example, "a\b" becomes "a\x5Cb".
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

Table::Table(TableConfig config, Clock clock, TableOutput& out)
    : config_(std::move(config)), clock_(std::move(clock)), out_(out), rng_(config_.seed) {
  // Bots fill the highest seats. For example, bots = 3 takes seats 1 to 3 and leaves seat 0 for a
  // person.
  config_.bots = std::clamp(config_.bots, 0, 4);
  // The token comes from the generator's first draw; Resume later overwrites it with the saved
  // one.
  token_ = static_cast<uint16_t>(rng_());
  for (int s = 4 - config_.bots; s < 4; ++s) {
    botProfiles_[s] = BotProfile(s, config_.startCoins);
    seats_[s].kind = SeatKind::Bot;
    seats_[s].account = botProfiles_[s].account;
    seats_[s].ready = true;
  }
  if (config_.bots == 4) botsReadyAt_ = Now();  // a table of bots starts by itself
}

const Profile* Table::SeatProfile(int seat) const {
  const Seat& s = seats_[seat];
  if (s.kind == SeatKind::Bot) return &botProfiles_[seat];
  if (s.kind == SeatKind::Person) return &accounts_.at(s.account);
  return nullptr;
}

Profile& Table::ProfileOf(int seat) {
  if (seats_[seat].kind == SeatKind::Bot) return botProfiles_[seat];
  return accounts_.at(seats_[seat].account);
}

bool Table::Automatic(int seat) const {
  return seats_[seat].kind == SeatKind::Bot || seats_[seat].departed;
}

bool Table::HasBots() const {
  return std::any_of(seats_.begin(), seats_.end(),
                     [](const Seat& st) { return st.kind == SeatKind::Bot; });
}

// ---- connections ------------------------------------------------------------------------

void Table::OnConnect(int conn) {
  if (shutDown_) {
    out_.Close(conn);
    return;
  }
  // lastHeard starts at connect time, so a connection that never sends anything still meets the
  // idle timeout.
  conns_[conn] = Conn{{}, -1, Now()};
}

void Table::OnData(int conn, const uint8_t* data, size_t size) {
  auto it = conns_.find(conn);
  if (it == conns_.end()) return;
  // Bytes are appended, and only whole messages are cut off the front. For example, two and a half
  // messages' worth are handled as two, and the half waits for more data.
  it->second.pending.insert(it->second.pending.end(), data, data + size);
  size_t used = 0;
  while (true) {
    // The map entry and the pending reference are looked up again on every pass because Handle may
    // erase this connection.
    it = conns_.find(conn);
    if (it == conns_.end()) return;  // dropped while handling
    std::vector<uint8_t>& pending = it->second.pending;
    if (pending.size() - used < static_cast<size_t>(core::kMessageSize)) {
      // The consumed prefix is erased once, after the loop, rather than after each message.
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
      return;
    }
    GameMessage m;
    std::copy_n(pending.begin() + static_cast<std::ptrdiff_t>(used), core::kMessageSize, m.begin());
    used += core::kMessageSize;
    Handle(conn, m);
  }
}

void Table::OnDisconnect(int conn) {
  auto it = conns_.find(conn);
  if (it == conns_.end()) return;
  int seat = it->second.seat;
  conns_.erase(it);
  if (seat >= 0) SeatLost(seat);
}

void Table::DropConn(int conn) {
  auto it = conns_.find(conn);
  if (it == conns_.end()) return;
  int seat = it->second.seat;
  conns_.erase(it);
  // The seat is unbound only if it still points at this connection.
  if (seat >= 0 && seats_[seat].conn == conn) seats_[seat].conn = -1;
  out_.Close(conn);
}

void Table::Refuse(int conn, const GameMessage& answer, const std::string& why) {
  Log("refused connection " + std::to_string(conn) + ": " + why);
  SendConn(conn, answer);
  DropConn(conn);
}

// ---- messages from clients --------------------------------------------------------------

void Table::Handle(int conn, const GameMessage& m) {
  Conn& c = conns_.at(conn);
  c.lastHeard = Now();
  uint8_t command = m[core::kCommandByte];
  // A connection without a seat may only log in or reconnect.
  if (c.seat < 0) {
    if (command == core::CmdLogin) Login(conn, m);
    if (command == core::CmdReconnect) Reconnect(conn, m);
    return;  // nothing else counts before a login
  }
  int seat = c.seat;
  switch (command) {
    case core::CmdPlay:
      Play(seat, m);
      break;
    case core::CmdReady:
      // Byte 15 set to 1 readies the seat and 0 leaves it; any other value is ignored.
      if (m[15] == 1) Ready(seat);
      if (m[15] == 0) Leave(seat);
      break;
    case core::CmdChat:
      Chat(seat, m);
      break;
    default:
      // Keep-alives only keep the connection; item traffic has no service here.
      break;
  }
}

void Table::Login(int conn, const GameMessage& m) {
  Credentials cr = ReadCredentials(m);
  const std::string who = "'" + Printable(cr.account) + "'";
  // The ticket is checked before any seat is looked at, so a bad ticket never reveals seating.
  if (!config_.tickets.Accepts(cr.account, cr.ticket)) {
    Refuse(conn, BuildLoginResult(kLoginRefused, config_.login), "bad ticket for " + who);
    return;
  }
  int seat = -1;
  for (int s = 0; s < 4; ++s) {
    if (seats_[s].kind == SeatKind::Person && seats_[s].account == cr.account) seat = s;
  }
  if (seat >= 0) {
    Seat& old = seats_[seat];
    // The same account cannot log in twice, and cannot replace a live or held seat while a hand
    // runs.
    if (old.conn >= 0 || HandRunning()) {
      Refuse(conn, BuildLoginResult(kLoginGameFailed, config_.login), who + " is already seated");
      return;
    }
    old = Seat{};  // a held seat between hands: a fresh login takes it over
  } else {
    for (int s = 0; s < 4 && seat < 0; ++s)
      if (seats_[s].kind == SeatKind::Empty) seat = s;
    if (seat < 0) {
      Refuse(conn, BuildLoginResult(kLoginGameFailed, config_.login), "table full for " + who);
      return;
    }
  }
  // try_emplace keeps an existing profile, so a returning account keeps its coins and counts.
  auto [it, created] = accounts_.try_emplace(cr.account);
  Profile& p = it->second;
  if (created) {
    p.account = cr.account;
    p.nickname = cr.account;
    p.figure = FigureFor(cr.account);
    p.sex = p.figure[0] == 'm' ? 1 : 0;
    p.location = "本机";
    p.title = "玩家";
    p.coins = config_.startCoins;
  }
  ++p.logins;
  Seat& st = seats_[seat];
  st = Seat{};
  st.kind = SeatKind::Person;
  st.account = cr.account;
  st.conn = conn;
  conns_.at(conn).seat = seat;
  Log(who + " logged in on seat " + std::to_string(seat));
  // The state is saved before the login is answered.
  Save();

  const bool noItems = !config_.items;
  SendConn(conn, BuildLoginResult(kLoginAccepted, config_.login));
  // The second argument is the receiver's own seat. The newcomer hears about itself, about every
  // occupied seat with its ready flag, and each other person hears about the newcomer.
  SendConn(conn, BuildUserInfo(SeatView{&p, seat, false}, seat, config_.wealth, noItems));
  for (int s = 0; s < 4; ++s) {
    if (s == seat || seats_[s].kind == SeatKind::Empty) continue;
    SendConn(conn, BuildUserInfo(SeatView{SeatProfile(s), s, seats_[s].ready}, seat, config_.wealth,
                                 noItems));
    if (seats_[s].kind == SeatKind::Person)
      SendSeat(s, BuildUserInfo(SeatView{&p, seat, false}, s, config_.wealth, noItems));
  }
  SendConn(conn, BuildTableState(config_.seatChange, config_.seatChangeNow, config_.wealth));
  for (int s = 0; s < 4; ++s) {
    // The newcomer also learns which seats are already ready, such as ready bots.
    if (seats_[s].kind != SeatKind::Empty && seats_[s].ready)
      SendConn(conn, BuildPlayerReady(s, SeatProfile(s)->account));
  }
}

void Table::Reconnect(int conn, const GameMessage& m) {
  ReconnectRequest r = ReadReconnect(m);
  const std::string who = "'" + Printable(r.credentials.account) + "'";
  int seat = -1;
  for (int s = 0; s < 4; ++s) {
    const Seat& st = seats_[s];
    if (st.kind == SeatKind::Person && st.held && st.account == r.credentials.account) seat = s;
  }
  std::string why;
  // The checks run in order (held seat, ticket, table token, game id, grace time), and the first
  // failure is the reason logged.
  if (seat < 0) {
    why = "no held seat for " + who;
  } else if (!config_.tickets.Accepts(r.credentials.account, r.credentials.ticket)) {
    why = "bad ticket for " + who;
  } else if (r.token != token_) {
    why = "wrong table token from " + who;
  } else if (r.gameId != seats_[seat].holdGameId) {
    why = "wrong game id from " + who;
  } else if (Now() >= seats_[seat].holdUntil) {
    why = "grace time over for " + who;
  }
  if (!why.empty()) {
    Refuse(conn, BuildReconnectResult(false), why);
    return;
  }
  Seat& st = seats_[seat];
  st.held = false;
  st.conn = conn;
  conns_.at(conn).seat = seat;
  Log(who + " reconnected to seat " + std::to_string(seat));
  SendConn(conn, BuildReconnectResult(true));
  std::vector<GameMessage> missed;
  // The swap empties the seat's backlog before its messages are sent.
  missed.swap(st.backlog);
  for (const GameMessage& msg : missed) out_.Send(conn, msg);  // stamped when queued
  if (hand_ && hand_->ToAct() == seat) ScheduleTurn();         // its clock runs again from here
}

void Table::Ready(int seat) {
  Seat& st = seats_[seat];
  // Readiness counts only between hands, and only once.
  if (HandRunning() || st.ready) return;
  Profile& p = ProfileOf(seat);
  // A seat with fewer coins than the stake cannot be ready; every seat is told which seat fell
  // short.
  if (p.coins < config_.stake) {
    Log("'" + Printable(p.account) + "' lacks coins");
    Broadcast(BuildCoinShortage(SeatBit(seat), 0));
    return;
  }
  st.ready = true;
  Broadcast(BuildPlayerReady(seat, p.account));
  TryStartHand();
}

void Table::Leave(int seat) {
  Seat& st = seats_[seat];
  Log("'" + Printable(st.account) + "' left seat " + std::to_string(seat));
  DropConn(st.conn);
  st.conn = -1;
  // During a hand a leaving seat is played by the server. If it is the seat to act, the turn is
  // rescheduled so the short bot delay replaces the person's deadline.
  if (HandRunning()) {
    st.departed = true;
    Save();
    if (hand_->ToAct() == seat) ScheduleTurn();
  } else {
    FreeSeat(seat);
  }
}

void Table::Chat(int seat, const GameMessage& m) {
  if (core::HasPluginMarker(m)) return;  // item traffic: no item service here
  // Byte 11 names a single seat by its bit; 0 sends to everyone. A zero byte 16 drops the message.
  uint8_t target = m[11];
  if (m[16] == 0) return;
  int targetSeat = -1;
  if (target != 0) {
    targetSeat = SeatOfBit(target);
    if (targetSeat < 0 || seats_[targetSeat].kind == SeatKind::Empty) return;
  }
  GameMessage relay = BuildChatRelay(m, seat);
  Log("seat " + std::to_string(seat) + " says '" + Printable(ChatText(m)) + "'");
  if (targetSeat < 0) {
    // Chat passes keepWhileHeld false, so held seats never get chat in their backlog.
    Broadcast(relay, -1, false);
    return;
  }
  SendSeat(targetSeat, relay, false);
  // The sender gets its own copy unless it was already the target.
  if (targetSeat != seat) SendSeat(seat, relay, false);
}

void Table::Play(int seat, const GameMessage& m) {
  // With no hand running every play is refused as HandOver.
  Refusal r = Refusal::HandOver;
  // Byte 8 set to 2 is a cover and 1 is a play; any other value is refused below.
  ActionKind kind = m[8] == 2 ? ActionKind::Cover : ActionKind::Play;
  Card card;
  if (hand_) {
    if (m[8] != 1 && m[8] != 2) {
      // A seat that is not to act is told NotYourTurn, whatever else is wrong with its message.
      r = hand_->ToAct() == seat ? Refusal::NotPlayable : Refusal::NotYourTurn;
    } else if (!CardFromId(m[10], &card)) {
      r = hand_->ToAct() == seat ? Refusal::NotInHand : Refusal::NotYourTurn;
    } else {
      r = hand_->Check(seat, kind, card);
    }
  }
  if (r != Refusal::None) {
    ++refusedPlays_;
    Log("refused play from seat " + std::to_string(seat) + ": " + RefusalText(r));
    SendSeat(seat, BuildSystemChat(kRefusedPlayText), false);
    return;
  }
  DoAction(seat, kind, card);
}

// ---- seats ------------------------------------------------------------------------------

void Table::SeatLost(int seat) {
  Seat& st = seats_[seat];
  st.conn = -1;
  // Only a person's seat during a hand is held. A departed seat stays with the server, and between
  // hands the seat is simply freed.
  if (HandRunning() && !st.departed) {
    st.held = true;
    st.holdUntil = Now() + config_.reconnectGraceMs;
    st.holdGameId = gameId_;
    ++ProfileOf(seat).disconnects;
    Log("seat " + std::to_string(seat) + " lost its connection; held for reconnection");
  } else if (!HandRunning()) {
    FreeSeat(seat);
  }
}

void Table::FreeSeat(int seat) {
  // The account is copied first because the reset clears it before the broadcast needs it.
  std::string account = seats_[seat].account;
  seats_[seat] = Seat{};
  Broadcast(BuildPlayerLeft(seat, account));
  Log("seat " + std::to_string(seat) + " is free");
}

void Table::Expire(int seat) {
  Seat& st = seats_[seat];
  st.held = false;
  st.backlog.clear();
  Log("seat " + std::to_string(seat) + ": reconnection grace time over");
  if (HandRunning()) {
    st.departed = true;
    Save();
    if (hand_->ToAct() == seat) ScheduleTurn();
  } else {
    FreeSeat(seat);
  }
}

// ---- hands ------------------------------------------------------------------------------

void Table::TryStartHand() {
  if (HandRunning() || shutDown_) return;
  for (const Seat& st : seats_)
    if (st.kind == SeatKind::Empty || !st.ready || st.held) return;
  StartHand();
}

void Table::StartHand() {
  // rng_() % 0x7FFFFFFE is 0..0x7FFFFFFD, so the id is 1..0x7FFFFFFE and never 0.
  gameId_ = static_cast<uint32_t>(1 + rng_() % 0x7FFFFFFEu);
  std::vector<Card> deck = FullDeck();
  // Shuffles by swapping each position, from the last down, with a random position at or before
  // it.
  for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[rng_() % (i + 1)]);
  std::array<std::vector<Card>, 4> dealt;
  // Seat s gets deck positions 13s to 13s+12. For example, seat 2 gets positions 26 to 38.
  for (int s = 0; s < 4; ++s) dealt[s].assign(deck.begin() + 13 * s, deck.begin() + 13 * (s + 1));
  // Passes the hand count modulo 4, which Resume repeats when it checks a saved opener.
  int opener = Hand::FindOpener(dealt, config_.anySeven, handsPlayed_ % 4);
  hand_.emplace(dealt, opener, config_.anySeven);

  record_ = HandRecord{};
  record_.number = handsPlayed_ + 1;
  record_.gameId = gameId_;
  record_.opener = opener;
  record_.anySeven = config_.anySeven;
  record_.dealt = dealt;
  for (int s = 0; s < 4; ++s) {
    record_.coinsBefore[s] = ProfileOf(s).coins;
    seats_[s].ready = false;
  }
  // The deal is saved before any seat sees its cards; bots are sent nothing.
  Save();
  for (int s = 0; s < 4; ++s) {
    if (seats_[s].kind == SeatKind::Person)
      SendSeat(s, BuildDeal(s, dealt[s], config_.note, gameId_));
  }
  Broadcast(BuildTurn(config_.anySeven ? kTurnOpenAny : kTurnOpenSpade, opener, -1, Card{},
                      config_.turnSeconds));
  ScheduleTurn();
}

void Table::ScheduleTurn() {
  int seat = hand_->ToAct();
  // A person gets turnSeconds * 1000 + turnGraceMs. For example, 15 * 1000 + 5000 = 20000 ms. Bots
  // and departed seats get botDelayMs.
  int64_t wait =
      Automatic(seat) ? config_.botDelayMs : config_.turnSeconds * 1000LL + config_.turnGraceMs;
  turnDeadline_ = Now() + wait;
}

void Table::DoAction(int seat, ActionKind kind, Card card) {
  if (hand_->Apply(seat, kind, card) != Refusal::None) {
    Log("internal: a server move was refused");  // not reached: every move is checked first
    return;
  }
  // The action is recorded and saved before the turn is broadcast, so a snapshot can hold a
  // finished hand that has not yet been scored.
  record_.actions.push_back(Action{seat, kind, card});
  Save();
  if (!hand_->Over()) {
    Broadcast(BuildTurn(kind == ActionKind::Play ? kTurnPlay : kTurnCover, hand_->ToAct(), seat,
                        card, config_.turnSeconds));
    ScheduleTurn();
    return;
  }
  // The last action: a play is announced with no turn to follow; a last cover is not announced
  // at all, since a cover always names a next seat (the results follow at once).
  if (kind == ActionKind::Play)
    Broadcast(BuildTurn(kTurnLastPlay, seat, seat, card, config_.turnSeconds));
  FinishHand();
}

void Table::FinishHand() {
  turnDeadline_.reset();
  ScoreInput in;
  for (int s = 0; s < 4; ++s) {
    in.covered[s] = hand_->Covered(s);
    in.coins[s] = ProfileOf(s).coins;
  }
  in.opener = hand_->Opener();
  in.stake = config_.stake;
  in.wealth = config_.wealth;
  std::array<SeatScore, 4> scores = ScoreHand(in);
  int winner = 0;
  for (int s = 0; s < 4; ++s) {
    Profile& p = ProfileOf(s);
    // Every seat gets 1 point per hand, and the winner gets 2 more.
    p.points += 1;
    if (scores[s].place == 1) {
      winner = s;
      p.coins += scores[s].final;
      p.points += 2;
      ++p.wins;
    } else {
      p.coins -= scores[s].final;  // never more than the purse
      ++p.losses;
    }
  }
  const Profile& w = ProfileOf(winner);
  // Uses the winner's counts after this hand. For example, 3 wins and 1 loss give 300 / 4 = 75.
  // The max keeps the divisor at least 1.
  uint8_t percent = static_cast<uint8_t>(w.wins * 100LL / std::max(1, w.wins + w.losses));
  std::array<ResultView, 4> views;
  for (int s = 0; s < 4; ++s) {
    views[s] = ResultView{s,
                          config_.stake,
                          in.covered[s],
                          LevelOf(ProfileOf(s)),
                          scores[s],
                          scores[s].place == 1 ? percent : uint8_t{0}};
  }
  record_.scores = scores;
  // coinsAfter is read before bots are refilled, so the record shows a bot's real loss.
  for (int s = 0; s < 4; ++s) record_.coinsAfter[s] = ProfileOf(s).coins;
  ++handsPlayed_;
  hand_.reset();
  for (int s = 0; s < 4; ++s) {
    if (seats_[s].kind == SeatKind::Bot && botProfiles_[s].coins < config_.stake)
      botProfiles_[s].coins = config_.startCoins;  // bots never run dry
  }
  Save();

  for (const ResultView& view : views) Broadcast(BuildResult(view));
  Broadcast(BuildTableState(config_.seatChange, config_.seatChangeNow, config_.wealth));
  Log("hand " + std::to_string(record_.number) + " over: seat " + std::to_string(winner) +
      " wins " + std::to_string(scores[winner].final) + " coins");
  // Seats that left during the hand are freed only after the results are out.
  for (int s = 0; s < 4; ++s)
    if (seats_[s].departed) FreeSeat(s);
  if (HasBots()) botsReadyAt_ = Now() + config_.botReadyDelayMs;
  if (observer_) observer_(record_);
}

// ---- time -------------------------------------------------------------------------------

std::optional<int64_t> Table::NextDeadline() const {
  std::optional<int64_t> best;
  auto consider = [&](int64_t t) {
    if (!best || t < *best) best = t;
  };
  // After Shutdown nothing is due.
  if (shutDown_) return best;
  if (turnDeadline_) consider(*turnDeadline_);
  if (botsReadyAt_) consider(*botsReadyAt_);
  for (const Seat& st : seats_)
    if (st.held) consider(st.holdUntil);
  if (config_.idleTimeoutMs > 0)
    for (const auto& [id, c] : conns_) consider(c.lastHeard + config_.idleTimeoutMs);
  return best;
}

// Runs at most one due event and returns true if it did. The order is idle drop, hold expiry, turn
// timeout, then bots ready. It returns at once because each event can erase connections or change
// seats under the loops.
bool Table::RunDueOnce() {
  const int64_t now = Now();
  if (config_.idleTimeoutMs > 0) {
    for (const auto& [id, c] : conns_) {
      // For example, with a timeout of 180000, lastHeard 1000 and now 181000, the gap equals the
      // limit and the connection is dropped.
      if (now - c.lastHeard < config_.idleTimeoutMs) continue;
      int conn = id;
      int seat = c.seat;
      Log("connection " + std::to_string(conn) + " silent too long");
      DropConn(conn);
      if (seat >= 0) SeatLost(seat);
      return true;
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (seats_[s].held && now >= seats_[s].holdUntil) {
      Expire(s);
      return true;
    }
  }
  if (hand_ && turnDeadline_ && now >= *turnDeadline_) {
    int seat = hand_->ToAct();
    // A bot or departed seat is played by the bot logic; a person who let the time run out gets
    // the time-out choice.
    Choice c = Automatic(seat) ? BotChoice(*hand_, seat) : TimeoutChoice(*hand_, seat);
    DoAction(seat, c.kind, c.card);
    return true;
  }
  if (botsReadyAt_ && now >= *botsReadyAt_) {
    // Only bots not yet ready are marked ready, then a hand is tried.
    botsReadyAt_.reset();
    for (int s = 0; s < 4; ++s) {
      if (seats_[s].kind != SeatKind::Bot || seats_[s].ready) continue;
      seats_[s].ready = true;
      Broadcast(BuildPlayerReady(s, botProfiles_[s].account));
    }
    TryStartHand();
    return true;
  }
  return false;
}

void Table::OnTimer() {
  if (shutDown_) return;
  // Due events run one after another until none is left or the cap is reached.
  for (int i = 0; i < kMaxDuePerTimer && RunDueOnce(); ++i) {
  }
}

void Table::Shutdown(const std::string& notice) {
  if (shutDown_) return;
  std::vector<int> ids;
  // The ids are collected first because DropConn erases from conns_ while it runs.
  for (const auto& [id, c] : conns_) ids.push_back(id);
  for (int id : ids) {
    if (conns_.at(id).seat >= 0) SendConn(id, BuildNotice(notice));
    DropConn(id);
  }
  // Set after the drops; from here on new connections are closed on arrival and no hand starts.
  shutDown_ = true;
  turnDeadline_.reset();
  botsReadyAt_.reset();
}

// ---- saving and resuming -----------------------------------------------------------------

void Table::Save() {
  if (stateSink_) stateSink_(Snapshot());
}

SavedTable Table::Snapshot() const {
  SavedTable t;
  t.token = token_;
  std::ostringstream generator;
  // The generator is written as text with operator<<, and Resume reads it back with operator>>.
  generator << rng_;
  t.generator = generator.str();
  t.handsPlayed = handsPlayed_;
  t.gameId = gameId_;
  for (const auto& [account, profile] : accounts_) t.accounts.push_back(profile);
  for (int s = 0; s < 4; ++s) {
    const Seat& st = seats_[s];
    if (st.kind == SeatKind::Bot) t.bots[s] = botProfiles_[s];
    t.seats[s] = SavedSeat{st.kind, st.kind == SeatKind::Person ? st.account : std::string(),
                           st.ready, st.departed};
  }
  if (hand_) {
    // Only the deal and the actions are saved; Resume rebuilds the rest of the hand by replaying
    // them.
    t.hand =
        SavedHand{record_.gameId, record_.opener, record_.anySeven, record_.dealt, record_.actions};
  }
  return t;
}

bool Table::Resume(const SavedTable& saved, std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  // Everything is built into locals and assigned to members only after every check passes, so a
  // failure leaves the table unchanged.
  if (!conns_.empty()) return fail("a table with connections cannot resume");
  std::mt19937_64 rng;
  std::istringstream generator(saved.generator);
  generator >> rng;
  if (!generator) return fail("the random generator's state is unreadable");

  std::map<std::string, Profile> accounts;
  for (const Profile& p : saved.accounts) accounts[p.account] = p;
  std::array<Profile, 4> bots;
  std::array<Seat, 4> seats;
  for (int s = 0; s < 4; ++s) {
    const SavedSeat& in = saved.seats[s];
    Seat& st = seats[s];
    st.kind = in.kind;
    st.ready = in.ready;
    if (in.kind == SeatKind::Bot) {
      if (!saved.bots[s]) return fail("seat " + std::to_string(s) + " is a bot without a profile");
      bots[s] = *saved.bots[s];
      st.account = bots[s].account;
    } else if (in.kind == SeatKind::Person) {
      if (!accounts.count(in.account))
        return fail("seat " + std::to_string(s) + " holds an unknown account");
      for (int other = 0; other < s; ++other)
        if (seats[other].kind == SeatKind::Person && seats[other].account == in.account)
          return fail("one account on two seats");
      st.account = in.account;
      // A departed flag means something only while a hand is saved.
      st.departed = in.departed && saved.hand.has_value();
    }
  }

  std::optional<Hand> hand;
  HandRecord record;
  if (saved.hand) {
    const SavedHand& h = *saved.hand;
    std::set<int> ids;
    for (int s = 0; s < 4; ++s) {
      if (seats[s].kind == SeatKind::Empty) return fail("a hand with an empty seat");
      if (h.dealt[s].size() != 13) return fail("a deal of other than 13 cards");
      for (Card c : h.dealt[s]) ids.insert(CardId(c));
    }
    // Each of the 52 cards must appear once across the four 13-card deals.
    if (ids.size() != 52) return fail("the hand's deal is not one deck");
    // Uses the same hand-count input as StartHand, so a saved opener must match the one a fresh
    // deal would pick.
    if (h.opener != Hand::FindOpener(h.dealt, h.anySeven, saved.handsPlayed % 4))
      return fail("the hand's opener is not the one the rules pick");
    hand.emplace(h.dealt, h.opener, h.anySeven);
    for (size_t i = 0; i < h.actions.size(); ++i) {
      const Action& a = h.actions[i];
      if (hand->Apply(a.seat, a.kind, a.card) != Refusal::None)
        return fail("action " + std::to_string(i + 1) + " of the hand is against the rules");
    }
    record.number = saved.handsPlayed + 1;
    record.gameId = h.gameId;
    record.opener = h.opener;
    record.anySeven = h.anySeven;
    record.dealt = h.dealt;
    record.actions = h.actions;
  }

  rng_ = rng;
  token_ = saved.token;
  handsPlayed_ = saved.handsPlayed;
  // A running hand's own id takes priority over the table's last id.
  gameId_ = saved.hand ? saved.hand->gameId : saved.gameId;
  accounts_ = std::move(accounts);
  botProfiles_ = bots;
  seats_ = std::move(seats);
  hand_ = std::move(hand);
  record_ = std::move(record);
  turnDeadline_.reset();
  botsReadyAt_.reset();
  if (!hand_) {
    for (Seat& st : seats_)
      if (st.kind == SeatKind::Person) st = Seat{};  // nobody comes back between hands
    if (HasBots()) botsReadyAt_ = Now() + config_.botReadyDelayMs;
    Log("resumed between hands after " + std::to_string(handsPlayed_) + " hands");
    return true;
  }
  for (int s = 0; s < 4; ++s) {
    // Coins change only when a hand finishes, so the current coins equal those at the deal.
    record_.coinsBefore[s] = ProfileOf(s).coins;
    Seat& st = seats_[s];
    if (st.kind != SeatKind::Person || st.departed) continue;
    // People's seats are held as if their connections had just been lost, and each counts as a
    // disconnect.
    st.held = true;
    st.holdUntil = Now() + config_.reconnectGraceMs;
    st.holdGameId = gameId_;
    ++ProfileOf(s).disconnects;
  }
  Log("resumed hand " + std::to_string(record_.number) + " after " +
      std::to_string(hand_->ActionsDone()) + " actions; people's seats held for reconnection");
  // A snapshot taken after a hand's last action but before scoring is finished here.
  if (hand_->Over()) {
    FinishHand();
  } else {
    ScheduleTurn();
  }
  return true;
}

// ---- sending ----------------------------------------------------------------------------

void Table::SendConn(int conn, GameMessage m) {
  // Stamps the table token into the by-value copy just before sending.
  core::PutU16(m, core::kTokenByte, token_);
  out_.Send(conn, m);
}

void Table::SendSeat(int seat, const GameMessage& m, bool keepWhileHeld) {
  Seat& st = seats_[seat];
  // Bots and empty seats are sent nothing.
  if (st.kind != SeatKind::Person) return;
  if (st.conn >= 0) {
    SendConn(st.conn, m);
  } else if (st.held && keepWhileHeld && st.backlog.size() < kBacklogLimit) {
    GameMessage stamped = m;
    core::PutU16(stamped, core::kTokenByte, token_);
    st.backlog.push_back(stamped);
  }
}

void Table::Broadcast(const GameMessage& m, int exceptSeat, bool keepWhileHeld) {
  // exceptSeat -1 matches no seat, so the message goes to all four.
  for (int s = 0; s < 4; ++s)
    if (s != exceptSeat) SendSeat(s, m, keepWhileHeld);
}

}  // namespace tobrin::server
