// InitSeatPanels: the first half of the table's start-up layout (avatars, seat labels, panel
// buttons, the location bar, ready marks, the run-time elements of the suit columns and the
// covered pile, the bank button).
#include "core/Pictures.h"
#include "table/CardEvents.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"

namespace tobrin::table {

namespace {

// AnNiu elements 0..8: element 0 is designed, and 1..8 are loaded at run time.
constexpr int kPanelButtons = 9;

// Avatar and label positions (Left, Top) by display position.
struct SeatPlaces {
  double nid[2];
  double cash[2];
  double level[2];
};
// Each row is one display position, 0 being the local player. Cash and level sit about 24 and 20
// below the name.
constexpr SeatPlaces kSeatLabels[4] = {
    {{181, 700}, {181, 724}, {181, 744}},
    {{165, 15}, {165, 40}, {165, 64}},
    {{509, 15}, {509, 40}, {509, 64}},
    {{852, 15}, {852, 40}, {852, 64}},
};
constexpr double kOtherAvatars[3][2] = {{7, 15}, {350, 15}, {693, 15}};  // Left, Top
constexpr double kReadyMarks[4][2] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};

void PlaceAvatars(MainForm& f, const TableScale& s) {
  // Tou[0], the local avatar, is designed and larger. Elements 1..3 are loaded here and then
  // placed from kOtherAvatars.
  f.Tou[0].Move(s.X(10), s.Y(668), s.X(85), s.Y(90));
  f.Tou[0].ZOrder(0);
  for (int i = 1; i <= 3; ++i) {
    f.Tou.Load(i);
    f.Tou[i].SetWidth(s.X(70));
    f.Tou[i].SetHeight(s.Y(62));
    f.Tou[i].SetVisible(true);
    f.Tou[i].ZOrder(0);
  }
  for (int i = 1; i <= 3; ++i) {
    f.Tou[i].SetTop(s.Y(kOtherAvatars[i - 1][1]));
    f.Tou[i].SetLeft(s.X(kOtherAvatars[i - 1][0]));
  }
}

// The normal picture of each button; index 6 (the start button's continue picture) is skipped.
int NormalPictureIndex(int button) {
  // Buttons 0..2 map to pictures 0, 2, 4, and button 3 onward to 8, 10, …. For example, button 8
  // uses 18.
  return button <= 2 ? 2 * button : 2 * button + 2;
}

void PlacePanelButtons(core::Client& c, const TableScale& s) {
  MainForm& f = c.MainForm();
  for (int i = 1; i < kPanelButtons; ++i) {
    f.AnNiu.Load(i);
    f.AnNiu[i].SetVisible(true);
    f.AnNiu[i].ZOrder(0);
  }
  for (int i = 0; i < kPanelButtons; ++i) {
    c.window.g_bBtnLocked[i] = false;
    c.table.g_vBtnHover[i] = false;
    f.AnNiu[i].SetWidth(s.X(i == 0 ? 50 : 60));
    f.AnNiu[i].SetHeight(s.Y(30));
    core::LoadGifById(f.AnNiu[i], c.images.g_strBtnGif[NormalPictureIndex(i)]);
  }
  // Every button starts unlocked and not hovered, except button 2, which starts locked.
  c.window.g_bBtnLocked[2] = true;

  f.AnNiu[0].SetTop(s.Y(730));
  f.AnNiu[0].SetLeft(s.X(573));
  f.AnNiu[1].SetTop(s.Y(699));
  f.AnNiu[1].SetLeft(s.X(648));
  // From button 2 on, each sits 70 right of the one before on the same top. Button 5 instead
  // starts a second row 32 below button 1, at its left, so 6..8 follow it.
  for (int i = 2; i <= 8; ++i) {
    forms::Image& b = f.AnNiu[i];
    if (i == 5) {
      b.SetLeft(f.AnNiu[1].Left());
      b.SetTop(Sng(f.AnNiu[1].Top() + s.Y(32)));
    } else {
      b.SetTop(f.AnNiu[i - 1].Top());
      b.SetLeft(Sng(f.AnNiu[i - 1].Left() + s.X(70)));
    }
  }
}

void PlaceSeatLabels(MainForm& f, const TableScale& s) {
  for (int i = 1; i <= 3; ++i) {
    f.Nid.Load(i);
    f.Cash.Load(i);
    f.Level.Load(i);
    f.Nid[i].SetVisible(true);
    f.Cash[i].SetVisible(true);
    f.Level[i].SetVisible(true);
    // Small layouts use font size 8 for Cash and Level, Level[0] included.
    if (s.Small()) {
      f.Cash[i].SetFontSize(8);
      f.Level[i].SetFontSize(8);
      f.Level[0].SetFontSize(8);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const SeatPlaces& p = kSeatLabels[i];
    // The two-argument Move sets only Left and Top, keeping each label's size.
    f.Nid[i].Move(s.X(p.nid[0]), s.Y(p.nid[1]));
    f.Cash[i].Move(s.X(p.cash[0]), s.Y(p.cash[1]));
    f.Level[i].Move(s.X(p.level[0]), s.Y(p.level[1]));
  }
}

void PlaceLocationBar(MainForm& f, const TableScale& s) {
  f.Location.SetTop(s.Y(668));
  f.Location.SetLeft(s.X(760));
  f.Location.ZOrder(0);
  f.imgword1.Move(s.X(640), s.Y(659), s.X(57), s.Y(13));
  f.imgword2.Move(s.X(640), s.Y(675), s.X(57), s.Y(13));
  f.imgLocation.SetStretch(true);
  f.imgLocation.Move(s.X(632), s.Y(654), s.X(394), s.Y(39));
}

void PlaceReadyMarks(MainForm& f, const TableScale& s) {
  for (int i = 1; i <= 3; ++i) {
    f.OK.Load(i);
    f.OK[i].SetVisible(false);
  }
  for (int i = 0; i < 4; ++i) {
    f.OK[i].SetTop(s.Y(kReadyMarks[i][1]));
    f.OK[i].SetLeft(s.X(kReadyMarks[i][0]));
  }
}

void PlaceBank(MainForm& f, const TableScale& s) {
  // Only on small layouts is Bank resized, from its current size, and placed at 696, 657 instead
  // of 700, 660.
  if (s.Small()) {
    f.Bank.SetWidth(Sng(f.Bank.Width() * s.sx));
    f.Bank.SetHeight(Sng(f.Bank.Height() * s.sy));
    f.Bank.SetLeft(s.X(696));
    f.Bank.SetTop(s.Y(657));
  } else {
    f.Bank.SetLeft(s.X(700));
    f.Bank.SetTop(s.Y(660));
  }
  f.Bank.SetVisible(true);
  f.Bank.ZOrder(0);
}

}  // namespace

void InitSeatPanels(core::Client& c) {
  MainForm& f = c.MainForm();
  const TableScale s = ScaleOf(c);
  // The card and play handlers go on with the seat panels: both once per process.
  WireCardEvents(c);
  PlaceAvatars(f, s);
  PlacePanelButtons(c, s);
  PlaceSeatLabels(f, s);
  PlaceLocationBar(f, s);
  PlaceReadyMarks(f, s);
  // Elements 1..12 join the designed element 0, giving the 13 images that InitTable's 0..12 loops
  // expect.
  for (int i = 1; i <= 12; ++i) {
    f.Dianpai0.Load(i);
    f.Dianpai1.Load(i);
    f.Dianpai2.Load(i);
    f.Dianpai3.Load(i);
    f.kouPai.Load(i);
  }
  // The same two fields are reset at the end of InitTable.
  c.items.Prop_bExitAfterShow = false;
  c.items.Prop_nEndShowState = 0;
  PlaceBank(f, s);
}

}  // namespace tobrin::table
