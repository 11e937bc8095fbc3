// The boss key in each of its forms, the restore that ends it, Esc and Alt-then-C on the table,
// with real key and mouse events on the offscreen platform.
#include "core/Leave.h"
#include "table/ChuPai.h"
#include "table/Hero.h"
#include "table/Score.h"
#include "table/TableForms.h"
#include "tests/window/WindowKit.h"
#include "window/Information.h"
#include "window/PanelButtons.h"
#include "window/SpeakBox.h"
#include "window/Talk.h"
#include "window/VosSet.h"
#include "window/frmSpeakBox.h"

namespace tobrin::test {
namespace {

// SetUp opens every window that a boss key hides or unloads, and starts the lobby window restored,
// so each test can see exactly what its key or button changed.
class HotKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every window a boss key closes is open.
    window::TalkWindow(c).Show();
    window::VosSetWindow(c).Show();
    window::InformationWindow(c).Show();
    c.Score().Show();
    c.Hero().Show();
    c.frmExit().Show();
    table::ChuPaiWindow(c).Show();
    // Starting the lobby as not minimised lets the tests tell the paths that minimise it apart
    // from the minimise button, which leaves it alone.
    lobbyWindow().minimized = false;
  }
  desktop::InProcessDesktop::OtherWindow& lobbyWindow() { return *wc.h.desktop.Other(wc.h.lobby); }
  bool Minimized() { return f.WindowState() == forms::kStateMinimized; }
  // The user restores the table window from the taskbar.
  void RestoreFromTaskbar() {
    wc.h.Advance(1500);
    // showNormal stands for the taskbar restore, and Settle delivers the window-state events that
    // end boss key mode.
    f.Window()->showNormal();
    wc.h.Settle();
  }

  // f and c are references into wc, so they are declared after it and bind to an object that is
  // already constructed.
  WindowClient wc;
  table::MainForm& f = wc.f();
  core::Client& c = wc.c();
};

TEST_F(HotKeysTest, F1InTheChatBoxHidesEveryWindowAndStartsAutoPlay) {
  // With the keyboard in the chat box, F1 only hides the windows; F1 on the table unloads some of
  // them instead.
  wc.Key(f.Chat, Qt::Key_F1);
  EXPECT_TRUE(c.window.g_bBossKey);
  EXPECT_TRUE(c.window.g_bBossKeyActive);
  EXPECT_TRUE(c.window.g_bAutoPlay);
  // The boss key zeroes the countdown reset; the restore test expects it back at 10.
  EXPECT_EQ(c.tick.g_nCountdownReset, 0);
  EXPECT_TRUE(Minimized());
  EXPECT_TRUE(lobbyWindow().minimized);
  // Hidden, not unloaded: the settings window keeps its state.
  ASSERT_NE(c.window.vosSet, nullptr);
  EXPECT_FALSE(c.window.vosSet->Visible());
  ASSERT_NE(c.table.chuPai, nullptr);
  EXPECT_FALSE(c.table.chuPai->Visible());
  for (forms::Form* w : std::initializer_list<forms::Form*>{
           c.window.information, &window::TalkWindow(c), &c.Score(), &c.Hero(), &c.frmExit()}) {
    EXPECT_FALSE(w->Visible()) << w->Name().toStdString();
  }
}

// On the table, the information card, the settings window and the rule hint are destroyed, so
// their pointers become null, and the leave dialog is unloaded; the score sheet stays loaded but
// hidden.
TEST_F(HotKeysTest, F1OnTheTableUnloadsTheWindowsThatLoseTheirState) {
  wc.Key(f.Pic1, Qt::Key_F1);
  EXPECT_TRUE(c.window.g_bBossKey);
  EXPECT_TRUE(c.window.g_bAutoPlay);
  EXPECT_TRUE(Minimized());
  EXPECT_TRUE(lobbyWindow().minimized);
  EXPECT_EQ(c.window.information, nullptr);
  EXPECT_EQ(c.window.vosSet, nullptr);
  EXPECT_EQ(c.table.chuPai, nullptr);
  EXPECT_FALSE(c.frmExit().Loaded());
  EXPECT_FALSE(window::TalkWindow(c).Visible());
  EXPECT_TRUE(c.Score().Loaded());
  EXPECT_FALSE(c.Score().Visible());
  EXPECT_FALSE(c.Hero().Visible());
}

// ImgMin[0] minimises the table and turns on auto play like F1, but the lobby keeps its restored
// state.
TEST_F(HotKeysTest, TheMinimiseButtonLeavesTheLobbyAlone) {
  wc.Click(f.ImgMin[0]);
  EXPECT_TRUE(Minimized());
  EXPECT_TRUE(c.window.g_bAutoPlay);
  EXPECT_EQ(c.window.vosSet, nullptr);
  EXPECT_FALSE(lobbyWindow().minimized);
}

