/*
 * Paints the table window's frame and runs its minimise and close buttons. DrawFormSkin wires the
 * window events and cuts the skin picture into a three-by-three grid. It paints the corners at
 * their own size and the edges stretched to the window, then places the icon, the two buttons at
 * the top right and the drag strip before them. Element 0 of each button array is the visible
 * button and takes its picture from elements 1 to 3. m_bBtnNormal says both show their normal
 * picture: a hover clears it, and a move over the strip or the frame sets it again.
 */
#include "window/Skin.h"

#include "core/Client.h"
#include "platform/forms/Input.h"
#include "platform/forms/MousePointer.h"
#include "table/MainForm.h"
#include "window/PanelButtons.h"
#include "window/WindowEvents.h"
#include "window/WindowForms.h"
#include "window/WindowProcedures.h"

namespace tobrin::window {

namespace {

// The skin picture's grid in twips: 120 wide side columns (the left at 0, the right at 570),
// the middle column from 120; rows 300 high at the top, 2880 in the middle, 120 at the bottom.
constexpr double kSide = 120;
constexpr double kRightColumn = 570;
constexpr double kTopRow = 300;
constexpr double kMiddleRow = 2880;
constexpr double kBottomRow = 120;
// The source top of the bottom row: kTopRow + kMiddleRow = 300 + 2880.
constexpr double kBottomRowTop = 3180;

forms::ControlArray<forms::Image>& Button(table::MainForm& f, bool close) {
  return close ? f.ImgClose : f.ImgMin;
}

void ShowChromePicture(table::MainForm& f, bool close, int picture) {
  forms::ControlArray<forms::Image>& b = Button(f, close);
  // Copies the picture of holder element picture into the visible element 0.
  b[0].SetPicture(b[picture].GetPicture());
}

void RestoreChromeButtons(core::Client& c) {
  // The flag makes the restore run once per hover, not on every mouse move.
  if (c.window.m_bBtnNormal) return;
  c.window.m_bBtnNormal = true;
  table::MainForm& f = c.MainForm();
  ShowChromePicture(f, true, kChromeNormal);
  ShowChromePicture(f, false, kChromeNormal);
}

}  // namespace

void DrawFormSkin(core::Client& c) {
  WireWindowEvents(c);
  table::MainForm& f = c.MainForm();
  const forms::Picture& skin = f.Skin.GetPicture();
  const double w = f.Width();
  const double h = f.Height();
  const double middleWidth = w - 2 * kSide;
  const double middleHeight = h - kTopRow - kBottomRow;
  f.PaintPicture(skin, 0, 0, kSide, kTopRow, 0, 0, kSide, kTopRow);
  // The top edge stretches the 120-wide source middle column to the width less both sides; a
  // window 9000 wide gives 8760.
  f.PaintPicture(skin, kSide, 0, middleWidth, kTopRow, kSide, 0, kSide, kTopRow);
  f.PaintPicture(skin, w - kSide, 0, kSide, kTopRow, kRightColumn, 0, kSide, kTopRow);
  // The side columns stretch the 2880-high middle row to the window's height less 300 + 120.
  f.PaintPicture(skin, 0, kTopRow, kSide, middleHeight, 0, kTopRow, kSide, kMiddleRow);
  f.PaintPicture(skin, w - kSide, kTopRow, kSide, middleHeight, kRightColumn, kTopRow, kSide,
                 kMiddleRow);
  f.PaintPicture(skin, 0, h - kBottomRow, kSide, kBottomRow, 0, kBottomRowTop, kSide, kBottomRow);
  f.PaintPicture(skin, kSide, h - kBottomRow, middleWidth, kBottomRow, kSide, kBottomRowTop, kSide,
                 kBottomRow);
  f.PaintPicture(skin, w - kSide, h - kBottomRow, kSide, kBottomRow, kRightColumn, kBottomRowTop,
                 kSide, kBottomRow);

  // The icon is placed only when the window has one.
  if (!f.Icon().IsNull()) {
    f.ImgIcon.SetStretch(true);
    f.ImgIcon.SetPicture(f.Icon());
    f.ImgIcon.Move(50, 50, 240, 240);
  }
  forms::Image& close = f.ImgClose[0];
  // Close stands 70 twips inside the right of the scale width; minimise stands 30 to its left.
  // Both are 25 from the top.
  close.Move(f.ScaleWidth() - close.Width() - 70, 25);
  close.SetPicture(f.ImgClose[kChromeNormal].GetPicture());
  close.ZOrder(0);
  forms::Image& min = f.ImgMin[0];
  min.Move(close.Left() - min.Width() - 30, 25);
  min.SetPicture(f.ImgMin[kChromeNormal].GetPicture());
  min.ZOrder(0);
  // The strip runs from 290 to the minimise button and is 50 taller than the close button.
  f.LbMove.Move(290, 0, min.Left() - 290, close.Height() + 50);
  f.lcaption.Move(300, 25);
  f.lcaption.SetForeColor(0xFFFFFF);
}

void ImgClose_Click(core::Client& c, int index) {
  if (index == 0) AnNiu_Click(c, kExitButton);
}

void ChromeButton_MouseDown(core::Client& c, bool close, int index) {
  // Down shows the pressed picture and up the hover one; neither changes m_bBtnNormal.
  if (index == 0) ShowChromePicture(c.MainForm(), close, kChromePressed);
}

void ChromeButton_MouseUp(core::Client& c, bool close, int index) {
  if (index == 0) ShowChromePicture(c.MainForm(), close, kChromeHover);
}

void ChromeButton_MouseMove(core::Client& c, bool close, int index) {
  // Only the first move after a restore loads the hover picture.
  if (index != 0 || !c.window.m_bBtnNormal) return;
  ShowChromePicture(c.MainForm(), close, kChromeHover);
  c.window.m_bBtnNormal = false;
}

void LbMove_MouseDown(core::Client& c, int button) {
  if (button != forms::kLeftButton) return;
  // The talk and phrase windows hide before the drag begins.
  HideIfLoaded(LoadedTalk(c));
  HideIfLoaded(LoadedQuickPhrases(c));
  table::MainForm& f = c.MainForm();
  f.LbMove.SetMousePointer(forms::kPointerSizeAll);
  f.StartDrag();
}

void LbMove_MouseMove(core::Client& c) {
  RestoreChromeButtons(c);
  c.MainForm().LbMove.SetMousePointer(forms::kPointerArrow);
}

void Form_MouseMove(core::Client& c) {
  RestoreChromeButtons(c);
}

}  // namespace tobrin::window
