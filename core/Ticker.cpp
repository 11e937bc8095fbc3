/*
 * Each ticker line is a list that SetTicker empties before adding the text, so it shows only the
 * latest text.
 */
#include "core/Ticker.h"

#include "core/Client.h"
#include "table/MainForm.h"

namespace tobrin::core {

void ClearTicker(Client& c, int line) {
  c.MainForm().Sysmsg[line].Clear();
}

void SetTicker(Client& c, int line, const QString& text) {
  ClearTicker(c, line);
  c.MainForm().Sysmsg[line].AddItem(text);
}

}  // namespace tobrin::core
