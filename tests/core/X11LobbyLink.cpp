// Runs under Xvfb: the real client program and a lobby window in this process exchange the
// lobby's window messages through the X server, while the fake game server here logs it in.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/GameMessage.h"
#include "core/Lobby.h"
#include "platform/app/VirtualLoop.h"
#include "platform/desktop/X11Desktop.h"
#include "tests/support/FakeGameServer.h"

namespace tobrin::core {
namespace {

using test::FakeGameServer;
using test::MakeMessage;

bool Mapped(desktop::WindowHandle window) {
  xcb_connection_t* conn =
      qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  auto cookie = xcb_get_window_attributes(conn, static_cast<xcb_window_t>(window));
  auto* reply = xcb_get_window_attributes_reply(conn, cookie, nullptr);
  bool mapped = reply != nullptr && reply->map_state != XCB_MAP_STATE_UNMAPPED;
  free(reply);
  return mapped;
}

const QString kLobby = QStringLiteral("Vezra山庄");
// A caption with a word that Qt would take as its own option, had it seen the arguments.
const QString kTable = QStringLiteral("X11 -reverse 桌");

struct X11LobbyLinkTest : ::testing::Test {
  app::VirtualLoop loop;
  desktop::X11Desktop desktop{loop};
  FakeGameServer server{loop};
  QWidget lobby;
  std::vector<uint32_t> received;
  QProcess client;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    lobby.setWindowTitle(kLobby);
    lobby.resize(320, 200);
    lobby.show();
    QCoreApplication::processEvents();
    desktop::WindowHandle own = desktop.HandleOf(&lobby);
    desktop.SetMessageHook([this, own](const desktop::WindowMessage& m) {
      if (m.window != own || m.message == desktop::kSysCommandMessage) return false;
      received.push_back(m.message);
      return true;
    });
    ASSERT_TRUE(server.Listen());
  }
  void TearDown() override {
    client.kill();
    client.waitForFinished(5000);
  }

  // Handles events (X events, the other process's bytes) until cond holds; false after thirty
  // seconds of real time (a busy machine starts the client slowly).
  bool WaitFor(const std::function<bool()>& cond) {
    QTimer wake;
    wake.start(20);
    QDeadlineTimer deadline(30'000);
    while (!cond()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      loop.DoEvents();
    }
    return true;
  }
  bool Got(uint32_t message, size_t times = 1) {
    return WaitFor([&] {
      return static_cast<size_t>(std::count(received.begin(), received.end(), message)) >= times;
    });
  }
  bool ServerGot(const std::function<bool(const GameMessage&)>& match) {
    return WaitFor([&] {
      for (const GameMessage& m : server.Messages()) {
        if (match(m)) return true;
      }
      return false;
    });
  }
};

TEST_F(X11LobbyLinkTest, LoginBusyQuestionAndLeaveBetweenTwoProcesses) {
  QString line = QStringLiteral("player1$ticket1$127.0.0.1$%1$here$0$$0$$$1$%2$%3$0$0$")
                     .arg(server.Port())
                     .arg(kLobby, kTable);
  client.setProcessChannelMode(QProcess::ForwardedChannels);
  // Started by hand from a shell: the line arrives in several arguments, split at its blanks.
  client.start(QStringLiteral(TOBRIN_CLIENT_BINARY), line.split(QLatin1Char(' ')));
  ASSERT_TRUE(client.waitForStarted(5000));

  ASSERT_TRUE(ServerGot([](const GameMessage& m) { return m[3] == CmdLogin; }));
  ASSERT_TRUE(Got(LOBBY_RECONNECT)) << "the login slot's first run posts 22";
  ASSERT_TRUE(Got(LOBBY_ASKLEAVE)) << "connected and the login sent";
  GameMessage accepted = MakeMessage(CmdLoginResult);
  accepted[15] = 1;
  server.Send(accepted);
  ASSERT_TRUE(Got(LOBBY_ASKLEAVE, 2)) << "the login accepted";

  desktop::WindowHandle table = 0;
  ASSERT_TRUE(WaitFor([&] { return (table = desktop.FindWindow(kTable)) != 0; }));
  EXPECT_TRUE(WaitFor([&] { return Mapped(table); })) << "the table window is shown";
  received.clear();
  ASSERT_TRUE(desktop.PostMessage(table, LOBBY_BUSY));
  ASSERT_TRUE(Got(LOBBY_LEFT)) << "no hand is running";

  received.clear();
  ASSERT_TRUE(desktop.PostMessage(table, LOBBY_ASKLEAVE));
  EXPECT_TRUE(ServerGot([](const GameMessage& m) { return m[3] == CmdReady && m[15] == 0; }));
  EXPECT_TRUE(Got(LOBBY_LEFT)) << "the table was left";
  EXPECT_EQ(client.state(), QProcess::Running) << "the client stays loaded after leaving";
  EXPECT_TRUE(WaitFor([&] { return !Mapped(table); })) << "minimised: hidden without a WM";
}

// Caption mode with the lobby's own title for the table window's caption, and the table window in
// front of the lobby's (as the player brought it there): looked up by that title, the table window
// comes first, yet it is not the lobby. The answer to the lobby's question goes to the lobby; had
// it gone to the table window, the client would have taken its own 1024 for the order to leave.
TEST_F(X11LobbyLinkTest, TheClientTakesNoWindowOfItsOwnForTheLobby) {
  QString line = QStringLiteral("player1$ticket1$127.0.0.1$%1$here$0$$0$$$1$%2$%2$0$0$")
                     .arg(server.Port())
                     .arg(kLobby);
  client.setProcessChannelMode(QProcess::ForwardedChannels);
  client.start(QStringLiteral(TOBRIN_CLIENT_BINARY), {line});
  ASSERT_TRUE(client.waitForStarted(5000));
  ASSERT_TRUE(ServerGot([](const GameMessage& m) { return m[3] == CmdLogin; }));
  GameMessage accepted = MakeMessage(CmdLoginResult);
  accepted[15] = 1;
  server.Send(accepted);
  ASSERT_TRUE(Got(LOBBY_ASKLEAVE, 2)) << "connected, then the login accepted";

  const desktop::WindowHandle own = desktop.HandleOf(&lobby);
  desktop::WindowHandle table = 0;
  lobby.lower();
  xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
  ASSERT_TRUE(WaitFor([&] { return (table = desktop.FindWindow(kLobby)) != own; }))
      << "the table window is in front";
  received.clear();
  ASSERT_TRUE(desktop.PostMessage(table, LOBBY_BUSY));
  EXPECT_TRUE(Got(LOBBY_LEFT)) << "no hand is running";
  for (const GameMessage& m : server.Messages()) {
    EXPECT_FALSE(m[3] == CmdReady && m[15] == 0) << "the client left the table";
  }
  EXPECT_EQ(server.Accepted(), 1);
}

}  // namespace
}  // namespace tobrin::core
