// The held result of a hand and the treasure-chest phase.
#include "items/BaoXiang.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Client.h"
#include "core/General.h"
#include "items/PropBridge.h"
#include "items/PropRelay.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "platform/text/VbConvert.h"
#include "table/MainForm.h"
#include "table/Settlement.h"
#include "table/TableProcedures.h"
#include "window/ChatDisplay.h"

namespace tobrin::items {

namespace {

const QString kChooseText = QStringLiteral("请选择一个宝箱打开");
const QString kWaitOthersText = QStringLiteral("请等待其他玩家打开宝箱");
const QString kWaitText = QStringLiteral("请等待玩家打开宝箱");
const QString kCoins = QStringLiteral("金币");
const QString kCrLf = QStringLiteral("\r\n");
const QString kPrizeBar = QStringLiteral("|");
// The plug-in state under which the chest phase runs; HeldResultPart, OpenBaoXiang and
// ImgProp_Click each compare Prop_GameDllState with it.
constexpr int16_t kChestsOn = 2;
// Chests come in groups of five per seat: group k holds indexes 5k to 5k+4, so chest 7 belongs to
// the group 5 to 9.
constexpr int kGroup = 5;
constexpr int kCountdownSecs = 5;
// ChestCountdown counts this many ticks per second, so a countdown of five seconds takes 100
// ticks.
constexpr int kTicksPerSecond = 20;
constexpr int kCellPx = 14;
constexpr int kChoiceLabelHeight = 50;
// Five moves with a 37 ms pause after each, so a slide lasts about 185 ms of the loop's time.
constexpr int kSlideSteps = 5;
constexpr int16_t kSlidePauseMs = 37;
constexpr forms::OleColor kRed = 255;
constexpr forms::OleColor kYellow = 0xFFFF;

// A seat has chest data when its row-0 entry (the name) or its row-1 entry (the prize text) is
// non-empty.
bool HasChestData(const PropState& p, int s) {
  return !p.Prop_BaoInfo[0][s].isEmpty() || !p.Prop_BaoInfo[1][s].isEmpty();
}

// Rnd * 4 to the nearest integer: 0 to 4, the ends half as likely.
int16_t RandomChestOfFive(PropState& p) {
  // 24 random bits over 2^24 give a value in [0, 1); for example 0.625 gives 2.5, which rounds
  // half-even to 2.
  const float rnd = static_cast<float>(p.random() & 0xFFFFFF) / static_cast<float>(1 << 24);
  return static_cast<int16_t>(text::RoundHalfEven(rnd * 4.0f));
}

// A value stored in a single: one beyond its range overflows.
float ToSingle(double value) {
  // Infinities and NaN pass through unchanged; only a finite value beyond the float range raises.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    app::Raise(app::ErrorKind::Overflow, "single");
  }
  return static_cast<float>(value);
}

void BuildSheet(core::Client& c) {
  table::ShowGameResult(c, c.items.g_bytHeldResult);
}

void SheetAndNextShow(core::Client& c) {
  BuildSheet(c);
  if (PropRunning(c)) Prop_InitShowNext(c, false);
}

// GetScoreInfo into the client's fixed arrays.
int32_t GetScoreInfo(core::Client& c) {
  PropState& p = c.items;
  std::vector<QString> texts(p.g_strPropScoreText.begin(), p.g_strPropScoreText.end());
  std::vector<double> amounts(p.g_dblPropScoreAdj.begin(), p.g_dblPropScoreAdj.end());
  plugin::Array2<QString> info;
  info.Resize(2, 4);
  for (int r = 0; r < 2; ++r) {
    for (int s = 0; s < 4; ++s) info.At(r, s) = p.Prop_BaoInfo[r][s];
  }
  // The plug-in gets copies and may resize them; at most four texts and amounts are copied back,
  // and the rest of the fixed arrays keep their old values.
  const int32_t result = p.Prop_Dll->GetScoreInfo(texts, amounts, info);
  std::copy_n(texts.begin(), std::min<size_t>(texts.size(), 4), p.g_strPropScoreText.begin());
  std::copy_n(amounts.begin(), std::min<size_t>(amounts.size(), 4), p.g_dblPropScoreAdj.begin());
  for (int r = 0; r < std::min(info.rows, 2); ++r) {
    for (int s = 0; s < std::min(info.cols, 4); ++s) {
      // Cells are read row-major with the plug-in's own column count, checked against the real
      // cell count, because the rows and columns it claims may not match its cells; with cols 3,
      // seat 3 is never copied back.
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(info.cols) + s;
      if (at < info.cells.size()) p.Prop_BaoInfo[r][s] = info.cells[at];
    }
  }
  return result;
}

void ShowClosedChest(core::Client& c, int i, bool enabled) {
  PropState& p = c.items;
  forms::Image& chest = c.MainForm().ImgProp[i];
  chest.Move(p.Prop_BaoPos[i][0], p.Prop_BaoPos[i][1], p.Prop_BaoSize[0], p.Prop_BaoSize[1]);
  chest.SetPicture(p.Prop_BaoPic);
  chest.SetVisible(true);
  chest.SetEnabled(enabled);
  chest.ZOrder(0);
}

// LbProp as the bridge sizes it: centred on the phase's label point.
void PlacePhaseLabel(core::Client& c, int width, int height) {
  PropState& p = c.items;
  forms::Label& label = c.MainForm().LbProp;
  label.SetAutoSize(false);
  // The left edge is the label point minus half the width: a width of 140 at x 400 gives a left of
  // 330.
  label.Move(p.Prop_LabelPos[0] - width / 2.0, p.Prop_LabelPos[1], width, height);
  label.SetAlignment(2);
}

void StartChoice(core::Client& c) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  f.LbProp.SetCaption(QString());
  p.Prop_BaoChs.fill(-1);
  // j is the first seat that has chest data; seat 0 is the player's own.
  int j = -1;
  for (int s = 0; s < 4 && j < 0; ++s) {
    if (HasChestData(p, s)) j = s;
  }
  // With no chest data anywhere, the phase is skipped and the sheet and next show follow at once.
  if (j < 0) {
    BuildSheet(c);
    if (PropRunning(c)) Prop_InitShowNext(c, false);
    return;
  }
  QString t;
  if (j == 0) {
    // The player's own data gives five enabled chests to pick from; other seats' groups are not
    // shown in this case.
    for (int i = 0; i < kGroup; ++i) ShowClosedChest(c, i, true);
    t = kChooseText;
  } else {
    int k = 0;
    for (int l = 1; l <= 3; ++l) {
      if (!HasChestData(p, l)) continue;
      for (int i = kGroup * k; i < kGroup * k + kGroup; ++i) ShowClosedChest(c, i, false);
      // Each other seat with data gets the next group of disabled chests and a random pick inside
      // it; if seats 1 and 3 have data, seat 3's pick falls in 5 to 9.
      p.Prop_BaoChs[l] = static_cast<int16_t>(kGroup * k + RandomChestOfFive(p));
      ++k;
    }
    t = kWaitOthersText;
  }
  const int w = app::Mul16(TextCellWidth(t), kCellPx);
  PlacePhaseLabel(c, w, kChoiceLabelHeight);
  f.LbProp.SetCaption(t + kCrLf + QString::number(kCountdownSecs));
  f.LbProp.SetForeColor(kRed);
  f.LbProp.SetVisible(true);
  p.Prop_bLabelTimed = false;
  // The countdown now runs through ChestCountdown, starting a full second from five.
  p.Prop_bCountdown = true;
  p.Prop_nCountTicks = 0;
  p.Prop_nCountSecs = kCountdownSecs;
}

