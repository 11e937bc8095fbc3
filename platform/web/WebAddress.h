#pragma once
#include <QString>

namespace tobrin::web {

// True for the addresses a panel loads: http and https with a host.
bool IsWebAddress(const QString& address);

}  // namespace tobrin::web
