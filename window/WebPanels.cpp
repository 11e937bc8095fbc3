/*
 * Handles the table window's two web panels, the shuffle caption timer and the wealth tooltip. A
 * navigate error sets a failure flag in the window state that is never cleared here. So a later
 * DocumentComplete for that panel keeps it hidden.
 */
#include "window/WebPanels.h"

#include "core/Client.h"
#include "table/MainForm.h"

namespace tobrin::window {

void WebBrowser1_DocumentComplete(core::Client& c) {
  // After a navigate error, panel 1 ignores completions and stays as the error handler left it.
  if (c.window.g_vWeb1Failed) return;
  table::MainForm& f = c.MainForm();
  // The panel is placed 2 units inside the Bird frame's corner and brought to the front.
  f.WebBrowser1.SetTop(f.Bird.Top() + 2);
  f.WebBrowser1.SetLeft(f.Bird.Left() + 2);
  f.WebBrowser1.SetVisible(true);
  f.WebBrowser1.ZOrder(0);
}

void WebBrowser1_NavigateError(core::Client& c) {
  c.MainForm().WebBrowser1.SetVisible(false);
  c.window.g_vWeb1Failed = true;
}

void WebBrowser2_DocumentComplete(core::Client& c) {
  web::WebBrowser& panel = c.MainForm().WebBrowser2;
  if (c.window.g_bWeb2Failed) {
    panel.SetVisible(false);
    return;
  }
  panel.ZOrder(0);
  panel.SetVisible(true);
}

void WebBrowser2_NavigateError(core::Client& c) {
  c.MainForm().WebBrowser2.SetVisible(false);
  c.window.g_bWeb2Failed = true;
}

void TimerShuffle_Timer(core::Client& c) {
  WindowState& w = c.window;
  // The mask keeps the index within the four texts. The position then cycles 0, 1, 2, 3, 0.
  c.MainForm().LblShuffle.SetCaption(w.g_strShuffleText[w.g_nShufflePos & 3]);
  w.g_nShufflePos = w.g_nShufflePos >= 3 ? 0 : static_cast<int16_t>(w.g_nShufflePos + 1);
}

void Wealth_MouseMove(core::Client& c) {
  // A zero multiple leaves both tooltips unchanged.
  if (c.profiles.isWealthMutiple == 0) return;
  table::MainForm& f = c.MainForm();
  const QString tip = QStringLiteral("财富加倍 ×") + f.lbwealth.Caption();
  f.Imgwealth.SetToolTipText(tip);
  f.lbwealth.SetToolTipText(tip);
}

}  // namespace tobrin::window