void SetUpTally(core::Client& c) {
  PropState& p = c.items;
  PropTally& t = p.Prop_Tally;
  t = PropTally();
  for (int s = 0; s < 4; ++s) {
    // Names come from row 0 of the chest info and set the widest name column.
    p.Prop_Names[s] = p.Prop_BaoInfo[0][s];
    t.nameWidth = std::max(t.nameWidth, TextCellWidth(p.Prop_Names[s]));
  }
  int16_t count = 0;
  double largest = 0;
  int16_t widest = 0;
  for (int s = 0; s < 4; ++s) {
    const double amount = p.g_dblPropScoreAdj[s];
    if (amount > 0) {
      largest = std::max(largest, amount);
      // Prop_nSteps must be set before this runs, which OpenBaoXiang does before calling
      // ShowBaoResult(-1).
      if (p.Prop_nSteps == 0) app::Raise(app::ErrorKind::DivisionByZero, "count-up steps");
      t.step[s] = ToSingle(amount / p.Prop_nSteps);
      // Each positive amount counts two lines and each prize piece one; one amount and three
      // pieces give 5, so a height of 150.
      count = app::Add16(count, 2);
    }
    if (!p.Prop_BaoInfo[1][s].isEmpty()) {
      for (const QString& piece : p.Prop_BaoInfo[1][s].split(kPrizeBar)) {
        widest = std::max(widest, TextCellWidth(piece));
        count = app::Add16(count, 1);
      }
    }
  }
  const int16_t height = count <= 2 ? int16_t{50} : app::Mul16(30, count);
  t.digits = app::I16(table::AmountText(largest).size());
  const int16_t textCells = app::Add16(t.digits, t.nameWidth);
  // The width is the wider of the amount line and the widest prize piece, plus four cells, times
  // 14 pixels.
  const int16_t width = textCells > widest ? app::Mul16(app::Add16(textCells, 4), kCellPx)
                                           : app::Mul16(app::Add16(widest, 4), kCellPx);
  table::MainForm& f = c.MainForm();
  f.LbProp.SetCaption(QString());
  PlacePhaseLabel(c, width, height);
  f.LbProp.SetForeColor(kYellow);
  f.LbProp.SetVisible(true);
}

