/*
 * The ranking window. Design gives each of the four seats an avatar, a name, an amount list and a
 * total label in fixed twip columns, with a hand-number list at the left. Loading centres the
 * window and scrolls every list to its last line. A click in any list makes the other four take
 * its selected line and top line. A double-click passes the line's 1-based hand number to
 * ShowHand, which WireScoreWindows sets once per client.
 */
#include "table/Hero.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "resources/PictureManifest.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"

namespace tobrin::table {

namespace {

// Twip columns per seat: avatar and list, name, and total.
constexpr double kSeatLeft[4] = {2040, 3960, 5880, 7920};
constexpr double kNameLeft[4] = {2640, 4560, 6480, 8520};
constexpr double kTotalLeft[4] = {2160, 4080, 6000, 8040};

void Follow(forms::ListBox& list, int selected, int top) {
  // The lists run line for line; one that is shorter (it never is) keeps its place.
  if (selected < list.ListCount()) list.SetListIndex(selected);
  if (top < list.ListCount()) list.SetTopIndex(top);
}

}  // namespace

Hero::Hero(forms::Forms& forms)
    : Form(forms, QStringLiteral("Hero")),
      Label1(*this, QStringLiteral("Label1")),
      Num(*this, QStringLiteral("Num")),
      Tou(*this, QStringLiteral("Tou"), 4),
      ID(*this, QStringLiteral("ID"), 4),
      Grade(*this, QStringLiteral("Grade"), 4),
      Label2(*this, QStringLiteral("Label2")),
      sunScore(*this, QStringLiteral("sunScore"), 4),
      Image1(*this, QStringLiteral("Image1"), 2) {
  Form_Load = [this] { Form_Load_(); };
  Image1.Click = [this](int index) { Image1_Click(index); };
  Num.Click = [this] { Num_Click(); };
  Grade.Click = [this](int index) { Grade_Click(index); };
  Num.DblClick = [this] {
    // ListIndex is -1 with no selection, so the hand number becomes 0.
    if (ShowHand) ShowHand(static_cast<int16_t>(Num.ListIndex() + 1));
  };
  Grade.DblClick = [this](int index) {
    if (ShowHand) ShowHand(static_cast<int16_t>(Grade[index].ListIndex() + 1));
  };
}

void Hero::Design() {
  SetCaption(QStringLiteral("英雄榜"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 9825, 6810);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kHeroPicture));
  const forms::OleColor paper = forms::Rgb(255, 250, 236);
  Label1.SetBackStyle(forms::kBackTransparent);
  Label1.SetCaption(QStringLiteral("局 数"));
  Label1.SetAutoSize(true);
  Label1.Move(720, 480);
  Num.Move(120, 1080, 1815, 4650);
  Num.SetBackColor(paper);
  for (int i = 0; i < 4; ++i) {
    Tou[i].SetStretch(true);
    Tou[i].Move(kSeatLeft[i], 360, 615, 615);
    ID[i].SetBackStyle(forms::kBackTransparent);
    ID[i].SetCaption(QStringLiteral("玩家") + QString::number(i));
    ID[i].Move(kNameLeft[i], 480, 570, 210);
    // Seat 2's list is 120 twips wider than the others.
    Grade[i].Move(kSeatLeft[i], 1080, i == 2 ? 1935 : 1815, 4650);
    Grade[i].SetBackColor(paper);
    sunScore[i].SetBackStyle(forms::kBackTransparent);
    sunScore[i].Move(kTotalLeft[i], 6120, 1695, 375);
  }
  Label2.SetBackStyle(forms::kBackTransparent);
  Label2.SetCaption(QStringLiteral("输赢总分："));
  Label2.SetAutoSize(true);
  Label2.Move(480, 6120);
  DesignCloseButtons(Image1, 9000, resources::layout::kHeroImage1_0,
                     resources::layout::kHeroImage1_1);
}

void Hero::Form_Load_() {
  core::SetUpDialog(*this);
  SetWindowState(forms::kStateNormal);
  CenterOnTableWindow(*this);
  // Long lists open on their last lines; the hand numbers follow so the rows stay in line.
  for (int i = 0; i < 4; ++i) {
    // Setting the last line as the top index scrolls the list to its end. Empty lists are left
    // alone.
    if (Grade[i].ListCount() > 0) Grade[i].SetTopIndex(Grade[i].ListCount() - 1);
  }
  if (Num.ListCount() > 0) Num.SetTopIndex(Num.ListCount() - 1);
}

void Hero::Image1_Click(int) {
  Hide();
}

void Hero::FollowSelection(const forms::ListBox& from) {
  // Guard against reentry. Setting another list's index can raise its click, which would otherwise
  // call back in here.
  if (following_) return;
  following_ = true;
  // The destructor clears the flag on every way out, exceptions included.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{following_};
  const int selected = from.ListIndex();
  const int top = from.TopIndex();
  // The source list is skipped, so it keeps its own selection untouched.
  if (&from != &Num) Follow(Num, selected, top);
  for (int i = 0; i < 4; ++i) {
    if (&Grade[i] != &from) Follow(Grade[i], selected, top);
  }
}

void Hero::Num_Click() {
  FollowSelection(Num);
}

void Hero::Grade_Click(int index) {
  FollowSelection(Grade[index]);
}

void WireScoreWindows(core::Client& c) {
  // Wiring twice would only replace the handler, so the flag makes later calls return at once.
  if (c.table.settlement.windowsWired) return;
  c.table.settlement.windowsWired = true;
  // Captures the client by reference, so the client must outlive the Hero window's handler.
  c.Hero().ShowHand = [&c](int16_t hand) {
    LoadHandRecord(c, hand);
    Score& score = c.Score();
    // The score window is centred before it shows and is raised to the front after, so it appears
    // in place, over the table.
    CenterOnTableWindow(score);
    score.SetVisible(true);
    score.ZOrder(0);
  };
}

}  // namespace tobrin::table
