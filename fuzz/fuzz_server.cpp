// Arbitrary byte streams from several clients into the table's logic, with time moving in
// between: the server must neither crash nor hang, and everything it sends is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "tools/server/SavedTable.h"
#include "tools/server/Table.h"

namespace {

using namespace tobrin::server;

struct Sink : TableOutput {
  std::set<int> closed;
  void Send(int conn, const GameMessage& m) override {
    // Nothing goes to a connection after the table let go of it.
    if (closed.count(conn) || m[3] == 0) std::abort();
  }
  void Close(int conn) override { closed.insert(conn); }
};

}  // namespace

// An input that starts with the state file's header holds a saved table up to its first 0 byte:
// the table resumes from it when it reads and checks out, and the steps after it run on it.
// The rest of the input is a list of steps. Step byte s: s % 4 = 0 opens a connection; 1 sends the
// next (s / 4 + 1) * 8 bytes (at most what is left) on connection n (the byte after s); 2 closes
// connection n; 3 moves the clock by (s / 4) * 500 ms and runs what is due.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sink sink;
  int64_t now = 1'000'000;
  TableConfig config;
  config.bots = 3;
  config.seed = 7;
  config.botDelayMs = 100;
  config.botReadyDelayMs = 100;
  config.turnSeconds = 3;
  config.turnGraceMs = 100;
  config.reconnectGraceMs = 2000;
  config.idleTimeoutMs = 30'000;
  Table table(
      config, [&] { return now; }, sink);
  int conns = 0;
  size_t i = 0;
  static const char kHeader[] = "tobrin-server-state";
  if (size >= sizeof kHeader - 1 && std::memcmp(data, kHeader, sizeof kHeader - 1) == 0) {
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t length = end ? static_cast<size_t>(end - data) : size;
    SavedTable saved;
    std::string error;
    if (ParseSavedTable(std::string(reinterpret_cast<const char*>(data), length), &saved, &error)) {
      // A refused saved table leaves the fresh one as it was.
      if (!table.Resume(saved, &error) && (table.HandRunning() || table.HandsPlayed() != 0))
        std::abort();
    }
    i = end ? length + 1 : size;
  }
  while (i < size) {
    uint8_t step = data[i++];
    switch (step % 4) {
      case 0:
        if (conns < 16) table.OnConnect(++conns);
        break;
      case 1: {
        if (conns == 0 || i >= size) break;
        int conn = 1 + data[i++] % conns;
        size_t n = std::min(static_cast<size_t>(step / 4 + 1) * 8, size - i);
        table.OnData(conn, data + i, n);
        i += n;
        break;
      }
      case 2:
        if (conns == 0 || i >= size) break;
        table.OnDisconnect(1 + data[i++] % conns);
        break;
      default:
        now += (step / 4) * 500;
        table.OnTimer();
        // Whatever was due has run: nothing is left overdue (no stuck state).
        if (auto next = table.NextDeadline(); next && *next <= now) std::abort();
        break;
    }
  }
  return 0;
}