void ShowCountUpStep(core::Client& c) {
  PropState& p = c.items;
  PropTally& t = p.Prop_Tally;
  QStringList lines;
  for (int s = 0; s < 4; ++s) {
    if (p.g_dblPropScoreAdj[s] == 0) continue;
    // Prizes may pass 2^31 coins: the shown amount is rounded as a double, never to 32 bits.
    const QString shown = table::AmountText(text::RoundHalfEven(t.shown[s]));
    lines << p.Prop_Names[s] + core::PadLeft(shown, t.digits) + kCoins;
    t.shown[s] += t.step[s];
  }
  c.MainForm().LbProp.SetCaption(lines.join(kCrLf));
}

void ShowFinalResult(core::Client& c) {
  PropState& p = c.items;
  QStringList lines;
  for (int s = 0; s < 4; ++s) {
    const double amount = p.g_dblPropScoreAdj[s];
    if (amount != 0) {
      const QString line =
          p.Prop_Names[s] + core::PadLeft(table::AmountText(amount), p.Prop_Tally.digits) + kCoins;
      window::AddChatLogLine(c, line);
      lines << line;
    }
    if (!p.Prop_BaoInfo[1][s].isEmpty()) {
      // g_strScoreParts only holds the pieces while they are written to the label and the chat
      // log, and it is emptied afterwards.
      p.g_strScoreParts = p.Prop_BaoInfo[1][s].split(kPrizeBar);
      for (const QString& piece : p.g_strScoreParts) {
        lines << piece;
        window::AddChatLogLine(c, piece);
      }
    }
  }
  p.g_strScoreParts.clear();
  const QString text = lines.join(kCrLf);
  window::AddTickerLine(c, text);
  c.MainForm().LbProp.SetCaption(text);
}

}  // namespace

// Returns false only when the plug-in is not running, after building the sheet here; every other
// path returns true.
bool HeldResultPart(core::Client& c) {
  PropState& p = c.items;
  if (!p.Prop_bResultHeld) return true;
  if (!PropRunning(c)) {
    p.Prop_bResultHeld = false;
    BuildSheet(c);
    return false;
  }
  if (!p.Prop_bScoreReady) {
    // Command 46 must come before the hand's last result; without it the sheet lacks the
    // plug-in's lines.
    p.Prop_bResultHeld = false;
    SheetAndNextShow(c);
    return true;
  }
  // A score answer other than 1 keeps the result held, so the same path is tried on the next call.
  if (GetScoreInfo(c) != 1) return true;  // asked again next tick
  p.Prop_bScoreReady = false;
  p.Prop_bResultHeld = false;
  p.Prop_bBaoChosen = false;
  if (p.Prop_GameDllState == kChestsOn) {
    PlayBaoXiang(c);
  } else {
    SheetAndNextShow(c);
  }
  return true;
}

