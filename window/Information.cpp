/*
 * Builds and fills the player-profile card. Design lays out nine rows: a caption label at one left
 * and a value label from the Inf array at another, stacked by a fixed step. Form_Load_ then makes
 * the value labels auto-size, 12-point and transparent. For display positions 0 to 3 with a
 * non-empty nickname and no card already showing, Tou_MouseMove makes the card at its first use,
 * places it relative to Pic1 and the table window, writes the nine values in caption order and
 * shows it without activation. HideInformation hides a card that shows.
 */
#include "window/Information.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "core/VbText.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbConvert.h"
#include "resources/PictureManifest.h"
#include "table/MainForm.h"
#include "window/WindowForms.h"

namespace tobrin::window {

namespace {

// Row geometry in twips: row i stands at kFirstTop + kRowStep * i, so row 0 is at 600 and row 8 at
// 600 + 480 * 8 = 4440; both columns share one width and height.
constexpr int kRows = 9;
constexpr double kCaptionLeft = 360;
constexpr double kValueLeft = 1920;
constexpr double kFirstTop = 600;
constexpr double kRowStep = 480;
constexpr double kRowWidth = 1260;
constexpr double kRowHeight = 285;

// The captions in row order; the values array in Tou_MouseMove must keep this same order.
const QString kCaptions[kRows] = {
    QStringLiteral("玩家昵称"), QStringLiteral("性    别"), QStringLiteral("所 在 地"),
    QStringLiteral("积    分"), QStringLiteral("信 用 度"), QStringLiteral("登录次数"),
    QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数")};

}  // namespace

Information::Information(forms::Forms& forms)
    : Form(forms, QStringLiteral("Information")),
      Label1(*this, QStringLiteral("Label1")),
      Label2(*this, QStringLiteral("Label2")),
      Label3(*this, QStringLiteral("Label3")),
      Label4(*this, QStringLiteral("Label4")),
      Label5(*this, QStringLiteral("Label5")),
      Label6(*this, QStringLiteral("Label6")),
      Label7(*this, QStringLiteral("Label7")),
      Label8(*this, QStringLiteral("Label8")),
      Label9(*this, QStringLiteral("Label9")),
      Inf(*this, QStringLiteral("Inf"), kRows) {
  // The value labels' settings are applied by Form_Load_, run as the form's Form_Load handler, not
  // in the constructor.
  Form_Load = [this] { Form_Load_(); };
}

forms::Label& Information::CaptionLabel(int row) {
  // Maps rows 0 to 8 onto Label1 to Label9; callers must pass 0 to kRows - 1, as Design does.
  forms::Label* labels[kRows] = {&Label1, &Label2, &Label3, &Label4, &Label5,
                                 &Label6, &Label7, &Label8, &Label9};
  return *labels[row];
}

void Information::Design() {
  SetCaption(QStringLiteral("玩家信息"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  // The card is 220 by 330 pixels, converted to twips for Move.
  Move(0, 0, 220 * forms::kTwipsPerPixel, 330 * forms::kTwipsPerPixel);
  SetPicture(core::LayoutPicture(Registry(), resources::layout::kInformationPicture));
  forms::FontSpec captionFont;
  captionFont.name = QStringLiteral("隶书");
  captionFont.size = 14.25;
  captionFont.bold = true;
  // A row's caption and value share one top, so the two columns line up.
  for (int row = 0; row < kRows; ++row) {
    const double top = kFirstTop + kRowStep * row;
    forms::Label& caption = CaptionLabel(row);
    caption.SetFont(captionFont);
    caption.SetForeColor(forms::Rgb(128, 64, 0));
    caption.SetBackStyle(forms::kBackTransparent);
    caption.SetCaption(kCaptions[row]);
    caption.Move(kCaptionLeft, top, kRowWidth, kRowHeight);
    forms::Label& value = Inf[row];
    value.SetForeColor(forms::Rgb(48, 24, 0));
    value.Move(kValueLeft, top, kRowWidth, kRowHeight);
  }
}

void Information::Form_Load_() {
  core::SetUpDialog(*this);
  for (int row = 0; row < kRows; ++row) {
    forms::Label& value = Inf[row];
    value.SetAutoSize(true);
    value.SetFontSize(12);
    value.SetBackStyle(forms::kBackTransparent);
  }
}

Information& InformationWindow(core::Client& c) {
  return MadeAtFirstUse(c, c.window.information, c.Forms());
}

void Tou_MouseMove(core::Client& c, int index) {
  // Only positions 0 to 3 are handled; any other index does nothing.
  if (index < 0 || index > 3) return;
  Information* shown = c.window.information;
  // A card that already shows keeps its content and place until it is hidden, so crossing another
  // seat does not refill it.
  if (shown != nullptr && shown->Loaded() && shown->Visible()) return;
  const core::PlayerInfo& player = c.profiles.g_Players[index];
  // A seat whose nickname is empty gets no card.
  if (player.Nickname.isEmpty()) return;

  Information& card = InformationWindow(c);
  const table::MainForm& f = c.MainForm();
  const forms::PictureBox& p = f.Pic1;
  // Position 0 puts the card at Pic1's left, 0.42 of the form's height below the tops. With a
  // horizontal scale below 1, the top is instead 0.3 of the form's height, and the form's own top
  // is not added.
  if (index == 0) {
    card.SetLeft(p.Left() + f.Left());
    card.SetTop(p.Top() + f.Top() + 0.42 * f.Height());
    if (c.display.g_sngScaleX < 1) card.SetTop(0.3 * f.Height());
  } else {
    card.SetTop(p.Top() + f.Top() + 0.11 * f.Height());
    // Other positions spread by thirds of the form's width. With a width of 12000, index 3 gives r
    // = 24000 and a left offset of 8000; r is rounded to int32 before the integer division by 3.
    const int32_t r = text::RoundToInt32((index - 1) * f.Width());
    card.SetLeft(p.Left() + f.Left() + r / 3);
  }
  // A non-zero Sex picks the first string, zero the second. Points and credit go through VbStr,
  // the counts through QString::number.
  const QString values[kRows] = {player.Nickname,
                                 player.Sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
                                 player.Location,
                                 core::VbStr(player.Points),
                                 core::VbStr(player.Credit),
                                 QString::number(player.Logins),
                                 QString::number(player.Disconnects),
                                 QString::number(player.Wins),
                                 QString::number(player.Losses)};
  for (int row = 0; row < kRows; ++row) card.Inf[row].SetCaption(values[row]);
  // The player may be typing while the mouse crosses a seat.
  card.ShowWithoutActivation();
}

void HideInformation(core::Client& c) {
  Information* card = c.window.information;
  // The null and Loaded checks keep a card that was never made, or was unloaded, from being
  // touched.
  if (card != nullptr && card->Loaded() && card->Visible()) card->Hide();
}

void imgDinglan_MouseMove(core::Client& c) {
  HideInformation(c);
}

}  // namespace tobrin::window
