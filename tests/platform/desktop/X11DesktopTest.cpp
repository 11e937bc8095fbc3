// Runs under Xvfb (no window manager): the real X11 backend between two processes.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/app/VirtualLoop.h"
#include "platform/desktop/X11Desktop.h"

namespace tobrin::desktop {
namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

bool Mapped(WindowHandle window) {
  auto cookie = xcb_get_window_attributes(Connection(), static_cast<xcb_window_t>(window));
  auto* reply = xcb_get_window_attributes_reply(Connection(), cookie, nullptr);
  bool mapped = reply != nullptr && reply->map_state != XCB_MAP_STATE_UNMAPPED;
  free(reply);
  return mapped;
}

struct X11DesktopTest : ::testing::Test {
  app::VirtualLoop loop;
  X11Desktop desktop{loop};
  QWidget lobby;
  std::vector<WindowMessage> seen;
  QByteArray output;
  QProcess peer;  // after `output`, which its output goes to

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    lobby.setWindowTitle(QStringLiteral("Vezra山庄"));
    lobby.resize(320, 200);
    lobby.show();
    QCoreApplication::processEvents();
  }

  // Starts the other process (X11Peer), which looks for our "Vezra山庄" window; its output
  // collects in `output`.
  bool StartPeer() {
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&peer, &QProcess::readyReadStandardOutput,
                     [this] { output += peer.readAllStandardOutput(); });
    peer.start(QStringLiteral(TOBRIN_X11_PEER), {QStringLiteral("Vezra山庄")});
    return peer.waitForStarted();
  }

  // Handles events as they come (X events of the other process, its output) until cond holds;
  // false after ten seconds of real time without it.
  bool WaitFor(const std::function<bool()>& cond) {
    QTimer wake;  // bounds each wait for events
    wake.start(50);
    QDeadlineTimer deadline(10'000);
    while (!cond()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      loop.DoEvents();
    }
    return true;
  }
};

TEST_F(X11DesktopTest, FindsWindowsByExactTitleAlsoThroughWmNameAlone) {
  WindowHandle own = desktop.HandleOf(&lobby);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄")), own);
  EXPECT_EQ(desktop.OwnWindow(own), &lobby);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山")), 0u);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄x")), 0u);
  EXPECT_FALSE(desktop.WindowManagerRuns());

  // A window of an older toolkit has only WM_NAME (Qt writes it as COMPOUND_TEXT).
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      Connection(), xcb_intern_atom(Connection(), 0, 12, "_NET_WM_NAME"), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_delete_property(Connection(), static_cast<xcb_window_t>(own), atom->atom);
  free(atom);
  xcb_flush(Connection());
  EXPECT_EQ(desktop.TitleOf(own), QStringLiteral("Vezra山庄"));
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄")), own);
}

