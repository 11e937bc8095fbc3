// The client against the fake server on the virtual clock: connecting, logging in, the lobby's
// messages, and the pace of the rings.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Lobby.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"

namespace tobrin::core {
namespace {

using test::ClientHarness;
using test::MakeMessage;
using test::PlayerLine;

TEST(LoginScenarioTest, LoginLeavesOnceConnectedAndLobbyGets22EveryFourTicksUntilThen) {
  ClientHarness h;
  // Nobody listens on the port yet: the connection stays pending.
  uint16_t port = h.server.Port();
  h.server.Stop();
  Client& c = h.Start(PlayerLine(port).Text());
  ASSERT_FALSE(h.app.Ended());
  h.ClearLobby();
  h.Ticks(12);
  EXPECT_EQ(h.CountLobby(LOBBY_RECONNECT), 3) << "every 200 ms while not connected";
  EXPECT_EQ(h.CountLobby(LOBBY_ASKLEAVE), 0);
  EXPECT_TRUE(c.tick.g_vTaskOn[TASK_LOGIN]);

  // The server comes up; the lobby asks again (22): the client connects, logs in, posts 771.
  ASSERT_TRUE(h.server.Listen(port));
  h.LobbySends(LOBBY_RECONNECT);
  h.ClearLobby();
  h.Ticks(4);
  ASSERT_EQ(h.server.Messages().size(), 1u);
  GameMessage login = h.server.Messages()[0];
  EXPECT_EQ(login[3], CmdLogin);
  EXPECT_EQ(login[14], 1);
  EXPECT_EQ(login[16], 'p');
  EXPECT_EQ(login[32], 't');
  EXPECT_EQ(h.LobbyMessages(), (std::vector<uint32_t>{LOBBY_RECONNECT, LOBBY_ASKLEAVE}));
  EXPECT_FALSE(c.tick.g_vTaskOn[TASK_LOGIN]);
  EXPECT_TRUE(c.tick.g_vTaskOn[TASK_WATCHDOG]);
  EXPECT_TRUE(c.session.g_bLoginSent);
  h.Ticks(20);
  EXPECT_EQ(h.server.Messages().size(), 1u) << "the login goes out once";
}

}  // namespace
}  // namespace tobrin::core
