// The table window's card handlers: raising and lowering cards, and the play gestures (a right
// click on a card or on the table, the play and cover buttons).
#include "table/CardEvents.h"

#include "platform/forms/Input.h"
#include "table/Cards.h"
#include "table/ChuPai.h"
#include "table/Hero.h"
#include "table/Layout.h"
#include "table/Score.h"
#include "table/Selection.h"
#include "table/TableForms.h"
#include "table/TableProcedures.h"
#include "table/TableSounds.h"

namespace tobrin::table {

namespace {

bool MayPlayNow(core::Client& c) {
  // Playing needs both the right to play and the player's turn.
  return c.table.g_bRightPlay && c.tick.g_bMyTurn;
}

void HideIfLoaded(forms::Form* form) {
  if (form != nullptr && form->Loaded()) form->Hide();
}

}  // namespace

void cardImage0_MouseDown(core::Client& c, int index, int button, int /*shift*/, double /*x*/,
                          double /*y*/) {
  // A right click plays the selected cards whichever card was clicked, and it resets
  // g_nTimeoutCount. It never raises or lowers a card.
  if (button == forms::kRightButton) {
    if (MayPlayNow(c) && c.session.g_bLoggedIn) {
      c.tick.g_nTimeoutCount = 0;
      PlaySelectedCards(c, 0);
    }
    return;
  }
  if (button != forms::kLeftButton || !IsInHand(c, static_cast<int16_t>(index))) return;
  forms::Image& card = c.MainForm().cardImage0[index];
  const int16_t restingTop = c.table.g_nHandTop;
  // A card at or below its resting top is raised by a fifth of its height. Any raised card drops
  // back to exactly the resting top.
  if (card.Top() >= restingTop) {
    card.SetTop(Sng(restingTop - card.Height() / 5));
    PlayCardSound(c, kRaiseSound);
  } else {
    card.SetTop(restingTop);
    PlayCardSound(c, kLowerSound);
  }
}

void Pic1_MouseDown(core::Client& c, int button, int /*shift*/, double /*x*/, double /*y*/) {
  // These popups hide on every click. A right click while logged out returns early, which leaves
  // Score and Hero showing.
  HideIfLoaded(LoadedForm(c, QStringLiteral("huifu")));
  HideIfLoaded(LoadedForm(c, QStringLiteral("Talk")));
  if (button == forms::kRightButton && MayPlayNow(c)) {
    if (!c.session.g_bLoggedIn) return;
    c.tick.g_nTimeoutCount = 0;
    PlaySelectedCards(c, 0);
  }
  HideIfLoaded(&c.Score());
  HideIfLoaded(&c.Hero());
}

void Operation_Click(core::Client& c, int index) {
  if (!c.session.g_bLoggedIn) return;
  if (c.table.chuPai != nullptr && c.table.chuPai->Loaded() && c.table.chuPai->Visible()) {
    c.table.chuPai->Hide();
  }
  // Buttons 0 to 2 need the turn. Buttons 0 and 2 play the selected cards, while button 1 and
  // buttons 3 to 5 do nothing more here beyond hiding chuPai.
  if (index >= 0 && index <= 2) {
    if (!c.tick.g_bMyTurn) return;
    c.tick.g_nTimeoutCount = 0;
  }
  if (index == 0 || index == 2) PlaySelectedCards(c, 0);
}

void WireCardEvents(core::Client& c) {
  MainForm& f = c.MainForm();
  // The handlers capture the client by reference, so the client must outlive the form's controls.
  f.cardImage0.MouseDown = [&c](int index, int button, int shift, double x, double y) {
    cardImage0_MouseDown(c, index, button, shift, x, y);
  };
  f.Pic1.MouseDown = [&c](int button, int shift, double x, double y) {
    Pic1_MouseDown(c, button, shift, x, y);
  };
  f.Operation.Click = [&c](int index) { Operation_Click(c, index); };
}

}  // namespace tobrin::table
