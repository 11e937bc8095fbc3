#pragma once
// One table of four seats: logins and reconnections, seats for people and bots, readiness, the
// hands with their turns and time-outs, results and coins, chat relay. No I/O: bytes come in
// through OnData, messages go out through TableOutput, time comes from the injected clock, and
// the owner calls OnTimer once the clock reaches NextDeadline().

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/server/Hand.h"
#include "tools/server/Messages.h"
#include "tools/server/Profile.h"
#include "tools/server/SavedTable.h"
#include "tools/server/Scoring.h"
#include "tools/server/Tickets.h"

namespace tobrin::server {

struct TableConfig {
  int bots = 3;  // seats 4 - bots .. 3 are bots, the others wait for people
  uint64_t seed = 1;
  TicketPolicy tickets;
  LoginOptions login;
  bool seatChange = false;     // table state byte 11
  bool seatChangeNow = false;  // table state byte 13
  uint32_t wealth = 0;         // the room's wealth multiple; 0 = none
  uint32_t stake = 10;         // coins per penalty point
  uint64_t startCoins = 20000;
  bool anySeven = false;
  uint8_t turnSeconds = 15;      // the turn message's seconds byte
  int turnGraceMs = 5000;        // added to a person's turn before the server plays for it
  int reconnectGraceMs = 70000;  // how long a lost seat is held during a hand
  int botDelayMs = 800;          // a bot's (or a left seat's) thinking time
  int botReadyDelayMs = 2000;    // bots are ready this long after a hand
  int idleTimeoutMs = 180000;    // a connection silent this long is dropped; 0 = never
  DealNote note{false, "胜率"};
  bool items = false;  // user information byte 255 = 0: the client may start its item plug-in
};

class TableOutput {
 public:
  virtual ~TableOutput() = default;
  virtual void Send(int conn, const GameMessage& message) = 0;
  // The table is done with the connection: close it once what was sent has gone out. The table
  // expects no OnDisconnect for it.
  virtual void Close(int conn) = 0;
  virtual void Log(const std::string& /*line*/) {}
};

struct HandRecord {
  int number = 0;
  uint32_t gameId = 0;
  int opener = 0;
  bool anySeven = false;
  std::array<std::vector<Card>, 4> dealt;
  std::vector<Action> actions;
  std::array<SeatScore, 4> scores;
  std::array<uint64_t, 4> coinsBefore{};
  std::array<uint64_t, 4> coinsAfter{};
};

class Table {
 public:
  using Clock = std::function<int64_t()>;

  Table(TableConfig config, Clock clock, TableOutput& out);

  void OnConnect(int conn);
  void OnData(int conn, const uint8_t* data, size_t size);
  void OnDisconnect(int conn);
  void OnTimer();
  std::optional<int64_t> NextDeadline() const;
  // Tells every connected player the notice (command 22) and closes every connection.
  void Shutdown(const std::string& notice);

  void SetHandObserver(std::function<void(const HandRecord&)> observer) {
    observer_ = std::move(observer);
  }

  // What a restarted server needs to go on; the sink gets it at every deal and action, at the
  // end of a hand and when seats change, each time before the clients hear of the change.
  SavedTable Snapshot() const;
  void SetStateSink(std::function<void(const SavedTable&)> sink) { stateSink_ = std::move(sink); }
  // Takes over a saved table before any connection: a hand in progress goes on, its people's
  // seats held for the reconnect grace time as if their connections had just been lost; between
  // hands people's seats are free. False (and nothing changed) when the saved table is not one
  // this table could have written: an unknown account on a seat, a deal that is not one deck,
  // an action against the rules.
  bool Resume(const SavedTable& saved, std::string* error);

  uint16_t Token() const { return token_; }
  int HandsPlayed() const { return handsPlayed_; }
  bool HandRunning() const { return hand_.has_value(); }
  const Hand* CurrentHand() const { return hand_ ? &*hand_ : nullptr; }
  uint32_t GameId() const { return gameId_; }
  int RefusedPlays() const { return refusedPlays_; }
  // The profile on a seat, or null for an empty seat.
  const Profile* SeatProfile(int seat) const;

 private:
  struct Seat {
    SeatKind kind = SeatKind::Empty;
    std::string account;  // people: key into accounts_
    int conn = -1;
    bool ready = false;
    bool held = false;  // connection lost during a hand; the seat waits for a reconnect
    int64_t holdUntil = 0;
    uint32_t holdGameId = 0;
    bool departed = false;             // left for good during a hand: the server plays it out
    std::vector<GameMessage> backlog;  // what a held seat missed
  };
  struct Conn {
    std::vector<uint8_t> pending;
    int seat = -1;
    int64_t lastHeard = 0;
  };

  int64_t Now() const { return clock_(); }
  Profile& ProfileOf(int seat);
  bool Automatic(int seat) const;
  bool HasBots() const;
  void Save();

  void Handle(int conn, const GameMessage& m);
  void Login(int conn, const GameMessage& m);
  void Reconnect(int conn, const GameMessage& m);
  void Ready(int seat);
  void Leave(int seat);
  void Chat(int seat, const GameMessage& m);
  void Play(int seat, const GameMessage& m);

  void Refuse(int conn, const GameMessage& answer, const std::string& why);
  void DropConn(int conn);
  void SeatLost(int seat);
  void FreeSeat(int seat);
  void Expire(int seat);

  void TryStartHand();
  void StartHand();
  void ScheduleTurn();
  void DoAction(int seat, ActionKind kind, Card card);
  void FinishHand();
  bool RunDueOnce();

  void SendConn(int conn, GameMessage m);
  void SendSeat(int seat, const GameMessage& m, bool keepWhileHeld = true);
  void Broadcast(const GameMessage& m, int exceptSeat = -1, bool keepWhileHeld = true);
  void Log(const std::string& line) { out_.Log(line); }

  TableConfig config_;
  Clock clock_;
  TableOutput& out_;
  std::mt19937_64 rng_;
  uint16_t token_ = 0;
  std::map<std::string, Profile> accounts_;
  std::array<Profile, 4> botProfiles_;
  std::array<Seat, 4> seats_;
  std::map<int, Conn> conns_;
  std::optional<Hand> hand_;
  HandRecord record_;
  uint32_t gameId_ = 0;
  int handsPlayed_ = 0;
  int refusedPlays_ = 0;
  std::optional<int64_t> turnDeadline_;
  std::optional<int64_t> botsReadyAt_;
  bool shutDown_ = false;
  std::function<void(const HandRecord&)> observer_;
  std::function<void(const SavedTable&)> stateSink_;
};

// Account ids as they may be printed: anything but printable ASCII is written as \xNN.
std::string Printable(const std::string& s);

}  // namespace tobrin::server
