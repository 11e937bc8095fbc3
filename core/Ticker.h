#pragma once
// The two ticker lines Sysmsg(0) and Sysmsg(1) of the table window, as the core writes them.

#include <QString>

namespace tobrin::core {

class Client;

void ClearTicker(Client& c, int line);
// Clears the line and shows the text in it.
void SetTicker(Client& c, int line, const QString& text);

}  // namespace tobrin::core
