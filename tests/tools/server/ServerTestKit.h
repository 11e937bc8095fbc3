/*
 * Builds what the server tests drive a Table with. Recorder serves as its TableOutput and keeps
 * each connection's messages, closes and log lines. TableRig owns a Table whose clock is a plain
 * number; Advance moves it and fires each due deadline in order. The inline builders fill zeroed
 * GameMessage buffers with the bytes clients send, and ConnectLoopback and QuickConfig set up
 * sockets and fixed-seed, short-delay configs.
 */
#pragma once
// Helpers for the server's tests: a recording output, a hand-moved clock, client messages.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/server/Messages.h"
#include "tools/server/Table.h"

namespace tobrin::server::test {

struct Recorder : TableOutput {
  std::map<int, std::vector<GameMessage>> sent;
  std::set<int> closed;
  std::vector<std::string> log;
  void Send(int conn, const GameMessage& m) override { sent[conn].push_back(m); }
  void Close(int conn) override { closed.insert(conn); }
  void Log(const std::string& line) override { log.push_back(line); }
  // Swaps the connection's list out, so each call returns only messages sent since the previous
  // call; an unseen conn yields an empty vector.
  std::vector<GameMessage> Take(int conn) {
    std::vector<GameMessage> v;
    v.swap(sent[conn]);
    return v;
  }
};

inline std::vector<int> Commands(const std::vector<GameMessage>& ms) {
  std::vector<int> out;
  for (const auto& m : ms) out.push_back(m[core::kCommandByte]);
  return out;
}

inline std::vector<GameMessage> OfCommand(const std::vector<GameMessage>& ms, int command) {
  std::vector<GameMessage> out;
  for (const auto& m : ms)
    if (m[core::kCommandByte] == command) out.push_back(m);
  return out;
}

inline void PutText(GameMessage& m, int at, const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) m[at + static_cast<int>(i)] = static_cast<uint8_t>(s[i]);
}

// The buffer starts zeroed, so bytes after each text stay 0; the account goes at byte 16, the
// ticket at byte 32.
inline GameMessage LoginMsg(const std::string& account, const std::string& ticket) {
  GameMessage m{};
  m[3] = core::CmdLogin;
  m[14] = 1;
  PutText(m, 16, account);
  PutText(m, 32, ticket);
  return m;
}

inline GameMessage ReconnectMsg(const std::string& account, const std::string& ticket,
                                uint16_t token, uint32_t gameId) {
  // Keeps the login layout and adds the token and the game id at byte 268.
  GameMessage m = LoginMsg(account, ticket);
  m[3] = core::CmdReconnect;
  core::PutU16(m, core::kTokenByte, token);
  core::PutU32(m, 268, gameId);
  return m;
}

inline GameMessage ReadyMsg(int seat, bool ready = true) {
  GameMessage m{};
  m[3] = core::CmdReady;
  m[6] = SeatBit(seat);
  m[15] = ready ? 1 : 0;
  return m;
}

inline GameMessage PlayMsg(int seat, ActionKind kind, Card card) {
  GameMessage m{};
  m[3] = core::CmdPlay;
  m[6] = SeatBit(seat);
  m[8] = static_cast<uint8_t>(kind);
  m[10] = CardId(card);
  return m;
}

inline GameMessage ChatMsg(int seat, const std::string& text, uint8_t target = 0) {
  GameMessage m{};
  m[3] = core::CmdChat;
  m[6] = SeatBit(seat);
  m[11] = target;
  PutText(m, 16, text);
  return m;
}

// Suit from the low four bits, rank from the second byte: 0x0703 gives suit 3, rank 7.
inline Card CardOfValue(uint32_t v) {
  return Card{static_cast<uint8_t>(v & 15), static_cast<uint8_t>((v >> 8) & 255)};
}

// A table on a clock the test moves, recording what it sends.
struct TableRig {
  int64_t now = 1'000'000;
  Recorder out;
  std::unique_ptr<Table> table;
  int nextConn = 1;

  explicit TableRig(TableConfig config) {
    table = std::make_unique<Table>(
        std::move(config), [this] { return now; }, out);
    // One timer pass at the starting time, before any connection exists.
    table->OnTimer();
  }
  int Connect() {
    int c = nextConn++;
    table->OnConnect(c);
    return c;
  }
  void Send(int conn, const GameMessage& m) { table->OnData(conn, m.data(), m.size()); }
  // Moves the clock by ms, handling every deadline on the way at its own time.
  void Advance(int64_t ms) {
    const int64_t target = now + ms;
    while (true) {
      auto next = table->NextDeadline();
      if (!next || *next > target) break;
      // max keeps the clock from going back when a deadline is already overdue. From 1,000,000
      // with deadlines at +300 and +600, Advance(1000) fires both and ends at 1,001,000.
      now = std::max(now, *next);
      table->OnTimer();
    }
    now = target;
  }
  // Logs a person in and returns the connection.
  int Join(const std::string& account) {
    int c = Connect();
    Send(c, LoginMsg(account, "t"));
    return c;
  }
};

// A client socket connected to 127.0.0.1:port; `prepare` may set options before the connect.
template <typename Prepare>
int ConnectLoopback(uint16_t port, Prepare prepare) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Runs before connect, since options such as SO_RCVBUF must be set before the connection is made
  // to apply to it.
  prepare(fd);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

inline TableConfig QuickConfig(int bots) {
  TableConfig c;
  c.bots = bots;
  // A fixed seed makes deals repeat between runs; 10 ms delays let bots act within a few small
  // clock steps.
  c.seed = 42;
  c.botDelayMs = 10;
  c.botReadyDelayMs = 10;
  return c;
}

}  // namespace tobrin::server::test
