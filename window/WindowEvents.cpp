/*
 * Connects the table window's control events to the window subsystem's handlers, grouped by area.
 * Each lambda captures the client by reference, so the client must outlive the table window's
 * handlers. WireWindowEvents guards the wiring with eventsWired so it runs once per client, then
 * hands the chat handlers to WireChatEvents.
 */
#include "window/WindowEvents.h"

#include "core/Client.h"
#include "table/MainForm.h"
#include "window/ChatEvents.h"
#include "window/HotKeys.h"
#include "window/Information.h"
#include "window/PanelButtons.h"
#include "window/Skin.h"
#include "window/WebPanels.h"
#include "window/WindowProcedures.h"

namespace tobrin::window {

namespace {

void WireChrome(core::Client& c, table::MainForm& f) {
  f.ImgClose.Click = [&c](int i) { ImgClose_Click(c, i); };
  f.ImgMin.Click = [&c](int i) { ImgMin_Click(c, i); };
  // One set of lambdas serves both the close and the minimise arrays. Each lambda captures the
  // close flag by value to tell the handler which array fired.
  for (bool close : {true, false}) {
    forms::ControlArray<forms::Image>& b = close ? f.ImgClose : f.ImgMin;
    // The button, shift and coordinates are dropped; only the array index reaches the handler.
    b.MouseDown = [&c, close](int i, int, int, double, double) {
      ChromeButton_MouseDown(c, close, i);
    };
    b.MouseUp = [&c, close](int i, int, int, double, double) { ChromeButton_MouseUp(c, close, i); };
    b.MouseMove = [&c, close](int i, int, int, double, double) {
      ChromeButton_MouseMove(c, close, i);
    };
  }
  // Only the mouse button reaches LbMove_MouseDown; LbMove_MouseMove gets no arguments.
  f.LbMove.MouseDown = [&c](int button, int, double, double) { LbMove_MouseDown(c, button); };
  f.LbMove.MouseMove = [&c](int, int, double, double) { LbMove_MouseMove(c); };
  f.Form_MouseMove = [&c](int, int, double, double) { Form_MouseMove(c); };
}

void WireButtons(core::Client& c, table::MainForm& f) {
  f.AnNiu.Click = [&c](int i) { AnNiu_Click(c, i); };
  f.AnNiu.MouseMove = [&c](int i, int, int, double, double) { AnNiu_MouseMove(c, i); };
  f.Operation.MouseMove = [&c](int i, int, int, double, double) { Operation_MouseMove(c, i); };
  f.imgDilan.MouseMove = [&c](int, int, double, double) { imgDilan_MouseMove(c); };
  f.Pic1.MouseMove = [&c](int, int, double, double) { Pic1_MouseMove(c); };
  f.imgLocation.MouseMove = [&c](int, int, double, double) { imgLocation_MouseMove(c); };
  f.Bank.MouseMove = [&c](int, int, double, double) { Bank_MouseMove(c); };
}

void WireKeys(core::Client& c, table::MainForm& f) {
  // The key code is passed by reference so the handler can change it for the control.
  f.Chat.KeyDown = [&c](int& key, int shift) { Chat_KeyDown(c, key, shift); };
  f.Pic1.KeyDown = [&c](int& key, int shift) { Pic1_KeyDown(c, key, shift); };
  f.Form_KeyDown = [&c](int& key, int shift) { Form_KeyDown(c, key, shift); };
}

void WireSeatCards(core::Client& c, table::MainForm& f) {
  // One hover lambda serves four arrays. Hovering any part of a seat's card reports the same index
  // to Tou_MouseMove.
  auto hover = [&c](int i, int, int, double, double) { Tou_MouseMove(c, i); };
  f.Tou.MouseMove = hover;
  f.Nid.MouseMove = hover;
  f.Cash.MouseMove = hover;
  f.Level.MouseMove = hover;
  f.imgDinglan.MouseMove = [&c](int, int, double, double) { imgDinglan_MouseMove(c); };
}

void WireWebPanels(core::Client& c, table::MainForm& f) {
  f.WebBrowser1.DocumentComplete = [&c](const QString&) { WebBrowser1_DocumentComplete(c); };
  f.WebBrowser1.NavigateError = [&c](const QString&, int) { WebBrowser1_NavigateError(c); };
  f.WebBrowser2.DocumentComplete = [&c](const QString&) { WebBrowser2_DocumentComplete(c); };
  f.WebBrowser2.NavigateError = [&c](const QString&, int) { WebBrowser2_NavigateError(c); };
  // The shuffle timer and both wealth controls are wired here with the web panels.
  f.TimerShuffle.OnTimer = [&c] { TimerShuffle_Timer(c); };
  f.Imgwealth.MouseMove = [&c](int, int, double, double) { Wealth_MouseMove(c); };
  f.lbwealth.MouseMove = [&c](int, int, double, double) { Wealth_MouseMove(c); };
}

}  // namespace

void WireWindowEvents(core::Client& c) {
  // The flag is set before any wiring, so a second call returns at once and no handler is
  // reassigned.
  if (c.window.eventsWired) return;
  c.window.eventsWired = true;
  table::MainForm& f = c.MainForm();
  WireChrome(c, f);
  WireButtons(c, f);
  WireKeys(c, f);
  WireSeatCards(c, f);
  WireWebPanels(c, f);
  WireChatEvents(c);
}

}  // namespace tobrin::window
