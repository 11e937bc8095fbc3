// Start-up: window geometry and display scale, the single-instance check, the command line's
// failures and the lobby title it leaves.
#include <gtest/gtest.h>

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/SingleInstance.h"
#include "platform/forms/Forms.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TestPaths.h"

namespace tobrin::core {
namespace {

using test::ClientHarness;
using test::PlayerLine;

// Form sizes are compared in units of 15 per pixel. A 1280x1024 screen gets a 1040x796 window with
// the 1024x768 picture at (8,20), while a 1024x768 screen is filled exactly. A height under 768
// (800x600, 1280x700) scales by 800/1024 = 0.78125.
TEST(StartupTest, WindowGeometryAndScaleForEachScreen) {
  struct Case {
    QSize screen;
    double widthPx, heightPx, pic1Left, pic1Top, pic1Width, pic1Height;
    float scale;
  } cases[] = {
      {{1280, 1024}, 1040, 796, 8, 20, 1024, 768, 1.0f},
      {{1024, 768}, 1024, 768, 0, 0, 1024, 768, 1.0f},
      {{800, 600}, 800, 600, 0, 0, 800, 600, 0.78125f},
      {{1280, 700}, 1040, 700, 8, 0, 1024, 700, 0.78125f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.screen.width());
    ClientHarness h;
    // Each case builds a fresh harness so the screen override is in place before Start lays out
    // the window.
    Client& c = h.Build(PlayerLine(h.server.Port()).Text());
    c.Forms().Screen().SetOverride(k.screen);
    c.Start();
    ASSERT_FALSE(h.app.Ended());
    table::MainForm& f = c.MainForm();
    EXPECT_EQ(f.Width(), k.widthPx * 15);
    EXPECT_EQ(f.Height(), k.heightPx * 15);
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Pic1.Left(), k.pic1Left * 15);
    EXPECT_EQ(f.Pic1.Top(), k.pic1Top * 15);
    EXPECT_EQ(f.Pic1.Width(), k.pic1Width * 15);
    EXPECT_EQ(f.Pic1.Height(), k.pic1Height * 15);
    EXPECT_EQ(c.display.g_sngScaleX, k.scale);
    EXPECT_EQ(c.display.g_sngScaleY, k.scale);
    // Whatever the scale, the bottom panel sits flush with the picture's bottom edge.
    EXPECT_EQ(f.imgDilan.Top() + f.imgDilan.Height(), f.Pic1.ScaleHeight());
    if (k.scale < 1) {
      EXPECT_EQ(f.imgDilan.Width(), 800);
      // Scaled screens shrink the top panel's 96-pixel height by the same factor and drop the
      // message font to 8.
      EXPECT_EQ(f.imgDinglan.Height(), 96 * k.scale);
      EXPECT_EQ(f.Sysmsg[0].FontSize(), 8);
    }
  }
}

// Field 5 of the player line is the location. A twelve-character location takes a font 2 points
// smaller, and the reduced scale takes 2 more off: 12, 10, 10, 8.
TEST(StartupTest, LocationFontFollowsScaleAndLength) {
  struct Case {
    QSize screen;
    QString location;
    double size;
  } cases[] = {
      {{1280, 1024}, "short", 12},
      {{1280, 1024}, "twelve chars", 10},
      {{800, 600}, "short", 10},
      {{800, 600}, "twelve chars", 8},
  };
  for (const Case& k : cases) {
    ClientHarness h;
    PlayerLine line(h.server.Port());
    line[5] = k.location;
    Client& c = h.Build(line.Text());
    c.Forms().Screen().SetOverride(k.screen);
    c.Start();
    EXPECT_EQ(c.MainForm().Location.Caption(), k.location);
    EXPECT_EQ(c.MainForm().Location.FontSize(), k.size) << k.location.toStdString();
  }
}

// Every refused start ends the app. Only a blank line and a second instance show a warning box,
// while a bad or zero port, an empty field 8 or an unknown lobby title end silently.
TEST(StartupTest, RefusedStarts) {
  struct Case {
    QString line;
    bool previousInstance;
    QString box;  // empty: ends without a message
  } cases[] = {
      {"   ", false, QStringLiteral("本游戏需从游戏大厅中启动！")},
      {"u$t$127.0.0.1$notaport$here$0$$0$$$0$Vezra山庄$$0$0$", false, ""},
      {"u$t$127.0.0.1$7000$here$0$$$$$0$Vezra山庄$$0$0$", false, ""},  // field 8 empty
      {"u$t$127.0.0.1$0$here$0$$0$$$0$Vezra山庄$$0$0$", false, ""},    // port 0
      {"u$t$127.0.0.1$7000$here$0$$0$$$0$Vezra山庄$$0$0$", true,
       QStringLiteral("Tobrin已经运行！")},
      {"u$t$127.0.0.1$7000$here$0$$0$$$0$No such lobby$$0$0$", false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line.toStdString());
    ClientHarness h;
    h.Start(k.line, k.previousInstance);
    EXPECT_TRUE(h.app.Ended());
    if (k.box.isEmpty()) {
      EXPECT_TRUE(h.boxes.shown.empty());
    } else {
      ASSERT_EQ(h.boxes.shown.size(), 1u);
      EXPECT_EQ(h.boxes.shown[0].text, k.box);
      EXPECT_EQ(h.boxes.shown[0].title, QStringLiteral("警告"));
    }
    // The lobby title is not known yet in any of these: the lobby is left as it was.
    EXPECT_TRUE(h.LobbyMessages().empty());
  }
}

// A bad field 4 or 8 fails before the lobby title is read, so nothing is restored. A bad field 14
// or 15 fails afterwards and sends that lobby one Restore system command.
TEST(StartupTest, FailureAfterTheLobbyTitleWasReadRestoresThatLobby) {
  struct Case {
    int field;  // the field made bad
    bool restored;
  } cases[] = {{4, false}, {8, false}, {14, true}, {15, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.field);
    ClientHarness h;
    PlayerLine line(h.server.Port());
    line[k.field] = "x";
    h.Start(line.Text());
    EXPECT_TRUE(h.app.Ended());
    EXPECT_TRUE(h.boxes.shown.empty());
    const auto& received = h.desktop.Other(h.lobby)->received;
    ASSERT_EQ(received.size(), k.restored ? 1u : 0u);
    if (k.restored) {
      EXPECT_EQ(received[0].message, desktop::kSysCommandMessage);
      EXPECT_EQ(received[0].wParam, static_cast<int32_t>(desktop::SysCommand::Restore));
    }
  }
}

// Field 11 chooses the mode. With 1, the title from field 12 is kept, field 13 goes on the window
// caption and the countdown reset is 1. With 0, the default lobby title is used and the reset is
// 10. Fields 14 and 15 land in the prop switch and its argument either way.
TEST(StartupTest, CaptionModeKeepsTheLobbyTitleOtherwiseItBecomesTheDefault) {
  const QString otherLobby = QStringLiteral("Another lobby");
  for (const char* mode : {"1", "0"}) {
    ClientHarness h;
    desktop::WindowHandle other = h.desktop.AddOtherWindow(otherLobby);
    PlayerLine line(h.server.Port());
    line[11] = mode;
    line[12] = otherLobby;
    line[13] = QStringLiteral("桌子 7");
    line[14] = "1";
    line[15] = "7";
    Client& c = h.Start(line.Text());
    ASSERT_FALSE(h.app.Ended());
    EXPECT_EQ(h.desktop.Other(other)->received.front().wParam,
              static_cast<int32_t>(desktop::SysCommand::Restore))
        << "start-up restores the lobby of field 12";
    EXPECT_EQ(c.items.Prop_swicth, 1);
    EXPECT_EQ(c.items.Prop_nInitArg, 7);
    if (QString(mode) == "1") {
      EXPECT_EQ(c.session.g_strLobbyTitle, otherLobby);
      EXPECT_EQ(c.MainForm().Caption(), QStringLiteral("桌子 7"));
      EXPECT_EQ(c.tick.g_nCountdownReset, 1);
    } else {
      EXPECT_EQ(c.session.g_strLobbyTitle, test::kLobbyTitle);
      EXPECT_EQ(c.tick.g_nCountdownReset, 10);
    }
    EXPECT_EQ(c.MainForm().Winsock1.RemotePort(), h.server.Port());
    EXPECT_TRUE(c.MainForm().TimerBong.Enabled());
  }
}

// A line of only six fields marks a spectator: field 6 goes to Reserved5 and no proxy is used, so
// after four ticks exactly one login message has reached the server.
TEST(StartupTest, SpectatorLineConnectsDirectlyAndKeepsItsNumber) {
  ClientHarness h;
  Client& c = h.Start(QStringLiteral("watcher$tk$127.0.0.1$%1$here$42").arg(h.server.Port()));
  ASSERT_FALSE(h.app.Ended());
  EXPECT_TRUE(c.session.g_bWatching);
  EXPECT_EQ(c.profiles.g_Players[0].Reserved5, 42);
  EXPECT_EQ(c.session.g_nProxyType, 0);
  h.Ticks(4);
  h.Settle();
  EXPECT_EQ(h.server.Messages().size(), 1u) << "the login went out";
}

TEST(StartupTest, UnloadingTheTableWindowShutsDown) {
  ClientHarness h;
  int before = 0;
  // The hook only counts when it is called. The count stays 0 through the client's life and
  // reaches 1 through the test's own call to the procedure handed back when the hook is cleared.
  h.desktop.SetMessageHook([&](const desktop::WindowMessage&) { return ++before > 0; });
  Client& c = h.Start(PlayerLine(h.server.Port()).Text());
  c.frmExit().Show();
  h.app.Guard([&] { c.MainForm().Unload(); });
  EXPECT_TRUE(h.app.Ended());
  EXPECT_FALSE(c.frmExit().Loaded());
  desktop::WindowMessage m{0, 1, 0, 0};
  EXPECT_TRUE(h.desktop.SetMessageHook({})(m)) << "the previous procedure is back";
  EXPECT_EQ(before, 1);
}

// Locks are keyed on the program path within the lock folder. A second lock on the same path is
// refused while the first is held, and a different path is granted.
TEST(StartupTest, OneCopyPerUserAndProgramPath) {
  QString dir = test::ScratchDir("instance");
  InstanceLock first;
  InstanceLock second;
  InstanceLock otherProgram;
  EXPECT_TRUE(first.Acquire("/opt/a/tobrin", dir));
  EXPECT_FALSE(second.Acquire("/opt/a/tobrin", dir));
  EXPECT_TRUE(otherProgram.Acquire("/opt/b/tobrin", dir));
}

}  // namespace
}  // namespace tobrin::core
