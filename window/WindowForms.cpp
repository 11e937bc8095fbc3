/*
 * Reaches the table's smaller windows without loading them as a side effect. Forms are looked up
 * by name, or through the client for Score and Hero, and filtered to loaded ones. Hide and unload
 * then act only on those. ToggleLeaveDialog opens or closes the leave dialog after telling the
 * item plug-in.
 */
#include "window/WindowForms.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "items/PropBridge.h"
#include "platform/forms/Form.h"
#include "table/Hero.h"
#include "table/Score.h"
#include "table/TableForms.h"

namespace tobrin::window {

namespace {

// Returns the form only when it is non-null and loaded, and nullptr otherwise.
forms::Form* IfLoaded(forms::Form* form) {
  return form != nullptr && form->Loaded() ? form : nullptr;
}

}  // namespace

void HideIfLoaded(forms::Form* form) {
  if (IfLoaded(form) != nullptr) form->Hide();
}

void UnloadIfLoaded(forms::Form* form) {
  if (IfLoaded(form) != nullptr) form->Unload();
}

forms::Form* LoadedTalk(core::Client& c) {
  return table::LoadedForm(c, QStringLiteral("Talk"));
}

forms::Form* LoadedQuickPhrases(core::Client& c) {
  return table::LoadedForm(c, QStringLiteral("huifu"));
}

forms::Form* LoadedChuPai(core::Client& c) {
  return table::LoadedForm(c, QStringLiteral("ChuPai"));
}

forms::Form* LoadedInformation(core::Client& c) {
  return table::LoadedForm(c, QStringLiteral("Information"));
}

forms::Form* LoadedVosSet(core::Client& c) {
  return table::LoadedForm(c, QStringLiteral("VosSet"));
}

forms::Form* LoadedScore(core::Client& c) {
  // Score and Hero come from the client's accessors rather than by name; IfLoaded filters out
  // unloaded ones.
  return IfLoaded(&c.Score());
}

forms::Form* LoadedHero(core::Client& c) {
  return IfLoaded(&c.Hero());
}

void OtherPanelOpens(core::Client& c) {
  // The bank state is set to 2 only while the item plug-in runs.
  if (items::PropRunning(c)) items::Prop_setbankstate(c, 2);
}

void ToggleLeaveDialog(core::Client& c) {
  // The plug-in is told in both branches, even when the dialog is being closed.
  OtherPanelOpens(c);
  core::frmExit& dialog = c.frmExit();
  if (dialog.Visible()) {
    dialog.Hide();
    return;
  }
  core::CenterOnTable(c, dialog);
  // Label2 shows only while playing and not watching.
  dialog.Label2.SetVisible(c.session.g_bPlaying && !c.session.g_bWatching);
  dialog.Show();
}

}  // namespace tobrin::window
