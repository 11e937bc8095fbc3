// The chat log window: its toggle and place at both scales, the ways it closes, and how long its
// lines last.
#include <gtest/gtest.h>

#include "core/Leave.h"
#include "table/TableProcedures.h"
#include "tests/window/ChatKit.h"

namespace tobrin::test {
namespace {

// At both scales the label toggles the log: topmost, alpha 200, 320 pixels wide in twips. At the
// small scale the position is a fraction of the form's size without its offset. At the large scale
// the form's Left and Top are added.
TEST(TalkTest, TheChatLabelTogglesTheLogOverTheLowerTable) {
  for (bool small : {false, true}) {
    ChatClient cc(small ? QSize(800, 600) : QSize(1280, 1024));
    const table::MainForm& f = cc.f();
    cc.f().Lbchat.RaiseClick();
    const window::Talk& talk = window::TalkWindow(cc.c());
    ASSERT_TRUE(talk.Visible()) << small;
    EXPECT_TRUE(talk.TopMost());
    EXPECT_EQ(talk.Alpha(), 200);
    EXPECT_EQ(talk.Caption(), QStringLiteral("聊天"));
    EXPECT_EQ(talk.Width(), 320 * 15);
    EXPECT_DOUBLE_EQ(talk.Top(), small ? 0.6 * f.Height() : f.Top() + 0.66 * f.Height()) << small;
    EXPECT_DOUBLE_EQ(talk.Left(), small ? 0.22 * f.Width() : f.Left() + 0.3 * f.Width()) << small;
    cc.f().Lbchat.RaiseClick();
    EXPECT_FALSE(talk.Visible()) << small;
  }
}

// Clicking Label1 closes the log. In the list, Alt then C also closes it, but a key in between
// restarts the sequence. Afterwards both g_nHotKey slots are back to zero.
TEST(TalkTest, TheStripOrAltThenCInTheListClosesIt) {
  ChatClient cc;
  window::Talk& talk = window::TalkWindow(cc.c());
  window::Lbchat_Click(cc.c());
  talk.Label1.RaiseClick();
  EXPECT_FALSE(talk.Visible());

  window::Lbchat_Click(cc.c());
  QWidget* list = talk.Text1.Widget();
  QTest::keyClick(list, Qt::Key_Alt);
  QTest::keyClick(list, Qt::Key_X);
  QTest::keyClick(list, Qt::Key_C);
  EXPECT_TRUE(talk.Visible()) << "another key between them starts over";
  QTest::keyClick(list, Qt::Key_X);
  QTest::keyClick(list, Qt::Key_Alt);
  QTest::keyClick(list, Qt::Key_C);
  EXPECT_FALSE(talk.Visible());
  EXPECT_EQ(cc.c().window.g_nHotKey, (std::array<int16_t, 2>{0, 0}));
}

// A relayed line survives InitTable, which only hides the log. ResetTable empties the log.
TEST(TalkTest, LinesLastFromHandToHandUntilTheTableIsReset) {
  ChatClient cc;
  cc.Deliver({ChatClient::Relay(kTopBit, QStringLiteral("对家说道： 你好"))});
  window::Lbchat_Click(cc.c());
  table::InitTable(cc.c());
  EXPECT_FALSE(window::TalkWindow(cc.c()).Visible()) << "a new hand hides the log";
  EXPECT_EQ(cc.Log(), QStringList{QStringLiteral("对家说道： 你好")});
  core::ResetTable(cc.c());
  EXPECT_TRUE(cc.Log().isEmpty());
}

}  // namespace
}  // namespace tobrin::test
