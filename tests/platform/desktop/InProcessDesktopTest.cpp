/*
 * Exercises the desktop backend that runs entirely inside the test process. The fixture builds an
 * App around a VirtualLoop, binds the desktop to that loop and shows one titled widget as our own
 * window, while other programs' windows are only registered with AddOtherWindow. Searches,
 * posting, the hook chain, system commands, top-most and alpha are checked against both kinds of
 * window. Posted messages wait in the loop until Settle, but system commands act before
 * SendSysCommand returns.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"
#include "platform/desktop/InProcessDesktop.h"

namespace tobrin::desktop {
namespace {

// Members are built in declaration order, so the loop reference and the desktop see a finished
// App, and the shown widget is destroyed before the desktop.
struct InProcessDesktopTest : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
               "/tmp"};
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  InProcessDesktop desktop{loop};
  QWidget table;
  std::vector<WindowMessage> seen;

  void SetUp() override {
    table.setWindowTitle(QStringLiteral("Tobrin"));
    table.show();
  }
  // Records what reaches our windows and leaves everything to the default handling.
  void Record() {
    desktop.SetMessageHook([this](const WindowMessage& m) {
      seen.push_back(m);
      return false;
    });
  }
};

// Titles match in full and by case: a prefix, a longer title and a lower-case variant all give 0,
// the value for no window.
TEST_F(InProcessDesktopTest, FindsOtherAndOwnWindowsByExactTitleOnly) {
  WindowHandle lobby = desktop.AddOtherWindow(QStringLiteral("Vezra山庄"));
  desktop.AddOtherWindow(QStringLiteral("Vezra山庄 2"));
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄")), lobby);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山")), 0u);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("vezra山庄")), 0u);

  WindowHandle own = desktop.FindWindow(QStringLiteral("Tobrin"));
  ASSERT_NE(own, 0u);
  EXPECT_EQ(desktop.OwnWindow(own), &table);
  EXPECT_EQ(desktop.HandleOf(&table), own);

  desktop.RemoveOtherWindow(lobby);
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Vezra山庄")), 0u);
  EXPECT_FALSE(desktop.PostMessage(lobby, 22));
  EXPECT_FALSE(desktop.SendSysCommand(lobby, SysCommand::Restore));
}

// FindWindow covers our own windows, even an untitled one for an empty title, while
// FindOtherWindow skips each window of ours and so returns 0 for both searches here.
TEST_F(InProcessDesktopTest, LookingForAnotherProgramsWindowSkipsEveryOneOfOurs) {
  QWidget untitled;
  untitled.show();
  ASSERT_NE(desktop.FindWindow(QString()), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(QString()), 0u);
  EXPECT_EQ(desktop.FindOtherWindow(QStringLiteral("Tobrin")), 0u);

  // With two windows of one title, FindWindow still returns ours and FindOtherWindow reaches the
  // registered one.
  WindowHandle namesake = desktop.AddOtherWindow(QStringLiteral("Tobrin"));
  EXPECT_EQ(desktop.FindWindow(QStringLiteral("Tobrin")), desktop.HandleOf(&table));
  EXPECT_EQ(desktop.FindOtherWindow(QStringLiteral("Tobrin")), namesake);
  EXPECT_EQ(desktop.FindOtherWindow(QStringLiteral("Tobri")), 0u);
}

// Posting only queues: neither the registered window's log nor the hook sees anything until
// loop.Settle, which then delivers the messages in posting order with their window, wParam and
// lParam intact.
TEST_F(InProcessDesktopTest, PostedMessagesArriveFromTheLoopInOrderBothWays) {
  Record();
  WindowHandle lobby = desktop.AddOtherWindow(QStringLiteral("Vezra山庄"));
  WindowHandle own = desktop.HandleOf(&table);
  // The stand-in answers 771 with 1126, as a lobby would.
  desktop.Other(lobby)->onMessage = [&](const WindowMessage& m) {
    // This reply is posted while Settle is already delivering, and Settle goes on until it has
    // arrived too, which is why the hook ends with two messages, 22 then 1126.
    if (m.message == 771) desktop.PostMessage(own, 1126);
  };

  for (uint32_t n : {22u, 771u, 1024u, 1125u}) EXPECT_TRUE(desktop.PostMessage(lobby, n, 7, -3));
  EXPECT_TRUE(desktop.PostMessage(own, 22));
  EXPECT_TRUE(desktop.Other(lobby)->received.empty());  // posted, not sent
  EXPECT_TRUE(seen.empty());

  loop.Settle();
  const auto& got = desktop.Other(lobby)->received;
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].message, (std::vector<uint32_t>{22, 771, 1024, 1125})[i]);
    EXPECT_EQ(got[i].window, lobby);
    EXPECT_EQ(got[i].wParam, 7);
    EXPECT_EQ(got[i].lParam, -3);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, 22u);
  EXPECT_EQ(seen[1].message, 1126u);
  EXPECT_EQ(seen[1].window, own);
}

TEST_F(InProcessDesktopTest, AReplacingHookCanHandOnToThePreviousOneAndPutItBack) {
  Record();
  std::vector<uint32_t> mine;
  MessageHook previous;
  // previous is captured by reference, so once messages arrive the new hook calls whatever
  // SetMessageHook returned, the recording hook; returning true for 1024 keeps that message from
  // it.
  previous = desktop.SetMessageHook([&](const WindowMessage& m) {
    if (m.message == 1024) {
      mine.push_back(m.message);
      return true;
    }
    return previous(m);
  });
  WindowHandle own = desktop.HandleOf(&table);
  desktop.PostMessage(own, 1024);
  desktop.PostMessage(own, 5);
  loop.Settle();
  EXPECT_EQ(mine, std::vector<uint32_t>{1024});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, 5u);

  desktop.SetMessageHook(previous);
  desktop.PostMessage(own, 1024);
  loop.Settle();
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_EQ(seen.size(), 2u);
}

// On a registered window, system commands toggle its minimized flag and log a kSysCommandMessage
// whose wParam is 0xF020 for Minimize. On our window the hook sees the command first, and the
// widget is then minimised or restored.
TEST_F(InProcessDesktopTest, SystemCommandsChangeTheStateUnlessTheHookTakesThem) {
  Record();
  WindowHandle lobby = desktop.AddOtherWindow(QStringLiteral("Vezra山庄"));
  EXPECT_TRUE(desktop.SendSysCommand(lobby, SysCommand::Minimize));
  EXPECT_TRUE(desktop.Other(lobby)->minimized);
  EXPECT_TRUE(desktop.SendSysCommand(lobby, SysCommand::Restore));
  EXPECT_FALSE(desktop.Other(lobby)->minimized);
  ASSERT_EQ(desktop.Other(lobby)->received.size(), 2u);
  EXPECT_EQ(desktop.Other(lobby)->received[0].message, kSysCommandMessage);
  EXPECT_EQ(desktop.Other(lobby)->received[0].wParam, 0xF020);

  // Our own window: at once, through the hook, then carried out.
  WindowHandle own = desktop.HandleOf(&table);
  EXPECT_TRUE(desktop.SendSysCommand(own, SysCommand::Minimize));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wParam, 0xF020);
  EXPECT_TRUE(table.isMinimized());
  EXPECT_TRUE(desktop.SendSysCommand(own, SysCommand::Restore));
  EXPECT_FALSE(table.isMinimized());
  EXPECT_TRUE(table.isVisible());

  desktop.SetMessageHook([](const WindowMessage&) { return true; });
  desktop.SendSysCommand(own, SysCommand::Minimize);
  EXPECT_FALSE(table.isMinimized());
}

// Both calls return false for another program's window and true for ours, where top-most sets
// Qt::WindowStaysOnTopHint and leaves the widget visible.
TEST_F(InProcessDesktopTest, TopMostAndAlphaApplyToOurWindowsOnly) {
  WindowHandle lobby = desktop.AddOtherWindow(QStringLiteral("Vezra山庄"));
  WindowHandle own = desktop.HandleOf(&table);
  EXPECT_FALSE(desktop.SetTopMost(lobby, true));
  EXPECT_FALSE(desktop.SetAlpha(lobby, 200));

  EXPECT_TRUE(desktop.SetTopMost(own, true));
  EXPECT_TRUE(table.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(table.isVisible());  // not hidden on the way
  EXPECT_TRUE(desktop.SetTopMost(own, false));
  EXPECT_FALSE(table.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Alpha runs from 0 to 255 and becomes opacity alpha / 255, so 200 gives about 0.784; 256 and -1
  // are refused and the opacity keeps that value.
  EXPECT_TRUE(desktop.SetAlpha(own, 200));
  EXPECT_NEAR(table.windowOpacity(), 200 / 255.0, 0.01);
  EXPECT_FALSE(desktop.SetAlpha(own, 256));
  EXPECT_FALSE(desktop.SetAlpha(own, -1));
  EXPECT_NEAR(table.windowOpacity(), 200 / 255.0, 0.01);
}

// The hook ends the App during the first delivery, so the second posted message is never delivered
// and handled stays at 1.
TEST_F(InProcessDesktopTest, NothingIsDeliveredOnceTheProcessEnded) {
  WindowHandle own = desktop.HandleOf(&table);
  int handled = 0;
  desktop.SetMessageHook([&](const WindowMessage&) -> bool {
    ++handled;
    app.End();
  });
  desktop.PostMessage(own, 22);
  desktop.PostMessage(own, 22);
  loop.Settle();
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(app.Ended());
}

TEST_F(InProcessDesktopTest, AClosedOwnWindowIsNoLongerAddressed) {
  auto dialog = std::make_unique<QWidget>();
  WindowHandle handle = desktop.HandleOf(dialog.get());
  EXPECT_TRUE(desktop.PostMessage(handle, 22));
  dialog.reset();
  EXPECT_EQ(desktop.OwnWindow(handle), nullptr);
  EXPECT_FALSE(desktop.PostMessage(handle, 22));
  loop.Settle();  // the message posted before it closed goes nowhere
}

}  // namespace
}  // namespace tobrin::desktop
