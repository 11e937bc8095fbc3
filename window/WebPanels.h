#pragma once
// The two web panels of the table window (the advertisement panel in its frame Bird, and the
// seat-change page), the caption of the seat-change show, and the wealth display's tooltip. The
// panels never open a context menu (the platform's web panel has none).

#include <QString>

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

void WebBrowser1_DocumentComplete(core::Client& c);
void WebBrowser1_NavigateError(core::Client& c);
void WebBrowser2_DocumentComplete(core::Client& c);
void WebBrowser2_NavigateError(core::Client& c);
// One step of the seat-change caption (every 300 ms while the show runs).
void TimerShuffle_Timer(core::Client& c);
// The mouse over the wealth picture or its label.
void Wealth_MouseMove(core::Client& c);

}  // namespace tobrin::window