void ChestCountdown(core::Client& c) {
  PropState& p = c.items;
  if (!p.Prop_bCountdown) return;
  // A second goes by every 20 calls; the caption and the checks below run only when it does.
  p.Prop_nCountTicks = app::Add16(p.Prop_nCountTicks, 1);
  if (p.Prop_nCountTicks < kTicksPerSecond) return;
  p.Prop_nCountTicks = 0;
  p.Prop_nCountSecs = app::Sub16(p.Prop_nCountSecs, 1);
  forms::Label& label = c.MainForm().LbProp;
  const QString secs = QString::number(p.Prop_nCountSecs);
  if (p.Prop_bBaoChosen) {
    p.Prop_bCountdown = false;
  } else if (p.g_dblPropScoreAdj[0] <= 0 && p.Prop_BaoInfo[1][0].isEmpty()) {
    label.SetCaption(kWaitText + kCrLf + secs);
    if (p.Prop_nCountSecs <= 2) {
      p.Prop_bCountdown = false;
      OpenBaoXiang(c, -1);
    }
  } else {
    label.SetCaption(kChooseText + kCrLf + secs);
    // The player who has not chosen by zero gets a random chest from the first group.
    if (p.Prop_nCountSecs < 1) {
      p.Prop_bCountdown = false;
      OpenBaoXiang(c, RandomChestOfFive(p));
    }
  }
}

// A run-time error while setting up the choice ends the phase quietly; the result is always 0.
int16_t PlayBaoXiang(core::Client& c) {
  try {
    StartChoice(c);
  } catch (const app::RuntimeError&) {
    // the phase's own trap: it ends here
  }
  return 0;
}

void OpenBaoXiang(core::Client& c, int16_t index) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  // exits changes when the plug-in stops; events run during a slide, so it is checked after each
  // move.
  const int exits = p.exits;
  if (index == -1) {
    for (int s = 1; s <= 3; ++s) {
      if (p.Prop_BaoChs[s] == -1) continue;
      MoveBao(c, p.Prop_BaoChs[s], true, 0);
      if (p.exits != exits) return;  // the plug-in stopped while the chest slid
    }
  } else {
    p.Prop_BaoChs[0] = index;
    MoveBao(c, index, true, 0);
    if (p.exits != exits) return;
  }
  // Every chosen chest is hidden once it has slid to the centre, and so is its index on the other
  // seats.
  for (int16_t chosen : p.Prop_BaoChs) {
    if (chosen == -1 || !f.ImgProp.Exists(chosen)) continue;
    f.ImgProp[chosen].SetVisible(false);
    f.ImgProp[chosen].SetEnabled(false);
  }
  if (p.Prop_GameDllState == kChestsOn) Prop_ShowGif(c, 1, true);
  f.TimerProp.SetInterval(p.Prop_CountUp[0]);
  p.Prop_nStep = 0;
  p.Prop_bCounting = true;
  p.Prop_bLabelTimed = false;
  // The timer interval and the number of count-up steps both come from the plug-in's count-up
  // pair.
  p.Prop_nSteps = p.Prop_CountUp[1];
  ShowBaoResult(c, -1);
  f.TimerProp.SetEnabled(true);
}

void MoveBao(core::Client& c, int16_t index, bool open, int16_t seat) {
  PropState& p = c.items;
  auto& chests = c.MainForm().ImgProp;
  // An index that is not loaded is ignored.
  if (!chests.Exists(index)) return;
  forms::Image& chest = chests[index];
  int32_t x2 = 0;
  int32_t y2 = 0;
  if (open) {
    chest.SetEnabled(false);
    // Opening hides the other visible chests of the same group, then slides to the centre less
    // half the closed size.
    const int first = index / kGroup * kGroup;
    for (int i = first; i < first + kGroup; ++i) {
      if (i == index || !chests.Exists(i) || !chests[i].Visible()) continue;
      chests[i].SetVisible(false);
      chests[i].SetEnabled(false);
    }
    x2 = text::RoundToInt32(p.Prop_BaoCenter[0] - p.Prop_BaoSize[0] / 2.0);
    y2 = text::RoundToInt32(p.Prop_BaoCenter[1] - p.Prop_BaoSize[1] / 2.0);
  } else {
    // Closing puts the opened picture at the centre with the open size, then flies to the seat's
    // position.
    chest.Move(p.Prop_BaoCenter[0] - p.Prop_BaoOpenSize[0] / 2.0,
               p.Prop_BaoCenter[1] - p.Prop_BaoOpenSize[1] / 2.0, p.Prop_BaoOpenSize[0],
               p.Prop_BaoOpenSize[1]);
    chest.SetPicture(p.Prop_BaoOpenPic);
    chest.SetVisible(true);
    x2 = p.Prop_SeatPos[seat][0];
    y2 = p.Prop_SeatPos[seat][1];
  }
  const int32_t x1 = text::RoundToInt32(chest.Left());
  const int32_t y1 = text::RoundToInt32(chest.Top());
  SlideControl(c, x1, y1, x2, y2, index);
  // The slide pumps events: the plug-in's stop may have unloaded the chest meanwhile.
  if (open && chests.Exists(index)) chests[index].SetVisible(false);
}

