/*
 * Runs the quick-phrase window. Two lists share one rectangle under a close strip. On load, the
 * lists are filled from sections Phrase1 and Phrase2 of chat.ini in the program directory, each
 * with a "num" count and keys "1" to "n". Double-clicks go to List1_DblClick and List2_DblClick
 * with the client. QuickPhraseWindow makes the window at its first use.
 */
#include "window/huifu.h"

#include <QFileInfo>

#include "core/Client.h"
#include "core/IniFile.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "platform/app/App.h"
#include "platform/app/Paths.h"
#include "platform/app/RuntimeError.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/text/VbConvert.h"
#include "resources/PictureManifest.h"
#include "window/QuickPhrase.h"
#include "window/Talk.h"
#include "window/WindowForms.h"

namespace tobrin::window {

namespace {

constexpr int kTwips = forms::kTwipsPerPixel;

void DesignList(forms::ListBox& list) {
  forms::FontSpec font;
  font.name = QStringLiteral("华文新魏");
  font.size = 14.25;
  list.SetFont(font);
  list.SetBackColor(forms::Rgb(192, 255, 255));
  list.Move(8 * kTwips, 16 * kTwips, 305 * kTwips, 156 * kTwips);
}

// The phrase count as the file gives it, to the nearest integer. A count beyond what the lists
// can number is a broken file: no phrases rather than an error at every opening.
int PhraseCount(const QString& value) {
  // Val reads the number and RoundToInt16 rounds it, so "3.6" gives 4. A RuntimeError from either
  // gives 0.
  try {
    return text::RoundToInt16(text::Val(value));
  } catch (const app::RuntimeError&) {
    return 0;
  }
}

}  // namespace

huifu::huifu(forms::Forms& forms, core::Client& client)
    : Form(forms, QStringLiteral("huifu")),
      List1(*this, QStringLiteral("List1")),
      List2(*this, QStringLiteral("List2")),
      Label1(*this, QStringLiteral("Label1")),
      c_(client) {
  Form_Load = [this] { Form_Load_(); };
  Label1.Click = [this] { Label1_Click(); };
  List1.DblClick = [this] { List1_DblClick(c_); };
  List2.DblClick = [this] { List2_DblClick(c_); };
}

void huifu::Design() {
  SetCaption(QStringLiteral("快捷短语"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 320 * kTwips, 180 * kTwips);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kHuifuPicture));
  DesignList(List1);
  DesignList(List2);
  DesignCloseStrip(Label1);
}

void ReadPhraseList(const QString& iniPath, const QString& section, forms::ListBox& list) {
  core::classIniFile ini;
  ini.SetINIFileName(iniPath);
  // A count of 0 or below adds nothing, and items are appended in key order 1 to n.
  const int n = PhraseCount(ini.GetIniKey(section, QStringLiteral("num")));
  for (int i = 1; i <= n; ++i) list.AddItem(ini.GetIniKey(section, QString::number(i)));
}

void huifu::Form_Load_() {
  core::SetUpDialog(*this);
  const QString path = app::ProgramPath(c_.App().ProgramDir(), QStringLiteral("\\chat.ini"));
  // Without the file both lists stay empty but are still shown.
  if (QFileInfo(path).isFile()) {
    ReadPhraseList(path, QStringLiteral("Phrase1"), List1);
    ReadPhraseList(path, QStringLiteral("Phrase2"), List2);
  }
  List1.SetVisible(true);
  List1.ZOrder(0);
  // Both lists occupy the same rectangle; List2 is brought to the front last, so it ends up on
  // top.
  List2.SetVisible(true);
  List2.ZOrder(0);
}

void huifu::Label1_Click() {
  Hide();
}

huifu& QuickPhraseWindow(core::Client& c) {
  // The window is made at its first use and made again once an unload clears the slot.
  return MadeAtFirstUse(c, c.window.quickPhrases, c.Forms(), c);
}

}  // namespace tobrin::window
