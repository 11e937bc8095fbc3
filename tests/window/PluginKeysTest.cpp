// The table window's keys and buttons while the scripted item plug-in runs: which function keys
// reach it and how often, the boss key with the window's key preview, the bank view closed by
// the other panels, the restore, and the video panel closed over the table.
#include "tests/items/ItemsKit.h"
#include "tests/window/WindowKit.h"
#include "window/PanelButtons.h"
#include "window/VosSet.h"

namespace tobrin::test {
namespace {

// Fixture for checks on the table window's key and button paths while the plug-in records its
// calls; each test starts seated with key preview on and an empty call log.
class PluginKeysTest : public ItemsTable {
 protected:
  // The player is seated, and State() and KeyPreview() must hold before any key is sent.
  // ClearCalls() then drops what setup itself caused, so each test sees only the calls its own
  // keys and clicks make.
  void SetUp() override {
    ItemsTable::SetUp();
    Seated();
    ASSERT_GT(State(), 0);
    ASSERT_TRUE(F().KeyPreview());
    ClearCalls();
  }
  // Settle() lets queued handlers run, so the recorded calls are complete before the test reads
  // them.
  void Key(forms::Control& control, Qt::Key key) {
    QTest::keyClick(control.Widget(), key);
    h.Settle();
  }
  // Focus goes to the chat box or to the table picture Pic1. The assert makes sure g_bChatFocus
  // follows, since the key path under test depends on it.
  void FocusChat(bool on) {
    if (on) {
      F().Chat.SetFocus();
    } else {
      F().Pic1.SetFocus();
    }
    h.Settle();
    ASSERT_EQ(c->window.g_bChatFocus, on);
  }
};

// F3 is recorded once from the table and once from the chat box. Of F6 and F7 sent from the chat
// box, only F6 (117) arrives. F1 from the chat box reaches the plug-in twice.
TEST_F(PluginKeysTest, FunctionKeysReachThePluginOnceAndF1TwiceWhereAControlHandlesIt) {
  FocusChat(false);
  Key(F().Pic1, Qt::Key_F3);
  EXPECT_EQ(Calls("SetKeyDown"), QStringList{"SetKeyDown 114"});
  FocusChat(true);
  ClearCalls();
  Key(F().Chat, Qt::Key_F3);
  EXPECT_EQ(Calls("SetKeyDown"), QStringList{"SetKeyDown 114"});
  ClearCalls();
  Key(F().Chat, Qt::Key_F6);
  Key(F().Chat, Qt::Key_F7);
  EXPECT_EQ(Calls("SetKeyDown"), QStringList{"SetKeyDown 117"});
  ClearCalls();
  Key(F().Chat, Qt::Key_F1);
  // F1 is recorded twice: once through the window's key preview and once through the chat box's
  // own handler, which also sets g_bAutoPlay.
  EXPECT_EQ(Calls("SetKeyDown"), (QStringList{"SetKeyDown 112", "SetKeyDown 112"}));
  EXPECT_TRUE(c->window.g_bAutoPlay) << "the chat box's full form ran after the window's";
}

// Setup opens the settings window first, so the test can show that F1 on the table also unloads it
// (vosSet becomes null), sets the boss key and minimises the window.
TEST_F(PluginKeysTest, F1OnTheTableRunsBothFormsAndTheSettingsEndUnloaded) {
  window::VosSetWindow(*c).Show();
  FocusChat(false);
  Key(F().Pic1, Qt::Key_F1);
  EXPECT_EQ(Calls("SetKeyDown"), (QStringList{"SetKeyDown 112", "SetKeyDown 112"}));
  EXPECT_EQ(c->window.vosSet, nullptr);
  EXPECT_TRUE(c->window.g_bBossKey);
  EXPECT_EQ(F().WindowState(), forms::kStateMinimized);

  // The restore puts the plug-in's windows back in place.
  h.Advance(1500);
  F().Window()->showNormal();
  h.Settle();
  // After the restore, FixBuffPos must be recorded exactly once.
  EXPECT_EQ(Calls("FixBuffPos"), QStringList{"FixBuffPos"});
}

// Escape twice on the table sends setbankstate 2 both times. Each of the four panel buttons does
// the same on every press. The chat button sends nothing.
TEST_F(PluginKeysTest, EveryOtherPanelClosesTheBankViewWhetherItOpensOrCloses) {
  FocusChat(false);
  Key(F().Pic1, Qt::Key_Escape);
  Key(F().Pic1, Qt::Key_Escape);
  EXPECT_EQ(Calls("setbankstate"), (QStringList{"setbankstate 2", "setbankstate 2"}));
  for (int button : {window::kSettingsButton, window::kRecordButton, window::kHistoryButton,
                     window::kExitButton}) {
    SCOPED_TRACE(button);
    // Two presses per button, the first opening its panel and the second closing it. Both must
    // close the bank view.
    for (int press = 0; press < 2; ++press) {
      ClearCalls();
      Click(F().AnNiu[button], F().AnNiu[button].Widget()->rect().center());
      h.Settle();
      EXPECT_EQ(Calls("setbankstate"), QStringList{"setbankstate 2"});
    }
  }
  ClearCalls();
  // The chat button is not one of the panels that close the bank view.
  Click(F().AnNiu[window::kChatButton], F().AnNiu[window::kChatButton].Widget()->rect().center());
  EXPECT_EQ(Calls("setbankstate"), QStringList());
}

// With a video asked for seat 1, moving the mouse over the table sends ShowVezraVideo with the
// arguments 0, False and 0. It also clears both video properties.
TEST_F(PluginKeysTest, TheTableClosesTheVideoPanelTheOwnItemsLabelOpened) {
  c->items.Prop_bVideoAsked = true;
  c->items.Prop_nVideoSeat = 1;
  MoveMouseOver(h, F().Pic1, QPoint(500, 300));
  EXPECT_EQ(Calls("ShowVezraVideo"), QStringList{"ShowVezraVideo 0 False 0"});
  EXPECT_FALSE(c->items.Prop_bVideoAsked);
  EXPECT_EQ(c->items.Prop_nVideoSeat, 0);
}

}  // namespace
}  // namespace tobrin::test