bool SlideControl(core::Client& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int16_t chestIndex) {
  // The distance is split into five float steps: from 100 to 200 each step is 20, giving 120, 140
  // up to 200.
  const float dx = static_cast<float>((static_cast<double>(x2) - x1) / kSlideSteps);
  const float dy = static_cast<float>((static_cast<double>(y2) - y1) / kSlideSteps);
  auto& chests = c.MainForm().ImgProp;
  try {
    for (int i = 1; i <= kSlideSteps; ++i) {
      // Looked up at every step: the pause may see the chest unloaded.
      chests[chestIndex].Move(x1 + i * static_cast<double>(dx), y1 + i * static_cast<double>(dy));
      PauseMs(c, kSlidePauseMs);
    }
  } catch (const app::RuntimeError&) {
    // A chest unloaded during a pause makes the lookup raise, and the slide stops with false.
    return false;
  }
  return true;
}

void PauseMs(core::Client& c, int16_t n) {
  core::DelayMs(c.App().Loop(), n, -1);
}

// -1 sets up the tally, 1 to steps-1 count up, and steps or more show the final lines; other
// values do nothing.
int16_t ShowBaoResult(core::Client& c, int16_t step) {
  const int16_t steps = c.items.Prop_nSteps;
  if (step == -1) {
    SetUpTally(c);
  } else if (step >= 1 && step < steps) {
    ShowCountUpStep(c);
  } else if (step >= steps) {
    ShowFinalResult(c);
  }
  return 0;
}

void ImgProp_Click(core::Client& c, int16_t index) {
  PropState& p = c.items;
  // Only the first click of a chest phase opens a chest; any other click clears the extra chest
  // images.
  if (p.Prop_GameDllState == kChestsOn && !p.Prop_bBaoChosen) {
    p.Prop_bBaoChosen = true;
    OpenBaoXiang(c, index);
  } else {
    ClearChestImages(c);
  }
}

void CountUpStep(core::Client& c) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  p.Prop_nStep = app::Add16(p.Prop_nStep, 1);
  // Before the last step, the count-up is shown and the timer enabled again for the next step.
  if (p.Prop_nStep < p.Prop_nSteps) {
    ShowBaoResult(c, p.Prop_nStep);
    f.TimerProp.SetEnabled(true);
    return;
  }
  p.Prop_bCounting = false;
  p.Prop_nStep = 0;
  ShowBaoResult(c, p.Prop_nSteps);
  if (PropRunning(c)) Prop_ShowGif(c, 1, false);
  const int exits = p.exits;
  // If the player chose a chest, only it flies to seat 0; otherwise each other seat's chosen chest
  // flies to that seat.
  if (p.Prop_BaoChs[0] == -1) {
    for (int16_t s = 1; s <= 3; ++s) {
      if (p.Prop_BaoChs[s] != -1) MoveBao(c, p.Prop_BaoChs[s], false, s);
    }
  } else {
    MoveBao(c, p.Prop_BaoChs[0], false, 0);
  }
  if (p.exits != exits) return;  // the table was left while the chests flew
  SheetAndNextShow(c);
}

void ClearChestImages(core::Client& c) {
  auto& chests = c.MainForm().ImgProp;
  for (int i : chests.Indexes()) {
    // Chests beyond the layout's own elements are unloaded; chest 0 stays loaded but is hidden and
    // disabled.
    if (i >= chests.LayoutElements()) chests.Unload(i);
  }
  chests[0].SetVisible(false);
  chests[0].SetEnabled(false);
}

}  // namespace tobrin::items
