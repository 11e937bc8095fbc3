#pragma once
// Installs the table window's handlers of the window subsystem: the frame, the panel and action
// buttons' pictures and clicks, the keys, the seat cards, the web panels, the seat-change caption
// and the wealth tooltip. Runs once per client; later calls do nothing.

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

void WireWindowEvents(core::Client& c);

}  // namespace tobrin::window
