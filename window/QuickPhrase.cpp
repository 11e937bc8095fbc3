/*
 * Drives the phrase window huifu from the bottom bar's two phrase pictures. A click hides the talk
 * window, then opens the phrase window over the bottom bar on list 1 or list 2, switches lists, or
 * closes it. A double-click on a phrase builds a chat message and writes the list and phrase
 * number into it. It then passes the message with the phrase text to ApplyPhraseLineRule and hides
 * the window. Hover pictures load on the first mouse move; imgLocation_MouseMove puts the normal
 * ones back.
 */
#include "window/QuickPhrase.h"

#include <cstdint>

#include "core/Client.h"
#include "core/Pictures.h"
#include "table/MainForm.h"
#include "window/ChatInput.h"
#include "window/Talk.h"
#include "window/huifu.h"

namespace tobrin::window {

namespace {

constexpr int kWord1HoverGif = 518;
constexpr int kWord2HoverGif = 519;
// Byte offsets in the chat message: the list at 9, the phrase number at 10, and at 13 a letter set
// only for list 2.
constexpr int kPhraseListByte = 9;
constexpr int kPhraseNumberByte = 10;
constexpr int kVoiceLetterByte = 13;
constexpr uint8_t kSecondListLetter = 0x61;  // "a"

// Puts the phrase window where the bottom bar's pictures are (twips of the screen).
void PlaceOverBottomBar(core::Client& c, huifu& window) {
  const table::MainForm& f = c.MainForm();
  // Only a scale of exactly 1 or below 1 is placed; above 1, the window keeps its last place.
  if (c.display.g_sngScaleX == 1.0f) {
    window.SetTop(f.Pic1.Top() + f.Top() + 0.66 * f.Pic1.Height());
    window.SetLeft(f.Pic1.Left() + f.Left() + 0.3 * f.Pic1.Width());
  } else if (c.display.g_sngScaleX < 1) {
    window.SetTop(f.Pic1.Top() + f.Top() + 0.6 * f.Height());
    window.SetLeft(f.Pic1.Left() + f.Left() + 0.22 * f.Width());
  }
}

// Opens the window on the list, switches to it, or closes the window when it shows that list.
void ToggleList(core::Client& c, int list, bool showFirst) {
  if (c.window.talk != nullptr && c.window.talk->Loaded() && c.window.talk->Visible()) {
    c.window.talk->Hide();
  }
  huifu& window = QuickPhraseWindow(c);
  forms::ListBox& wanted = list == 1 ? window.List1 : window.List2;
  forms::ListBox& other = list == 1 ? window.List2 : window.List1;
  if (!window.Visible()) {
    // For list 1, the window shows before it is placed and its list chosen; for list 2, after. The
    // list shown is the same either way.
    if (showFirst) window.Show();
    window.SetTopMost(true);
    PlaceOverBottomBar(c, window);
    wanted.SetVisible(true);
    other.SetVisible(false);
    if (!showFirst) window.Show();
    return;
  }
  // A visible window already on the wanted list closes; on the other list, it switches.
  if (wanted.Visible()) {
    window.Hide();
  } else {
    wanted.SetVisible(true);
    other.SetVisible(false);
  }
}

void SendPhrase(core::Client& c, int list) {
  huifu& window = QuickPhraseWindow(c);
  forms::ListBox& phrases = list == 1 ? window.List1 : window.List2;
  core::GameMessage message = NewChatMessage(c);
  if (phrases.ListCount() == 0) return;
  // A number beyond the byte would name another phrase: such a phrase goes as plain chat text.
  const int number = phrases.ListIndex() + 1;
  if (number <= UINT8_MAX) {
    message[kPhraseListByte] = static_cast<uint8_t>(list);
    message[kPhraseNumberByte] = static_cast<uint8_t>(number);
    if (list == 2) message[kVoiceLetterByte] = kSecondListLetter;
  }
  ApplyPhraseLineRule(c, message, phrases.Text());
  // The window hides after every double-click on a filled list.
  window.Hide();
}

void ShowHover(bool& hover, forms::Image& image, int gif) {
  if (hover) return;
  hover = true;
  core::LoadGifById(image, gif);
}

}  // namespace

void imgword1_Click(core::Client& c) {
  ToggleList(c, 1, true);
}

void imgword2_Click(core::Client& c) {
  ToggleList(c, 2, false);
}

void imgword1_MouseMove(core::Client& c) {
  ShowHover(c.window.g_bWord1Hover, c.MainForm().imgword1, kWord1HoverGif);
}

void imgword2_MouseMove(core::Client& c) {
  ShowHover(c.window.g_bWord2Hover, c.MainForm().imgword2, kWord2HoverGif);
}

void List1_DblClick(core::Client& c) {
  SendPhrase(c, 1);
}

void List2_DblClick(core::Client& c) {
  SendPhrase(c, 2);
}

}  // namespace tobrin::window
