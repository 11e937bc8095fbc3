/*
 * Runs the chat log window. Design lays out a borderless 320 by 180 pixel window with a close
 * strip over a list. Form_Load places the window against the table window. A click on the strip,
 * or an Alt and C key pair in the list, hides the window. TalkWindow makes the one shared instance
 * at its first use. Lbchat_Click toggles the window and places it on top.
 */
#include "window/Talk.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "resources/PictureManifest.h"
#include "table/MainForm.h"
#include "window/WindowForms.h"

namespace tobrin::window {

namespace {

// Layout is written in pixels and scaled to twips by this factor, so the window's 320 pixel width
// becomes 320 * kTwips.
constexpr int kTwips = forms::kTwipsPerPixel;
// These are the Windows virtual-key codes for Alt and for the C key.
constexpr int kAltKey = 18;
constexpr int kCKey = 67;

}  // namespace

void DesignCloseStrip(forms::Label& strip) {
  strip.SetBackStyle(forms::kBackTransparent);
  // The strip spans the list's width (305 px from x 8) and runs from the top edge down to just
  // past the list's top at y 16.
  strip.Move(8 * kTwips, 0, 305 * kTwips, 17 * kTwips);
  table::UseTablePointer(strip);
}

Talk::Talk(forms::Forms& forms, core::Client& client)
    : Form(forms, QStringLiteral("Talk")),
      Label1(*this, QStringLiteral("Label1")),
      Text1(*this, QStringLiteral("Text1")),
      c_(client) {
  Form_Load = [this] { Form_Load_(); };
  Label1.Click = [this] { Label1_Click(); };
  Text1.KeyDown = [this](int& keyCode, int) { Text1_KeyDown(keyCode); };
}

void Talk::Design() {
  SetCaption(QStringLiteral("聊天"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 320 * kTwips, 180 * kTwips);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kTalkPicture));
  DesignCloseStrip(Label1);
  forms::FontSpec font;
  font.name = QStringLiteral("宋体");
  font.size = 9;
  Text1.SetFont(font);
  Text1.SetBackColor(forms::Rgb(255, 250, 235));
  Text1.SetForeColor(forms::Rgb(60, 30, 0));
  Text1.Move(8 * kTwips, 16 * kTwips, 305 * kTwips, 158 * kTwips);
}

void Talk::Form_Load_() {
  core::SetUpDialog(*this);
  const table::MainForm& table = c_.MainForm();
  // These offsets are fractions of the table's size alone; the table's own Top and Left are not
  // added here.
  SetTop(0.66 * table.Height());
  SetLeft(0.3 * table.Width());
}

void Talk::Label1_Click() {
  Hide();
}

// Alt sets the first flag and C sets the second; any other key clears both. So Alt then C hides
// the window, and so does C then Alt, but Alt, Shift, C does not. The flags live in the client's
// window state, so they persist between keystrokes.
void Talk::Text1_KeyDown(int keyCode) {
  std::array<int16_t, 2>& hot = c_.window.g_nHotKey;
  if (keyCode == kAltKey) {
    hot[0] = 1;
  } else if (keyCode == kCKey) {
    hot[1] = 1;
  } else {
    hot = {0, 0};
  }
  if (hot[0] == 1 && hot[1] == 1) {
    // The flags are reset before hiding so that the next Alt or C starts a fresh pair.
    hot = {0, 0};
    Hide();
  }
}

Talk& TalkWindow(core::Client& c) {
  // The first call constructs the window with the forms and the client; later calls return the
  // same instance until an unload clears the slot.
  return MadeAtFirstUse(c, c.window.talk, c.Forms(), c);
}

void Lbchat_Click(core::Client& c) {
  Talk& talk = TalkWindow(c);
  if (talk.Visible()) {
    talk.Hide();
    return;
  }
  talk.Show();
  talk.SetTopMost(true);
  const table::MainForm& table = c.MainForm();
  // Below scale 1 the window is placed by fractions of the table's size only. Otherwise the
  // table's position is added: a table at Top 1000 with Height 6000 gives Top 1000 + 3960 = 4960.
  if (c.display.g_sngScaleY < 1) {
    talk.SetTop(0.6 * table.Height());
    talk.SetLeft(0.22 * table.Width());
  } else {
    talk.SetTop(table.Top() + 0.66 * table.Height());
    talk.SetLeft(table.Left() + 0.3 * table.Width());
  }
}

}  // namespace tobrin::window