TEST_F(X11DesktopTest, LookingForAnotherProgramsWindowSkipsEveryOneOfOurs) {
  // Qt names an untitled window after the program, as it does its own helper windows.
  const QString programName = QCoreApplication::applicationName();
  QWidget untitled;
  untitled.resize(100, 50);
  untitled.show();
  QWidget namesake;
  namesake.setWindowTitle(QStringLiteral("Tobrin 牌桌"));
  namesake.resize(100, 50);
  namesake.show();
  QCoreApplication::processEvents();
  ASSERT_NE(desktop.FindWindow(programName), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(programName), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(QString()), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(QStringLiteral("Vezra山庄")), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(QStringLiteral("Tobrin 牌桌")), 0u);

  // Another program's window of the same title as one of ours is found.
  ASSERT_TRUE(StartPeer());
  ASSERT_TRUE(WaitFor([&] { return output.contains("posted"); })) << output.constData();
  WindowHandle other = desktop.FindOtherWindow(QStringLiteral("Tobrin 牌桌"));
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, desktop.HandleOf(&namesake));
  EXPECT_EQ(desktop.OwnWindow(other), nullptr);
  peer.write("quit\n");
  EXPECT_TRUE(peer.waitForFinished(10'000));
}

TEST_F(X11DesktopTest, TwoProcessesExchangeMessagesAndTheSystemCommandsChangeTheWindow) {
  WindowHandle own = desktop.HandleOf(&lobby);
  const std::vector<uint32_t> numbers{22, 771, 1024, 1125};
  desktop.SetMessageHook([&](const WindowMessage& m) {
    seen.push_back(m);
    if (m.message != kSysCommandMessage && seen.size() == 4) {
      WindowHandle peer = desktop.FindWindow(QStringLiteral("Tobrin 牌桌"));
      for (int i = 0; i < 4; ++i) desktop.PostMessage(peer, numbers[i], i, -i);
    }
    return false;  // system commands get the default handling
  });

  ASSERT_TRUE(StartPeer());
  ASSERT_TRUE(WaitFor([&] { return output.contains("echoed") || output.contains("not"); }))
      << output.constData();
  ASSERT_TRUE(output.contains("echoed")) << output.constData();
  ASSERT_EQ(seen.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].message, numbers[i]);
    EXPECT_EQ(seen[i].window, own);
    EXPECT_EQ(seen[i].wParam, i);
    EXPECT_EQ(seen[i].lParam, -i);
  }

  // No window manager: minimising hides the window, restoring shows it again.
  peer.write("minimize\n");
  ASSERT_TRUE(WaitFor([&] { return lobby.isMinimized(); })) << output.constData();
  EXPECT_FALSE(lobby.isVisible());
  EXPECT_FALSE(Mapped(own));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[4].message, kSysCommandMessage);
  EXPECT_EQ(seen[4].wParam, 0xF020);

  peer.write("restore\n");
  ASSERT_TRUE(WaitFor([&] { return !lobby.isMinimized() && lobby.isVisible(); }))
      << output.constData();
  EXPECT_TRUE(Mapped(own));
  // Still findable while it was hidden, and afterwards.
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄")), own);

  peer.write("quit\n");
  ASSERT_TRUE(peer.waitForFinished(10'000));
  EXPECT_EQ(peer.exitCode(), 0) << output.constData();
}

TEST_F(X11DesktopTest, WithoutAWindowManagerOurMinimisedWindowsAreHidden) {
  desktop.ShowMinimized(&lobby, true);
  EXPECT_TRUE(lobby.isMinimized());
  EXPECT_FALSE(Mapped(desktop.HandleOf(&lobby)));
  desktop.ShowMinimized(&lobby, false);
  EXPECT_FALSE(lobby.isMinimized());
  EXPECT_TRUE(Mapped(desktop.HandleOf(&lobby)));
}

TEST_F(X11DesktopTest, TopMostAndAlphaLeaveTheWindowOnTheScreen) {
  WindowHandle own = desktop.HandleOf(&lobby);
  EXPECT_TRUE(desktop.SetTopMost(own, true));
  EXPECT_TRUE(desktop.SetAlpha(own, 200));
  QCoreApplication::processEvents();
  EXPECT_TRUE(lobby.isVisible());
  EXPECT_TRUE(Mapped(own));
  EXPECT_TRUE(lobby.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(desktop.SetTopMost(own, false));
  EXPECT_FALSE(lobby.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Mapped(own));
}

TEST_F(X11DesktopTest, MessagesToAWindowThatIsGoneFail) {
  auto gone = std::make_unique<QWidget>();
  gone->setWindowTitle(QStringLiteral("gone"));
  gone->show();
  WindowHandle handle = desktop.HandleOf(gone.get());
  gone.reset();
  EXPECT_FALSE(desktop.PostMessage(handle, 22));
  EXPECT_FALSE(desktop.SendSysCommand(handle, SysCommand::Restore));
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("gone")), 0u);
}

}  // namespace
}  // namespace tobrin::desktop
