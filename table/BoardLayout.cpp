// InitBoardLayout: the second half of the table's start-up layout (turn clock, action buttons,
// hand images, markers, ticker and chat box, web panel, the suit columns' faces and places, the
// covered-card counters, rule labels, wealth display and the own-items frame).
#include "core/Pictures.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbConvert.h"
#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"

namespace tobrin::table {

namespace {

void PlaceClock(MainForm& f, const TableScale& s) {
  // The digits are placed from the clock's resulting left and top, so the clock must be moved
  // first.
  f.Time_Img.Move(s.X(920), Sng(s.Y(668) + s.Y(90) + s.Y(20)), s.X(81), s.Y(38));
  f.Number.Move(Sng(f.Time_Img.Left() + s.X(48)), Sng(f.Time_Img.Top() + s.Y(5)), s.X(24), s.Y(24));
  if (s.Small()) {
    // The digits lie below the table with the clock until a turn message places both.
    f.Time_Img.SetLeft(s.X(920));
    f.Number.SetFontSize(12);
  }
}

void PlaceActionButtons(core::Client& c, const TableScale& s) {
  MainForm& f = c.MainForm();
  forms::Image& first = f.Operation[0];
  first.SetTop(s.Y(500));
  first.SetLeft(s.X(400));
  core::LoadGifById(first, c.images.g_strOpGif[0]);
  // Operation(0) must already exist. Items 1 to 5 are created here, before the loop below sizes
  // them.
  for (int i = 1; i <= 5; ++i) f.Operation.Load(i);
  const double screenWidthPx = c.Forms().Screen().Width() / 15;
  for (int i = 0; i <= 5; ++i) {
    forms::Image& b = f.Operation[i];
    c.table.g_vOpHover[i] = false;
    b.SetWidth(s.X(i < 3 ? 60 : 62));
    b.SetHeight(s.Y(i < 3 ? 40 : 25));
    if (i == 1 || i == 2) {
      // Buttons 1 and 2 take gifs 3 and 6 and share a spot 1.3 widths right of button 0. Buttons 3
      // to 5 take gifs 9, 11 and 13 and stack upward above imgLocation, with button 3 lowest.
      core::LoadGifById(b, c.images.g_strOpGif[3 * i]);
      b.SetTop(first.Top());
      b.SetLeft(Sng(first.Left() + 1.3 * first.Width()));
    } else if (i >= 3) {
      core::LoadGifById(b, c.images.g_strOpGif[2 * i + 3]);
      b.SetTop(Sng(f.imgLocation.Top() - (i - 2) * b.Height()));
      // Buttons 3 to 5 are right-aligned 10 units short of the screen width divided by 15.
      b.SetLeft(Sng(screenWidthPx - b.Width() - 10));
    }
    b.SetEnabled(false);
    b.SetVisible(false);
  }
  // Button 0 moves right last, by the same 1.3 widths that buttons 1 and 2 were placed from, so
  // all three end on one spot.
  first.SetLeft(Sng(first.Left() + 1.3 * first.Width()));
}

void CreateHandImages(MainForm& f, const TableScale& s) {
  // Item 0 of each seat's array must already exist. Items 1 to 12 make 13 per seat.
  for (int i = 1; i <= 12; ++i) {
    for (int seat = 0; seat < 4; ++seat) HandImages(f, seat).Load(i);
  }
  for (int i = 0; i <= 12; ++i) {
    // The own hand gets 90×120 scaled images, and the other seats get 80×108.
    f.cardImage0[i].SetWidth(s.X(90));
    f.cardImage0[i].SetHeight(s.Y(120));
    f.cardImage0[i].SetVisible(false);
    for (int seat = 1; seat < 4; ++seat) {
      forms::Image& image = HandImages(f, seat)[i];
      image.SetWidth(s.X(80));
      image.SetHeight(s.Y(108));
      image.SetVisible(false);
    }
  }
  for (int i = 1; i <= 7; ++i) f.imgVezrakuang.Load(i);
  for (int i = 0; i <= 7; ++i) f.imgVezrakuang[i].SetVisible(false);
}

void PlaceTickerAndChat(MainForm& f, const TableScale& s) {
  if (s.Small()) {
    // Small tables split (26·sy + 4) into two equal rows stacked from 696·sy − 2; with sy 0.8,
    // each row is 12.4. Full size uses two fixed 13-unit rows at 696 and 709.
    const double height = Sng((26 * s.sy + 4) / 2);
    f.Sysmsg[0].SetHeight(height);
    f.Sysmsg[1].SetHeight(height);
    f.Sysmsg[0].SetTop(Sng(696 * s.sy - 2));
    f.Sysmsg[1].SetTop(Sng(f.Sysmsg[0].Top() + f.Sysmsg[0].Height()));
  } else {
    f.Sysmsg[0].SetHeight(13);
    f.Sysmsg[1].SetHeight(13);
    f.Sysmsg[0].SetTop(696);
    f.Sysmsg[1].SetTop(709);
  }
  f.Lbchat.Move(s.X(594), s.Y(695), s.X(25), s.Y(33));
  f.Sysmsg[0].SetWidth(s.X(281));
  f.Sysmsg[0].SetLeft(s.X(312));
  f.Sysmsg[1].SetWidth(f.Sysmsg[0].Width());
  f.Sysmsg[1].SetLeft(f.Sysmsg[0].Left());
  f.Sysmsg[0].SetVisible(true);
  f.Sysmsg[1].SetVisible(true);
  f.SetFontSize(10);
  f.Chat.SetVisible(true);
  f.Chat.Move(s.X(312), s.Y(732), s.X(250), s.Y(33));
}

void PlaceWebPanel(MainForm& f, const TableScale& s) {
  f.Bird.Move(s.X(936), s.Y(680), s.X(82), s.Y(80));
  f.Bird.SetVisible(true);
  f.Bird.ZOrder(0);
  // The browser overlays Bird, inset by 2 units, at the same scaled size.
  f.WebBrowser1.Move(Sng(f.Bird.Left() + 2), Sng(f.Bird.Top() + 2), s.X(82), s.Y(80));
}

// Item i of each column shows rank i + 1; the columns are spades, hearts, clubs, diamonds.
void PlaceSuitColumns(core::Client& c, const TableScale& s) {
  MainForm& f = c.MainForm();
  for (int i = 0; i <= 12; ++i) {
    for (int row = 0; row < 4; ++row) {
      ColumnImages(f, row)[i].SetVisible(false);
      ColumnImages(f, row)[i].SetStretch(true);
    }
  }
  for (int suit = 0; suit <= 3; ++suit) {
    for (int i = 0; i <= 12; ++i) {
      // Suit 0 fills row 3 and suit 3 fills row 0. The code is suit times 16 plus the rank code,
      // so the ace of suit 1 is 16 + 14 = 30.
      const int code = 16 * suit + RankCode(static_cast<int16_t>(i + 1));
      core::LoadGifById(ColumnImages(f, 3 - suit)[i], c.images.g_strCardGif[code]);
    }
  }
  // The column sizes come from cardImage0(0), so CreateHandImages must have sized it first. Column
  // cards are 70% of its width and height.
  const double w = f.cardImage0[0].Width();
  const double h = f.cardImage0[0].Height();
  for (int i = 0; i <= 12; ++i) {
    for (int row = 0; row < 4; ++row) {
      ColumnImages(f, row)[i].SetWidth(Sng(0.7 * w));
      ColumnImages(f, row)[i].SetHeight(Sng(0.7 * h));
    }
  }
  for (int i = 12; i >= 0; --i) {
    // Item 12 sits at Y(200), and each lower item sits a quarter of Dianpai0(0)'s height further
    // down. Rows start at X(260) and are 1.5 hand-card widths apart.
    const double top = Sng(s.Y(200) + (12 - i) * 0.25 * f.Dianpai0[0].Height());
    for (int row = 0; row < 4; ++row) {
      ColumnImages(f, row)[i].SetTop(top);
      ColumnImages(f, row)[i].SetLeft(Sng(s.X(260) + row * 1.5 * w));
    }
  }
}

void PlaceLabels(core::Client& c, const TableScale& s) {
  MainForm& f = c.MainForm();
  f.Label2.SetLeft(0);
  f.Label3.SetLeft(s.X(285));
  f.Label4.SetLeft(s.X(685));
  for (forms::Label* l : {&f.Label2, &f.Label3, &f.Label4}) l->SetTop(s.Y(130));
  const double ruleTops[3] = {280, 312, 344};
  for (int i = 0; i < 3; ++i) {
    f.lbfont[i].SetVisible(false);
    f.lbfont[i].SetTop(s.Y(ruleTops[i]));
    f.lbfont[i].SetLeft(s.Small() ? Sng(424 * s.sx - 10) : s.X(424));
  }

  core::ProfileState& p = c.profiles;
  p.g_lngSeatWealth.fill(0);
  // A base of 100 puts the wealth image and label at (617 − 100)·sy. Every seat's wealth starts at
  // zero.
  p.g_WealthBase = 100;
  f.Imgwealth.SetLeft(s.X(4));
  f.Imgwealth.SetTop(Sng((617 - p.g_WealthBase) * s.sy));
  f.Imgwealth.ZOrder(0);
  f.Imgwealth.SetVisible(false);
  f.lbwealth.SetLeft(s.Small() ? Sng(56 * s.sx + 8) : s.X(56));
  f.lbwealth.SetFontSize(18);
  f.lbwealth.SetTop(Sng((617 - p.g_WealthBase) * s.sy));
  f.lbwealth.ZOrder(0);
  f.lbwealth.SetVisible(false);

  forms::Image& own = f.Tou[0];
  f.Proponeself.SetTop(Sng(own.Top() - 10));
  f.Proponeself.SetLeft(Sng(own.Left() - 10));
  // The frame reaches 10 units above and left of Tou(0), wherever it already stands. Its height
  // grows by 35 − 7·sx and its width by 15.
  f.Proponeself.SetHeight(Sng(own.Height() + 35 - 7 * s.sx));
  f.Proponeself.SetWidth(Sng(own.Width() + 15));
  f.Proponeself.SetEnabled(true);
  f.Proponeself.ZOrder(0);
}

}  // namespace

// The order matters: PlaceSuitColumns sizes from cardImage0(0), which CreateHandImages sets. The
// scale is taken once and shared by every step.
void InitBoardLayout(core::Client& c) {
  MainForm& f = c.MainForm();
  const TableScale s = ScaleOf(c);
  PlaceClock(f, s);
  PlaceActionButtons(c, s);
  CreateHandImages(f, s);
  PlaceTickerAndChat(f, s);
  PlaceWebPanel(f, s);
  PlaceSuitColumns(c, s);
  PlaceLabels(c, s);
}

}  // namespace tobrin::table
