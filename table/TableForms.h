#pragma once
// The smaller windows the table's handlers show or hide: the loaded windows of other subsystems
// found by name.

#include <QString>

namespace tobrin::core {
class Client;
}
namespace tobrin::forms {
class Form;
}

namespace tobrin::table {

// The window of that name when it is loaded, else nullptr (hiding an unloaded window would
// load it for nothing).
forms::Form* LoadedForm(core::Client& c, const QString& name);

}  // namespace tobrin::table
