/*
 * Handles the table window's keys and the boss key in three strengths. TableBossKey and
 * ChatBossKey set the boss-key and auto-play flags, while WindowBossKey sets neither. All three
 * close smaller windows, mark the boss key and minimise the table. MainForm_Resize hides the
 * speech bubbles on minimise, and on restore it clears the flags and may show the bubbles again.
 * F1 to F6 also reach a running item plug-in, and g_nHotKey tracks the Alt and C presses across
 * calls.
 */
#include "window/HotKeys.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "items/PropBridge.h"
#include "platform/forms/Forms.h"
#include "table/MainForm.h"
#include "window/SpeakBox.h"
#include "window/Talk.h"
#include "window/WindowEvents.h"
#include "window/WindowForms.h"
#include "window/WindowProcedures.h"
#include "window/frmSpeakBox.h"

namespace tobrin::window {

namespace {

const QString kSpeakBoxCaption = QStringLiteral("speakbox");

bool PluginKey(int key) {
  return key >= kKeyF1 && key <= kKeyF6;
}

void Minimize(core::Client& c) {
  c.MainForm().SetWindowState(forms::kStateMinimized);
}

// What every form of the boss key does.
void MarkBossKey(core::Client& c) {
  c.window.g_bBossKeyActive = true;
  // Zeroing the countdown reset pairs with MainForm_Resize, which sets it back to 10 on restore.
  c.tick.g_nCountdownReset = 0;
}

enum class Closing { kHideAll, kHideAllButRuleHint, kUnloadStateful };

// The smaller windows a boss key closes. The full form unloads those that lose their state
// (the card, the settings, the leave dialog, the rule hint) and hides the others.
void CloseWindows(core::Client& c, Closing how) {
  // Only kUnloadStateful unloads. The other two forms hide the stateful windows like the rest.
  const bool unload = how == Closing::kUnloadStateful;
  auto stateful = [unload](forms::Form* form) {
    if (unload) {
      UnloadIfLoaded(form);
    } else {
      HideIfLoaded(form);
    }
  };
  stateful(LoadedInformation(c));
  HideIfLoaded(LoadedTalk(c));
  HideIfLoaded(LoadedQuickPhrases(c));
  stateful(LoadedVosSet(c));
  stateful(&c.frmExit());
  HideIfLoaded(LoadedHero(c));
  HideIfLoaded(LoadedScore(c));
  // The window's form is the only one that leaves the rule hint (LoadedChuPai) open.
  if (how != Closing::kHideAllButRuleHint) stateful(LoadedChuPai(c));
}

// The full form, from the table surface or the minimise button; auto-play starts.
void TableBossKey(core::Client& c, bool lobbyToo) {
  c.window.g_bBossKey = true;
  CloseWindows(c, Closing::kUnloadStateful);
  MarkBossKey(c);
  c.window.g_bAutoPlay = true;
  // The plug-in is told F1 as if the key were pressed, so the minimise button reaches it too.
  if (items::PropRunning(c)) items::Prop_SetKeyDown(c, kKeyF1);
  Minimize(c);
  // The minimise button passes false, which leaves the lobby window up.
  if (lobbyToo) core::MinimizeLobby(c);
}

// Every window is only hidden here, and the plug-in is not told because Chat_KeyDown has already
// passed it F1.
void ChatBossKey(core::Client& c) {
  c.window.g_bBossKey = true;
  CloseWindows(c, Closing::kHideAll);
  MarkBossKey(c);
  c.window.g_bAutoPlay = true;
  Minimize(c);
  core::MinimizeLobby(c);
}

// The window's form: neither the boss-key flag nor auto-play, and the rule hint stays.
void WindowBossKey(core::Client& c) {
  MarkBossKey(c);
  CloseWindows(c, Closing::kHideAllButRuleHint);
  Minimize(c);
  core::MinimizeLobby(c);
}

void AltThenC(core::Client& c, int key) {
  std::array<int16_t, 2>& hot = c.window.g_nHotKey;
  // Alt and C are recorded in either order, and any other key clears both marks.
  if (key == kKeyAlt) {
    hot[0] = 1;
  } else if (key == kKeyC) {
    hot[1] = 1;
  } else {
    hot = {0, 0};
  }
  // For example, Alt then C opens the log, but Alt, X, C does not, because X clears the first
  // mark.
  if (hot[0] != 1 || hot[1] != 1) return;
  hot = {0, 0};
  Talk& talk = TalkWindow(c);
  talk.Show();
  talk.SetTopMost(true);
  const table::MainForm& f = c.MainForm();
  // The log is placed at 0.66 of the window's height and 0.3 of its width.
  talk.SetTop(0.66 * f.Height());
  talk.SetLeft(0.3 * f.Width());
}

std::vector<frmSpeakBox*> SpeechBubbles(core::Client& c) {
  std::vector<frmSpeakBox*> out;
  for (forms::Form* form : c.Forms().LoadedForms()) {
    // Bubbles are matched by caption first, and the cast excludes any other form with that
    // caption.
    if (form->Caption() != kSpeakBoxCaption) continue;
    if (auto* bubble = dynamic_cast<frmSpeakBox*>(form)) out.push_back(bubble);
  }
  return out;
}

}  // namespace

void Chat_KeyDown(core::Client& c, int& keyCode, int) {
  // Plug-in keys typed in the chat box always reach a running plug-in.
  if (PluginKey(keyCode) && items::PropRunning(c)) {
    items::Prop_SetKeyDown(c, static_cast<int16_t>(keyCode));
  }
  if (keyCode == kKeyF1) ChatBossKey(c);
}

void Form_KeyDown(core::Client& c, int& keyCode, int) {
  // From here, only F1 reaches the plug-in while the chat box has the focus.
  if (PluginKey(keyCode) && items::PropRunning(c) &&
      (keyCode == kKeyF1 || !c.window.g_bChatFocus)) {
    items::Prop_SetKeyDown(c, static_cast<int16_t>(keyCode));
  }
  if (keyCode == kKeyF1) WindowBossKey(c);
}

void Pic1_KeyDown(core::Client& c, int& keyCode, int) {
  // F1 also falls through to AltThenC, where it clears any half-typed Alt and C.
  if (keyCode == kKeyF1) TableBossKey(c, true);
  if (keyCode == kKeyEsc) {
    // Esc returns early, so it leaves the Alt and C marks untouched.
    ToggleLeaveDialog(c);
    return;
  }
  AltThenC(c, keyCode);
}

void ImgMin_Click(core::Client& c, int index) {
  // Only index 0, the button itself, acts.
  if (index == 0) TableBossKey(c, false);
}

void MainForm_Resize(core::Client& c) {
  // Handlers are wired again on every resize, before the state check.
  WireWindowEvents(c);
  table::MainForm& f = c.MainForm();
  if (f.WindowState() == forms::kStateMinimized) {
    for (forms::Form* form : c.Forms().LoadedForms()) {
      // Minimising hides every speech bubble and leaves the boss-key flags as they were.
      if (form->Caption() == kSpeakBoxCaption) form->Hide();
    }
    return;
  }
  // Turning topmost on and then off brings the restored window to the front without keeping it
  // topmost.
  f.SetTopMost(true);
  f.SetTopMost(false);
  core::MinimizeLobby(c);
  WindowState& w = c.window;
  w.g_bBossKeyActive = false;
  // Restoring sets the countdown reset back to 10, and the time-out count is zeroed below.
  c.tick.g_nCountdownReset = 10;
  w.g_bAutoPlay = false;
  w.g_bBossKey = false;
  if (items::PropRunning(c)) items::Prop_FixBuffPos(c);
  c.tick.g_nTimeoutCount = 0;
  // Bubbles are shown again only while the hand number is above 0. They come back at alpha 0 with
  // the fade-in timer off.
  if (c.session.g_nHandNo <= 0) return;
  for (frmSpeakBox* bubble : SpeechBubbles(c)) {
    bubble->tmrFadeIn.SetEnabled(false);
    SetFormAlpha(*bubble, 0);
    bubble->Show();
    SetTopMost(*bubble, -1);
  }
}

}  // namespace tobrin::window
