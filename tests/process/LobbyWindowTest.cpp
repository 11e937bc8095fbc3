// Runs under Xvfb (no window manager): the lobby window with the real X11 desktop, and a window of
// this process standing in for the client's table window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/VirtualLoop.h"
#include "platform/desktop/X11Desktop.h"
#include "tests/process/RealTimeWait.h"
#include "tests/support/TestPaths.h"
#include "tools/lobby/LobbyMessages.h"
#include "tools/lobby/LobbyOptions.h"
#include "tools/lobby/LobbyWindow.h"
#include "tools/lobby/MessageLogFile.h"

namespace tobrin::lobby {
namespace {

using desktop::SysCommand;
using desktop::WindowMessage;

// Drives a real lobby window against the X11 desktop on a virtual loop, with a plain QWidget of
// this process standing in for the client's table window. SetUp shows the client, records every
// message the desktop sends into toClient, builds the lobby from default options for the scratch
// folder, and opens the message log file there. The tests then click the lobby's buttons or post
// messages to it, wait in real time for the X round trips, and read back both the log file's lines
// and the window's log view.
struct LobbyWindowTest : ::testing::Test {
  app::VirtualLoop loop;
  desktop::X11Desktop desktop{loop};
  QWidget client;
  std::vector<WindowMessage> toClient;
  QString dir = test::ScratchDir(QStringLiteral("lobby_window"));
  MessageLogFile logFile;
  std::unique_ptr<LobbyWindow> lobby;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    client.setWindowTitle(QStringLiteral("not yet"));
    client.resize(200, 100);
    client.show();
    // The hook records each message the desktop sends, so the tests can check its window handle,
    // number and both parameters.
    desktop.SetMessageHook([this](const WindowMessage& m) {
      toClient.push_back(m);
      return true;
    });
    // Only the program name is given, so every option takes its default; this is why the buttons
    // look for a window titled "Tobrin 牌桌".
    ParsedOptions parsed = ParseLobbyOptions({QStringLiteral("tobrin-lobby")}, dir);
    ASSERT_TRUE(parsed.options);
    QString error;
    ASSERT_TRUE(logFile.Open(QDir(dir).filePath(QStringLiteral("msgs")), &error));
    lobby = std::make_unique<LobbyWindow>(*parsed.options, desktop, loop, &logFile);
    lobby->show();
    QCoreApplication::processEvents();
  }

  // Handles events (X round trips included) until cond holds; false after ten seconds.
  bool WaitFor(const std::function<bool()>& cond) {
    // DoEvents runs after each wait for Qt events, so work queued on the virtual loop moves on
    // while real time passes.
    return test::WaitForReal(cond, 10'000, [this] { loop.DoEvents(); });
  }

  QStringList FileLines() {
    QFile file(QDir(dir).filePath(QStringLiteral("msgs")));
    // A file that is not there yet reads as no lines, so a wait on a line count keeps polling
    // instead of failing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // Assumes the log view holds at least one item.
  QString LastLogLine() { return lobby->LogView()->item(lobby->LogView()->count() - 1)->text(); }

  void PostToLobby(uint32_t message, int32_t wParam = 0) {
    // The lobby's handle is looked up from the desktop on each call, and lParam is always 0.
    ASSERT_TRUE(desktop.PostMessage(desktop.HandleOf(lobby.get()), message, wParam, 0));
  }
};

TEST_F(LobbyWindowTest, ButtonsPostToTheWindowWithTheClientsTitleLookingItUpEachTime) {
  // No window carries the client's title yet, so the click can only write a log line.
  lobby->SendButton(LOBBY_BUSY)->click();
  EXPECT_TRUE(LastLogLine().contains(QStringLiteral("no window titled \"Tobrin 牌桌\"")));

  client.setWindowTitle(QStringLiteral("Tobrin 牌桌"));
  QCoreApplication::processEvents();
  for (uint32_t message : kSentMessages) lobby->SendButton(message)->click();
  // Posts go through the X server, so they arrive after a round trip and the test has to wait for
  // all four.
  ASSERT_TRUE(WaitFor([&] { return toClient.size() == 4; }));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(toClient[i].window, desktop.HandleOf(&client));
    EXPECT_EQ(toClient[i].message, kSentMessages[i]);
    EXPECT_EQ(toClient[i].wParam, 0);
    EXPECT_EQ(toClient[i].lParam, 0);
  }
}

TEST_F(LobbyWindowTest, LogsWhatItReceivesAndLetsTheClientMinimiseAndRestoreIt) {
  for (int i = 0; i < 3; ++i) PostToLobby(LOBBY_RECONNECT);
  PostToLobby(LOBBY_ASKLEAVE);
  PostToLobby(LOBBY_HANDSTART);
  PostToLobby(desktop::kSysCommandMessage, static_cast<int32_t>(SysCommand::Minimize));
  // Expects six lines: three reconnects, ask-leave, hand-start, and the minimise command, which is
  // written as its number followed by a word.
  ASSERT_TRUE(WaitFor([&] { return FileLines().size() == 6; }));
  EXPECT_EQ(FileLines(), QStringList({"22", "22", "22", "771", "1127", "274 minimize"}));
  EXPECT_TRUE(lobby->isMinimized());
  EXPECT_FALSE(lobby->isVisible());  // no window manager: minimised means hidden
  EXPECT_TRUE(toClient.empty());

  PostToLobby(desktop::kSysCommandMessage, static_cast<int32_t>(SysCommand::Restore));
  ASSERT_TRUE(WaitFor([&] { return FileLines().size() == 7; }));
  EXPECT_EQ(FileLines().last(), QStringLiteral("274 restore"));
  EXPECT_TRUE(lobby->isVisible());
  EXPECT_FALSE(lobby->isMinimized());

  // Repeats share one line of the window's log.
  QStringList shown;
  for (int i = 0; i < lobby->LogView()->count(); ++i) shown << lobby->LogView()->item(i)->text();
  // The three identical reconnects share one view line marked (×3), so the seven logged messages
  // show as five lines, with hand-start third.
  ASSERT_EQ(shown.size(), 5);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("22 LOBBY_RECONNECT")));
  EXPECT_TRUE(shown[0].endsWith(QStringLiteral("(×3)")));
  EXPECT_TRUE(shown[2].contains(QStringLiteral("1127 LOBBY_HANDSTART")));
}

}  // namespace
}  // namespace tobrin::lobby
