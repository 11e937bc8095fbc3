/*
 * The notice window for a choice of cards that breaks the rules. Design builds a borderless 240 x
 * 120 pixel window (sizes given in twips) with a background picture, a bold red notice centred
 * near the middle, and a transparent label over the whole window. Loading shows it on top, centred
 * on the table, and writes the notice. A click on the covering label hides the window again.
 */
#include "table/ChuPai.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "platform/forms/Forms.h"
#include "resources/PictureManifest.h"
#include "table/MainForm.h"

namespace tobrin::table {

namespace {
constexpr int kTwips = forms::kTwipsPerPixel;
}

ChuPai::ChuPai(forms::Forms& forms, core::Client& client)
    : Form(forms, QStringLiteral("ChuPai")),
      Label2(*this, QStringLiteral("Label2")),
      Label1(*this, QStringLiteral("Label1")),
      c_(client) {
  // Handlers are installed here, so they are in place before the form loads or any click arrives.
  Form_Load = [this] { Form_Load_(); };
  Label1.Click = [this] { Label1_Click(); };
}

void ChuPai::Design() {
  SetCaption(QStringLiteral("出牌非法"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  // Sizes are pixels times kTwips, because the window itself measures in twips.
  Move(0, 0, 240 * kTwips, 120 * kTwips);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kChuPaiPicture));
  forms::FontSpec font;
  font.size = 14.25;
  font.bold = true;
  Label2.SetFont(font);
  Label2.SetBackStyle(forms::kBackTransparent);
  Label2.SetAlignment(forms::kAlignCenter);
  Label2.SetForeColor(forms::Rgb(192, 0, 0));
  Label2.Move(20 * kTwips, 44 * kTwips, 200 * kTwips, 24 * kTwips);
  Label1.SetBackStyle(forms::kBackTransparent);
  Label1.Move(0, 0, 240 * kTwips, 120 * kTwips);
}

void ChuPai::Form_Load_() {
  core::SetUpDialog(*this);
  Show();
  SetTopMost(true);
  core::CenterOnTable(c_, *this);
  Label2.SetCaption(QStringLiteral("不符合规则！"));
  // ZOrder(0) brings a control to the front, so Label1 goes last and ends on top. Over the whole
  // window, it takes every click, which is why clicking anywhere hides the notice.
  Label2.ZOrder(0);
  Label1.ZOrder(0);
}

void ChuPai::Label1_Click() {
  Hide();
}

}  // namespace tobrin::table
