// Placeholders: the other seats' plays, the playable cards and the local play come with the next
// step, the settlement sheet with its own issue; until then they leave the table as it is.
#include "table/TableProcedures.h"

namespace tobrin::table {

void ShowOtherPlay(core::Client&, const core::GameMessage&) {}
void ShowOtherKouPai(core::Client&, const core::GameMessage&) {}
void MarkPlayableCards(core::Client&, const core::GameMessage&) {}
void ShowGameResult(core::Client&, const core::GameMessage&) {}
void PlaySelectedCards(core::Client&, int16_t) {}

}  // namespace tobrin::table
