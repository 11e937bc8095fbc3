/*
 * Handles the bottom bar's panel buttons AnNiu and the action buttons Operation. AnNiu_Click
 * dispatches by index to local handlers: send chat, start, settings, minimise, the record and
 * history sheets, the rules page and the leave dialog. On the first mouse move over a button, its
 * hover picture loads and its flag in g_vBtnHover or g_vOpHover is set. The buttons get no leave
 * event, so the move handlers of the surrounding pictures clear those flags and reload the normal
 * pictures. The bank picture and the two phrase pictures follow the same flag-and-restore pattern.
 */
#include "window/PanelButtons.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/Client.h"
#include "core/Commands.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "core/TableEvents.h"
#include "core/Tick.h"
#include "core/Total.h"
#include "items/PropBridge.h"
#include "platform/text/VbConvert.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"
#include "table/TableProcedures.h"
#include "window/ChatInput.h"
#include "window/HotKeys.h"
#include "window/Information.h"
#include "window/Talk.h"
#include "window/VosSet.h"
#include "window/WindowForms.h"

namespace tobrin::window {

namespace {

constexpr int kBankNormalGif = 450;
constexpr int kBankHoverGif = 451;
constexpr int kWord1Gif = 516;
constexpr int kWord2Gif = 517;

// The start pair shows while the hand number is below 1 and the start button has not been pressed;
// Start clears g_bFirstStart.
bool StartPair(core::Client& c) {
  return c.session.g_nHandNo < 1 && c.session.g_bFirstStart;
}

void ShowPanelPicture(core::Client& c, int index, bool hover) {
  core::LoadGifById(c.MainForm().AnNiu[index],
                    c.images.g_strBtnGif[PanelPictureIndex(c, index, hover)]);
}

// The box is emptied and its text stored in g_strChatOut before the checks. So even an empty line
// or a bare whisper prefix clears the box, and only other text goes on as a chat line.
void Send(core::Client& c) {
  table::MainForm& f = c.MainForm();
  const QString text = f.Chat.Text();
  c.total.g_strChatOut = text;
  f.Chat.SetText(QString());
  if (text.isEmpty() || text::Trim(text) == c.window.g_strWhisperPrefix) return;
  core::GameMessage message = NewChatMessage(c);
  ApplyChatLineRule(c, message, text);
}

void Start(core::Client& c) {
  core::SessionState& s = c.session;
  table::MainForm& f = c.MainForm();
  s.g_bFirstStart = false;
  // g_bFirstStart is cleared before this guard, so a click refused while locked or logged out
  // still switches the button to the continue pair.
  if (c.window.g_bBtnLocked[kStartButton] || !s.g_bLoggedIn) return;

  // Picture 6 is the continue pair's normal picture in PanelPictureIndex's numbering.
  core::LoadGifById(f.AnNiu[kStartButton], c.images.g_strBtnGif[6]);
  f.OK[0].SetVisible(true);
  f.OK[0].ZOrder(0);
  s.g_bReadyPressed = true;
  c.tick.g_vTaskOn[core::TASK_READY] = false;
  f.Time_Img.SetVisible(false);
  f.Number.SetVisible(false);
  // Locking makes any further click return at the guard above.
  c.window.g_bBtnLocked[kStartButton] = true;

  // After a leave, the table is reset, the players cleared and the table initialised.
  // g_bTablePrepared is set false, so the next block runs InitTable again, together with
  // InitPlayers.
  if (s.g_bLeaving) {
    s.g_bLeaving = false;
    f.TimerBong.SetEnabled(false);
    core::frmOtherExit& lost = c.frmOtherExit();
    if (lost.Loaded() && lost.Visible()) lost.Unload();
    s.g_bTablePrepared = false;
    core::ResetTable(c);
    table::ClearPlayers(c);
    table::InitTable(c);
  }
  if (!s.g_bTablePrepared) {
    table::InitTable(c);
    table::InitPlayers(c);
    s.g_bTablePrepared = true;
  }
  // The ready command carries seat bit custom[0] and is sent only while no hand is being played.
  if (!s.g_bPlaying) {
    core::GameMessage ready = core::BuildReady(c.table.custom[0].SeatBit, true);
    core::SendCommand(c, ready);
  }
  // A pending seat shuffle shows once: the pending flag is cleared and the shown flag set.
  if (c.window.g_bShufflePending && c.hand.g_bSeatShuffle) {
    core::ShowSeatShuffle(c);
    c.window.g_bShufflePending = false;
    c.window.g_bShuffleShown = true;
  }
}

void ToggleSettings(core::Client& c) {
  // Other panels are told first, then the settings window toggles. When opened, it stands near the
  // table window's bottom-right corner, 1.35 of its own height up and 1.1 of its own width left.
  OtherPanelOpens(c);
  VosSet& settings = VosSetWindow(c);
  if (settings.Visible()) {
    settings.Hide();
    return;
  }
  settings.Show();
  const table::MainForm& f = c.MainForm();
  settings.SetTop(f.Top() + f.Height() - 1.35 * settings.Height());
  settings.SetLeft(f.Left() + f.Width() - 1.1 * settings.Width());
}

void Hide(core::Client& c) {
  // key is passed by reference to Form_KeyDown as F1 before the window minimises; then each loaded
  // side window is hidden.
  int key = kKeyF1;
  Form_KeyDown(c, key, 0);
  c.MainForm().SetWindowState(forms::kStateMinimized);
  HideIfLoaded(LoadedHero(c));
  HideIfLoaded(LoadedScore(c));
  HideIfLoaded(LoadedTalk(c));
  HideIfLoaded(LoadedVosSet(c));
}

// Score (with the record of the last finished hand) and Hero: shown centred on the table window
// and in front, or hidden.
void ToggleSheet(core::Client& c, forms::Form& sheet, bool loadRecord) {
  if (sheet.Visible()) {
    sheet.Hide();
  } else {
    const table::MainForm& f = c.MainForm();
    // Centred: with a form at left 500 and 12000 wide, a sheet 4000 wide gets left 500 + 4000 =
    // 4500.
    sheet.SetLeft(f.Left() + (f.Width() - sheet.Width()) / 2);
    sheet.SetTop(f.Top() + (f.Height() - sheet.Height()) / 2);
    // The record of hand g_nHandNo loads before Show, so the sheet appears already filled.
    if (loadRecord) table::LoadHandRecord(c, c.session.g_nHandNo);
    sheet.Show();
    sheet.ZOrder(0);
  }
  // Runs after either branch, also when the sheet was just hidden.
  OtherPanelOpens(c);
}

void OpenRules(core::Client& c) {
  // The address is rulesHost followed by kRulesPath, opened with the desktop's default handler.
  QDesktopServices::openUrl(QUrl(c.window.rulesHost + QString::fromLatin1(kRulesPath)));
}

// Every panel and action button that shows its hover picture gets its normal one back.
void RestoreButtons(core::Client& c) {
  table::TableState& t = c.table;
  table::MainForm& f = c.MainForm();
  for (int i = 0; i < kPanelButtons; ++i) {
    if (!t.g_vBtnHover[i]) continue;
    t.g_vBtnHover[i] = false;
    ShowPanelPicture(c, i, false);
  }
  for (int i = 0; i < kActionButtons; ++i) {
    if (!t.g_vOpHover[i]) continue;
    t.g_vOpHover[i] = false;
    // Action button i keeps its pictures from 3 * i in g_strOpGif: the first is its normal one,
    // and the next is the hover one that Operation_MouseMove loads.
    core::LoadGifById(f.Operation[i], c.images.g_strOpGif[3 * i]);
  }
}

void RestoreBank(core::Client& c) {
  if (!c.window.m_bBankHover) return;
  c.window.m_bBankHover = false;
  core::LoadGifById(c.MainForm().Bank, kBankNormalGif);
}

}  // namespace

// Normal and hover pictures sit side by side, hover second. Buttons 0 and 1 use 0 to 3, and the
// start button uses 4/5 or 6/7. Each later button skips two slots, so button 3 gives 8/9 and
// button 8 gives 18/19.
int PanelPictureIndex(core::Client& c, int index, bool hover) {
  const int offset = hover ? 1 : 0;
  if (index <= 1) return 2 * index + offset;
  if (index == kStartButton) return (StartPair(c) ? 4 : 6) + offset;
  return 2 * index + 2 + offset;
}

void AnNiu_Click(core::Client& c, int index) {
  switch (index) {
    case kSendButton:
      Send(c);
      break;
    case kChatButton:
      Lbchat_Click(c);
      break;
    case kStartButton:
      Start(c);
      break;
    case kSettingsButton:
      ToggleSettings(c);
      break;
    case kHideButton:
      Hide(c);
      break;
    case kRecordButton:
      ToggleSheet(c, c.Score(), true);
      break;
    case kHistoryButton:
      ToggleSheet(c, c.Hero(), false);
      break;
    case kRulesButton:
      OpenRules(c);
      break;
    case kExitButton:
      ToggleLeaveDialog(c);
      break;
    default:
      break;
  }
}

void AnNiu_MouseMove(core::Client& c, int index) {
  // An out-of-range index, or a button already hovering, is ignored, so the picture loads once per
  // hover.
  if (index < 0 || index >= kPanelButtons || c.table.g_vBtnHover[index]) return;
  c.table.g_vBtnHover[index] = true;
  ShowPanelPicture(c, index, true);
}

void Operation_MouseMove(core::Client& c, int index) {
  if (index < 0 || index >= kActionButtons || c.table.g_vOpHover[index]) return;
  c.table.g_vOpHover[index] = true;
  core::LoadGifById(c.MainForm().Operation[index], c.images.g_strOpGif[3 * index + 1]);
}

// The bottom bar restores the buttons and hides the card; Pic1 also restores the bank picture and
// closes the item video panel.
void imgDilan_MouseMove(core::Client& c) {
  RestoreButtons(c);
  HideInformation(c);
}

void Pic1_MouseMove(core::Client& c) {
  RestoreBank(c);
  RestoreButtons(c);
  HideInformation(c);
  items::CloseVideoPanel(c);
}

void imgLocation_MouseMove(core::Client& c) {
  WindowState& w = c.window;
  table::MainForm& f = c.MainForm();
  RestoreBank(c);
  // Each phrase picture whose hover flag is set gets its normal picture back, and its flag is
  // cleared.
  if (w.g_bWord1Hover) {
    w.g_bWord1Hover = false;
    core::LoadGifById(f.imgword1, kWord1Gif);
  }
  if (w.g_bWord2Hover) {
    w.g_bWord2Hover = false;
    core::LoadGifById(f.imgword2, kWord2Gif);
  }
}

void Bank_MouseMove(core::Client& c) {
  // Only the first move loads the hover picture; RestoreBank clears the flag again.
  if (c.window.m_bBankHover) return;
  core::LoadGifById(c.MainForm().Bank, kBankHoverGif);
  c.window.m_bBankHover = true;
}

}  // namespace tobrin::window
