#pragma once
// Installs the table window's card and play handlers on its controls.

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

void WireCardEvents(core::Client& c);

}  // namespace tobrin::table
