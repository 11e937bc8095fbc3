// Placeholders: the table layout, the new-hand reset and the card procedures
// come with the table play subsystem. Until then the layout steps only create
// the run-time elements of the control arrays that other code addresses, and
// everything else leaves the table as it is.
#include "table/TableProcedures.h"

#include "core/Client.h"
#include "table/MainForm.h"

namespace tobrin::table {

namespace {
template <class Array> void LoadElements(Array &array, int last) {
  for (int i = 1; i <= last; ++i) {
    if (!array.Exists(i))
      array.Load(i);
  }
}
} // namespace

void InitSeatPanels(core::Client &c) {
  MainForm &f = c.MainForm();
  LoadElements(f.AnNiu, 8);
  LoadElements(f.OK, 3);
  LoadElements(f.Tou, 3);
  LoadElements(f.Nid, 3);
  LoadElements(f.Cash, 3);
  LoadElements(f.Level, 3);
}

void InitBoardLayout(core::Client &c) {
  MainForm &f = c.MainForm();
  LoadElements(f.Operation, 5);
  LoadElements(f.cardImage0, 12);
}
void InitTable(core::Client &) {}
void InitPlayers(core::Client &) {}
void ClearPlayers(core::Client &) {}
void ShowDeal(core::Client &, const core::GameMessage &) {}
void ShowOtherPlay(core::Client &, const core::GameMessage &) {}
void ShowOtherKouPai(core::Client &, const core::GameMessage &) {}
void MarkPlayableCards(core::Client &, const core::GameMessage &) {}
void ShowGameResult(core::Client &, const core::GameMessage &) {}
void PlaySelectedCards(core::Client &, int16_t) {}
int16_t LowestCardIndex(core::Client &) { return 0; }

} // namespace tobrin::table