TEST_F(HotKeysTest, TheHideButtonIsTheWindowsFormWithoutAutoPlay) {
  // The countdown starts at 10 so the test can see the hide button zero it, just as the boss key
  // does.
  c.tick.g_nCountdownReset = 10;
  wc.Click(f.AnNiu[window::kHideButton]);
  EXPECT_TRUE(Minimized());
  EXPECT_TRUE(lobbyWindow().minimized);
  EXPECT_TRUE(c.window.g_bBossKeyActive);
  EXPECT_EQ(c.tick.g_nCountdownReset, 0);
  EXPECT_FALSE(c.window.g_bBossKey);
  EXPECT_FALSE(c.window.g_bAutoPlay);
  // The rule hint stays; the others are hidden but loaded.
  EXPECT_TRUE(c.table.chuPai->Visible());
  ASSERT_NE(c.window.vosSet, nullptr);
  EXPECT_FALSE(c.window.vosSet->Visible());
  EXPECT_FALSE(c.window.information->Visible());
  EXPECT_FALSE(c.Hero().Visible());
}

TEST_F(HotKeysTest, RestoringTheWindowEndsBossKeyMode) {
  // The timeout count of 2 must be cleared by the restore. The lobby is restored by hand after F1
  // so that the restore can be seen minimising it again.
  c.tick.g_nTimeoutCount = 2;
  wc.Key(f.Pic1, Qt::Key_F1);
  lobbyWindow().minimized = false;
  RestoreFromTaskbar();
  EXPECT_FALSE(Minimized());
  EXPECT_TRUE(lobbyWindow().minimized);
  EXPECT_FALSE(c.window.g_bBossKey);
  EXPECT_FALSE(c.window.g_bBossKeyActive);
  EXPECT_FALSE(c.window.g_bAutoPlay);
  EXPECT_EQ(c.tick.g_nCountdownReset, 10);
  EXPECT_EQ(c.tick.g_nTimeoutCount, 0);
  EXPECT_FALSE(f.TopMost());
}

TEST_F(HotKeysTest, EscOnTheTableOpensAndClosesTheLeaveDialog) {
  // Unloading the dialog first makes the first Esc load it. Label2 stays hidden because no hand is
  // being played.
  c.frmExit().Unload();
  wc.Key(f.Pic1, Qt::Key_Escape);
  ASSERT_TRUE(c.frmExit().Visible());
  EXPECT_FALSE(c.frmExit().Label2.Visible());
  wc.Key(f.Pic1, Qt::Key_Escape);
  EXPECT_FALSE(c.frmExit().Visible());
}

TEST_F(HotKeysTest, AltThenCOpensTheChatLogAndAnyOtherKeyBetweenCancels) {
  window::TalkWindow(c).Hide();
  f.Move(600, 900);
  wc.Key(f.Pic1, Qt::Key_Alt);
  // F2 between Alt and C cancels the pair, so the log stays hidden.
  wc.Key(f.Pic1, Qt::Key_F2);
  wc.Key(f.Pic1, Qt::Key_C);
  EXPECT_FALSE(window::TalkWindow(c).Visible());
  // C then Alt opens it as well.
  wc.Key(f.Pic1, Qt::Key_C);
  wc.Key(f.Pic1, Qt::Key_Alt);
  window::Talk& talk = window::TalkWindow(c);
  ASSERT_TRUE(talk.Visible());
  EXPECT_TRUE(talk.TopMost());
  // From the screen's origin, not from the table window.
  EXPECT_DOUBLE_EQ(talk.Top(), 0.66 * f.Height());
  // The table sits at (600, 900), yet the expected place is only 0.3 of its width and 0.66 of its
  // height, with no table offset added.
  EXPECT_DOUBLE_EQ(talk.Left(), 0.3 * f.Width());
  // After the pair fires, both slots of the hot key state are back at zero.
  EXPECT_EQ(c.window.g_nHotKey, (std::array<int16_t, 2>{0, 0}));
}

TEST_F(HotKeysTest, BubblesComeBackInvisibleAtARestoreOnlyAfterAFinishedHand) {
  // With g_nHandNo still 0, a shown bubble hidden by the minimise stays hidden after the restore.
  window::CreateSpeakBox(c, 1);
  window::frmSpeakBox* bubble = window::FindSpeakBox(c, 1);
  ASSERT_NE(bubble, nullptr);
  bubble->Show();
  wc.Click(f.ImgMin[0]);
  EXPECT_FALSE(bubble->Visible());
  RestoreFromTaskbar();
  EXPECT_FALSE(bubble->Visible());

  // Once a hand number is set and the fade timer runs, the restore brings the bubble back visible
  // but fully transparent and topmost, with the fade timer stopped.
  c.session.g_nHandNo = 1;
  bubble->tmrFadeIn.SetEnabled(true);
  wc.Click(f.ImgMin[0]);
  RestoreFromTaskbar();
  EXPECT_TRUE(bubble->Visible());
  EXPECT_EQ(bubble->Alpha(), 0);
  EXPECT_TRUE(bubble->TopMost());
  EXPECT_FALSE(bubble->tmrFadeIn.Enabled());
}

}  // namespace
}  // namespace tobrin::test
