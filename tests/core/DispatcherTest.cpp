// The dispatcher's entry: the table token, the chat marker, and the login result's fields.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Lobby.h"
#include "core/Total.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// Each test starts a client whose player line points at the harness server's port, accepts its
// login and runs two ticks before using c.
struct Dispatcher : ::testing::Test {
  void SetUp() override {
    c = &h.Start(PlayerLine(h.server.Port()).Text());
    ASSERT_FALSE(h.app.Ended());
    ASSERT_TRUE(h.AcceptLogin());
    h.Ticks(2);
  }
  ClientHarness h;
  Client* c = nullptr;
};

TEST_F(Dispatcher, TokenComesFromEveryCommandButTheReconnectResult) {
  for (uint8_t command : {0, 5, 16, 29, 44, 200, 255}) {
    SCOPED_TRACE(int(command));
    // The token is reset before each command, so a token left alone can be told apart from one
    // copied from bytes 260 to 261.
    c->total.g_bytTableToken = {0x11, 0x22};
    GameMessage m{};
    m[kCommandByte] = command;
    m[kSeatByte] = 0;
    m[15] = 1;  // an accepted reconnect; a table state of subtype 1
    m[260] = 0xA5;
    m[261] = 0x5A;
    HandleServerMessage(*c, m);
    if (command == CmdReconnectResult) {
      EXPECT_EQ(c->total.g_bytTableToken, (std::array<uint8_t, 2>{0x11, 0x22}));
    } else {
      EXPECT_EQ(c->total.g_bytTableToken, (std::array<uint8_t, 2>{0xA5, 0x5A}));
    }
  }
}

TEST_F(Dispatcher, ChatMarkerSendsThePluginsTrafficAwayAndShowsEveryOtherChat) {
  struct Case {
    uint32_t marker;
    bool shown;
  } cases[] = {{272, false}, {260, false}, {0, true}, {273, true}, {0x80000110u, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.marker);
    c->MainForm().Sysmsg[0].Clear();
    c->MainForm().Sysmsg[1].Clear();
    // The lobby is minimized before each message so the check after it can show that no chat
    // restored it.
    MinimizeLobby(*c);
    GameMessage m{};
    m[kCommandByte] = CmdChat;
    m[16] = 'h';
    m[17] = 'i';
    // The marker is written big-endian at kPluginMarkerByte.
    PutU32BE(m, kPluginMarkerByte, k.marker);
    HandleServerMessage(*c, m);
    EXPECT_EQ(c->MainForm().Sysmsg[0].ListCount() > 0 && c->MainForm().Sysmsg[0].List(0) == "hi",
              k.shown);
    // A marker with its top bit set is an ordinary chat, not an error.
    EXPECT_TRUE(h.LobbyMinimized());
  }
}

TEST_F(Dispatcher, LoginResultAddressAndCountdown) {
  c->hand.g_strShuffleUrl = "kept";
  // A login result with no address bytes leaves the shuffle address untouched and the browser
  // hidden, while the countdown still takes 9.
  GameMessage empty = LoginResult(1, 0, 9, {});
  HandleServerMessage(*c, empty);
  EXPECT_EQ(c->hand.g_strShuffleUrl, "kept") << "no address, no page";
  EXPECT_FALSE(c->MainForm().WebBrowser1.Visible());
  EXPECT_EQ(c->tick.g_nCountdownReset, 9);

  GameMessage full = LoginResult(1, 0, 9, {});
  // Bytes 16 to 116 are filled with letters, so the length of the address shows where the copy
  // stops.
  for (int i = 16; i <= 116; ++i) full[i] = 'a' + (i % 26);
  // With the boss key active, the countdown reset is 2 instead of the message's 9.
  c->window.g_bBossKeyActive = true;
  HandleServerMessage(*c, full);
  EXPECT_EQ(c->hand.g_strAdUrl.size(), 100) << "bytes 16..115, never 116";
  EXPECT_EQ(c->hand.g_strAdUrl.back(), QChar('a' + (115 % 26)));
  EXPECT_EQ(c->hand.g_strShuffleUrl, c->hand.g_strAdUrl + ".gamead");
  EXPECT_TRUE(c->MainForm().WebBrowser1.Visible());
  EXPECT_EQ(c->tick.g_nCountdownReset, 2) << "after the boss key";
}

}  // namespace
}  // namespace tobrin::core
