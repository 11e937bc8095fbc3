/*
 * Builds the score window. The constructor routes form load, mouse-down and close-button clicks to
 * member methods. Design lays out four columns of avatar, name and two lists, in twips, over the
 * score picture. On load the window is set up as a dialog and centred on the table window.
 * DesignCloseButtons and CenterOnTableWindow are free helpers that work on any form.
 */
#include "table/Score.h"

#include "core/Leave.h"
#include "core/Pictures.h"
#include "platform/forms/Forms.h"
#include "resources/PictureManifest.h"

namespace tobrin::table {

namespace {

constexpr int kLeftButton = 1;
// Columns are 2400 twips apart, and each name starts 720 twips right of its column.
constexpr double kColumnLeft[4] = {120, 2520, 4920, 7320};
constexpr double kNameLeft[4] = {840, 3240, 5640, 8040};

}  // namespace

Score::Score(forms::Forms& forms)
    : Form(forms, QStringLiteral("Score")),
      Tou(*this, QStringLiteral("Tou"), 4),
      ID(*this, QStringLiteral("ID"), 4),
      State(*this, QStringLiteral("State"), 8),
      Image1(*this, QStringLiteral("Image1"), 2) {
  // The handlers capture this, so they call the member methods of this window.
  Form_Load = [this] { Form_Load_(); };
  Form_MouseDown = [this](int button, int, double, double) { Form_MouseDown_(button); };
  Image1.Click = [this](int index) { Image1_Click(index); };
}

void Score::Design() {
  SetCaption(QStringLiteral("战绩板"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 9585, 7200);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kScorePicture));
  const forms::OleColor paper = forms::Rgb(255, 250, 236);
  for (int i = 0; i < 4; ++i) {
    Tou[i].SetStretch(true);
    Tou[i].Move(kColumnLeft[i], 480, 675, 615);
    ID[i].SetBackStyle(forms::kBackTransparent);
    ID[i].SetCaption(QStringLiteral("玩家") + QString::number(i));
    ID[i].Move(kNameLeft[i], 600, 570, 210);
    State[i].Move(kColumnLeft[i], 1320, 2175, 4890);
    // State[i + 4] is column i's final line, placed at top 6360 below the column list.
    State[i + 4].Move(kColumnLeft[i], 6360, 2175, 750);
  }
  for (int i = 0; i < 8; ++i) State[i].SetBackColor(paper);
  DesignCloseButtons(Image1, 8880, resources::layout::kScoreImage1_0,
                     resources::layout::kScoreImage1_1);
}

void Score::Form_Load_() {
  core::SetUpDialog(*this);
  CenterOnTableWindow(*this);
}

void Score::Form_MouseDown_(int button) {
  // Only button 1 starts the drag.
  if (button == kLeftButton) StartDrag();
}

void Score::Image1_Click(int) {
  Hide();
}

void DesignCloseButtons(forms::ControlArray<forms::Image>& buttons, double left,
                        std::string_view picture0, std::string_view picture1) {
  const std::string_view pictures[2] = {picture0, picture1};
  for (int i = 0; i < 2; ++i) {
    // Each button is 375 twips square, and the second starts 360 twips right of the first.
    buttons[i].Move(left + 360 * i, 120, 375, 375);
    buttons[i].SetStretch(true);
    buttons[i].SetPicture(core::LayoutPicture(buttons[i].OwnerForm().Registry(), pictures[i]));
  }
}

void CenterOnTableWindow(forms::Form& form) {
  for (forms::Form* other : form.Registry().LoadedForms()) {
    if (other->Name() == QStringLiteral("MainForm")) {
      // The first loaded form named "MainForm" is used. A table window 9000 high at top 500 puts a
      // 7200-high window at 1400.
      form.SetTop((other->Height() - form.Height()) / 2 + other->Top());
      form.SetLeft((other->Width() - form.Width()) / 2 + other->Left());
      return;
    }
  }
}

}  // namespace tobrin::table
