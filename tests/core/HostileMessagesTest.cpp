// Malformed and hostile server messages: every command number with its fields empty, at their
// extremes and random, to a logged-in client. None may crash, hang or escape the dispatcher's
// error path. A client whose process ended, that closed its connection (a coin shortage) or that
// waits for the sheet of a hand's results (nothing here builds it) is replaced, so that every
// message meets a client at the table.
#include <gtest/gtest.h>

#include <random>

#include "core/Client.h"
#include "core/Total.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

struct Table {
  std::unique_ptr<ClientHarness> h;
  int replaced = 0;

  bool AtTable() const {
    return h && !h->app.Ended() &&
           h->client->MainForm().Winsock1.State() == net::TcpSocket::kConnected &&
           !h->client->session.g_bRoundOver;
  }
  ClientHarness& Get() {
    if (AtTable()) return *h;
    if (h) ++replaced;
    h = std::make_unique<ClientHarness>();
    h->Start(PlayerLine(h->server.Port()).Text());
    EXPECT_TRUE(h->AcceptLogin());
    h->Ticks(2);
    return *h;
  }
};

bool UntrappedError(const ClientHarness& h) {
  for (const auto& box : h.boxes.shown) {
    if (box.text.startsWith(QStringLiteral("运行时错误"))) return true;
  }
  return false;
}

TEST(HostileMessagesTest, EveryCommandEmptyAtItsExtremesAndRandom) {
  Table table;
  std::mt19937 rng(20261215);
  for (int command = 0; command < 256; ++command) {
    for (int variant = 0; variant < 3; ++variant) {
      GameMessage m{};
      if (variant == 1) m.fill(0xFF);
      if (variant == 2) {
        for (uint8_t& b : m) b = static_cast<uint8_t>(rng());
      }
      m[kCommandByte] = static_cast<uint8_t>(command);
      ClientHarness& h = table.Get();
      // Through the socket and the tick, as the server would send it.
      h.server.Send(m);
      h.Settle();
      h.Ticks(3);
      ASSERT_FALSE(UntrappedError(h)) << "command " << command << " variant " << variant;
    }
  }
  // Some messages end the process or the table (a refused login or reconnect, a coin
  // shortage...), not many.
  EXPECT_LT(table.replaced, 40);
  // The last client still works: its messages are dispatched.
  ClientHarness& h = table.Get();
  h.server.Send(WithToken(LoginResult(1), 0x3C, 0));
  h.Settle();
  h.Ticks(2);
  EXPECT_EQ(h.client->total.g_bytTableToken[0], 0x3C);
}

}  // namespace
}  // namespace tobrin::core
