#pragma once
// The smaller windows as the table window's buttons and keys reach them: hidden or unloaded only
// when they are loaded (touching an unloaded window would load it for nothing), and the leave
// dialog opened or closed.

#include <memory>
#include <utility>

#include "core/Client.h"
#include "platform/forms/Forms.h"
#include "table/TableForms.h"

namespace tobrin::window {

// A window of the table made (not loaded) at its first use and given to the forms, with `slot`
// pointing at it; an unload gives it back and clears the slot, so the next use makes a new one.
template <class W, class... Args>
W& MadeAtFirstUse(core::Client& c, W*& slot, Args&&... args) {
  if (slot == nullptr) {
    auto window = std::make_unique<W>(std::forward<Args>(args)...);
    W* made = window.get();
    table::OwnedByTable(c, *made);
    made->Form_Unload.Add([&slot](int&) { slot = nullptr; });
    c.Forms().Adopt(std::move(window));
    slot = made;
  }
  return *slot;
}

void HideIfLoaded(forms::Form* form);
void UnloadIfLoaded(forms::Form* form);
// The windows of the table by their names, when loaded, else nullptr.
forms::Form* LoadedTalk(core::Client& c);
forms::Form* LoadedQuickPhrases(core::Client& c);
forms::Form* LoadedChuPai(core::Client& c);
forms::Form* LoadedInformation(core::Client& c);
forms::Form* LoadedVosSet(core::Client& c);
forms::Form* LoadedScore(core::Client& c);
forms::Form* LoadedHero(core::Client& c);

// Another panel opens: a running item plug-in closes its bank view (setbankstate 2).
void OtherPanelOpens(core::Client& c);

// The leave dialog frmExit: hidden when it shows; otherwise centred on the table window, its
// warning shown only during a hand and never to a spectator, and shown. The item plug-in is told
// first that another panel opens.
void ToggleLeaveDialog(core::Client& c);

}  // namespace tobrin::window
