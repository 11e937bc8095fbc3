// Placeholder: the settlement sheet comes with its own issue; until then a result shows nothing.
#include "table/TableProcedures.h"

namespace tobrin::table {

void ShowGameResult(core::Client&, const core::GameMessage&) {}

}  // namespace tobrin::table
