#pragma once
// The smaller windows the table's handlers show or hide: the rule hint ChuPai (created at its
// first use), and the loaded windows of other subsystems found by name; every one of them belongs
// to the table window.

#include <QString>

namespace tobrin::core {
class Client;
}
namespace tobrin::forms {
class Form;
}

namespace tobrin::table {

class ChuPai;

// The window belongs to the table window: the window system keeps it in front of the table,
// even where the table fills the screen.
void OwnedByTable(core::Client& c, forms::Form& window);
// The window of that name when it is loaded, else nullptr (hiding an unloaded window would
// load it for nothing).
forms::Form* LoadedForm(core::Client& c, const QString& name);
// The rule-hint window; created (not loaded) when it does not exist yet.
ChuPai& ChuPaiWindow(core::Client& c);
// Hides it when it is loaded.
void HideChuPai(core::Client& c);

}  // namespace tobrin::table
