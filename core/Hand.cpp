// Commands 1 (deal), 2 (turn), 9 (result) and 46 (the item plug-in's score data).
#include "core/Hand.h"

#include "core/Client.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/MessageFields.h"
#include "core/Pictures.h"
#include "core/Profiles.h"
#include "core/Total.h"
#include "items/PropBridge.h"
#include "platform/app/Checked.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableProcedures.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

constexpr int kWinNoteOnlyByte = 68;
constexpr int kWinNoteByte = 69;
constexpr int kWinNoteEnd = 256;
constexpr int kActionByte = 8;
constexpr int kTurnSecondsByte = 171;

// These are the values of byte 8 in a turn message. Any other value shows no cards but still
// places the clock.
enum TurnAction : uint8_t {
  kOpening = 0,
  kPlayed = 1,
  kCovered = 2,
  kOpeningAnySeven = 3,
  kLastPlay = 10,
};

// A held message is sent once and then marked empty by zeroing its command byte. While its hold
// flag is set, it stays in its buffer.
void ReleaseHeld(Client& c, GameMessage& held, bool stillHolding) {
  if (held[kCommandByte] != 0 && !stillHolding) {
    SendCommand(c, held);
    held[kCommandByte] = 0;
  }
}

// Each display position has its own fixed spot in 1024-wide coordinates, scaled by the form's
// factors. Position 1 and the default are offset by the image width, and the number label always
// sits 48 by 5 units inside the image.
void PlaceTurnClock(Client& c, int rel) {
  table::MainForm& f = c.MainForm();
  double sx = c.display.g_sngScaleX;
  double sy = c.display.g_sngScaleY;
  double w = f.Time_Img.Width();
  switch (rel) {
    case 0:
      f.Time_Img.Move(800 * sx, 550 * sy);
      break;
    case 1:
      f.Time_Img.Move(0.2 * w, 210 * sy);
      break;
    case 2:
      f.Time_Img.Move(600 * sx, 100 * sy);
      break;
    default:
      f.Time_Img.Move(1024 * sx - 1.2 * w, 210 * sy);
      break;
  }
  f.Number.Move(f.Time_Img.Left() + 48 * sx, f.Time_Img.Top() + 5 * sy);
}

}  // namespace

// Every deal message, for any seat, first releases or keeps the held items and resets the hand
// flags. The rest of the setup runs only when byte 6 equals the own seat bit.
void HandleDeal(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  HandState& h = c.hand;
  f.LblShuffle.SetVisible(false);
  f.ImgShuffle.SetVisible(false);
  f.WebBrowser2.SetVisible(false);
  ReleaseHeld(c, h.g_bytHeldItem1, h.g_bHoldItem129);
  ReleaseHeld(c, h.g_bytHeldItem2, h.g_bHoldItem386);
  c.session.g_bRoundOver = false;
  c.session.g_nHandStarted = 1;
  h.g_bSeatShuffle = false;
  h.g_bHoldItem386 = false;
  h.g_bHoldItem129 = false;
  if (m[kSeatByte] != c.table.custom[0].SeatBit) return;

  c.table.g_bRightPlay = false;
  c.table.g_bOpening = false;
  for (int i = 0; i < 3; ++i) f.lbfont[i].SetVisible(false);
  if (c.items.Prop_GameDllState > 0) items::ClearPropShow(c);
  f.Label2.SetVisible(true);
  f.Label3.SetVisible(true);
  f.Label4.SetVisible(true);
  if (FindLobby(c) != 0) c.Desktop().PostMessage(c.session.g_hLobbyWnd, LOBBY_HANDSTART, 0, 0);
  // A table window that is not in the normal state is brought back to normal unless autoplay is
  // on, and the lobby is minimized behind it.
  if (f.WindowState() != forms::kStateNormal && !c.window.g_bAutoPlay) {
    f.SetWindowState(forms::kStateNormal);
    MinimizeLobby(c);
    f.SetFocus();
  }
  for (int i = 0; i < 3; ++i) h.g_strOtherNames[i] = c.table.custom[i + 1].name;
  // The four bytes as the signed value they give: a top byte of 128 or more is a legal game id
  // (an overflow here would lose the whole deal), and the reconnect returns the same bytes.
  h.g_lngGameId = static_cast<int32_t>(GetU32(m, 268));
  c.session.g_bTableActive = true;
  // The keep-alive timer stops for the hand, the ready countdown is stopped and cleared, and panel
  // button 2 is locked.
  f.TimerKeepAlive.SetEnabled(false);
  if (c.frmExit().Loaded() && c.frmExit().Visible()) c.frmExit().Unload();
  StopSlot(c, TASK_READY);
  c.tick.g_vTaskTicks[TASK_READY] = 0;
  StopSlot(c, TASK_TURN);
  c.window.g_bBtnLocked[2] = true;
  for (int i = 0; i < 4; ++i) {
    f.OK[i].SetVisible(false);
    c.table.custom[i].CardCount = 0;
  }
  // Only a byte 68 of exactly 1 sets the flag; any other value clears it.
  h.g_nWinNoteOnly = m[kWinNoteOnlyByte] == 1 ? 1 : 0;
  h.g_strWinNote = ReadGbkText(m, kWinNoteByte, kWinNoteEnd);
  table::ShowDeal(c, m);
  c.session.g_bPlaying = true;
  c.table.g_bPrevTrickReady = true;
  c.table.g_bRightPlay = false;
  c.table.g_bAnySeven = false;
  c.table.g_bYang7 = false;
  // When the profile has no wealth multiple, the text is "1" instead of the label's caption.
  h.g_strWealthText = c.profiles.isWealthMutiple != 0 ? f.lbwealth.Caption() : QStringLiteral("1");
}

void HandleTurn(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  c.table.g_bRightPlay = false;
  c.tick.g_bTurnTimeout = false;
  uint8_t action = m[kActionByte];
  switch (action) {
    case kOpening:
      c.table.g_bOpening = true;
      break;
    case kOpeningAnySeven:
      c.table.g_bOpening = true;
      c.table.g_bAnySeven = true;
      break;
    case kPlayed:
    case kLastPlay:
      table::ShowOtherPlay(c, m);
      break;
    case kCovered:
      table::ShowOtherKouPai(c, m);
      break;
    default:
      break;
  }
  // The last play of a hand shows the cards but places no clock and starts no countdown.
  if (action == kLastPlay) return;
  // Only the low four bits of byte 6 give the seat. They are mapped to a display position, and
  // position 0 marks the player's own turn.
  int rel = DisplayPosition(c, m[kSeatByte] & 15);
  PlaceTurnClock(c, rel);
  if (rel == 0) {
    f.Time_Img.ZOrder(0);
    f.Number.ZOrder(0);
    c.tick.g_bTurnTimeout = true;
    c.table.g_bRightPlay = true;
    c.tick.g_bMyTurn = true;
    table::MarkPlayableCards(c, m);
    // With nothing playable, button 2 with picture 6 is shown; otherwise button 0 with picture 0.
    forms::Image& button = c.table.g_bNoPlayable ? f.Operation[2] : f.Operation[0];
    LoadGifById(button, c.images.g_strOpGif[c.table.g_bNoPlayable ? 6 : 0]);
    button.SetVisible(true);
    button.SetEnabled(true);
  }
  ArmSlot(c, TASK_TURN);
  uint8_t seconds = m[kTurnSecondsByte];
  // Autoplay counts down from 1. Otherwise a server time of 0, 1 or 2 becomes 10 seconds and any
  // other time is used as sent, so 15 stays 15.
  c.tick.g_nCountdown = c.window.g_bAutoPlay ? 1 : (seconds <= 2 ? 10 : seconds);
  f.Number.SetCaption(QString::number(c.tick.g_nCountdown));
  f.Number.SetForeColor(0xFF00);
  f.Number.SetVisible(true);
  f.Time_Img.SetVisible(true);
  f.Time_Img.ZOrder(0);
  f.Number.ZOrder(0);
}

void HandleResult(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  HandState& h = c.hand;
  // Only the first result of a round clears and sets the hold buffers, so the later results of
  // that round do not discard a message held in between.
  if (!c.session.g_bRoundOver) {
    h.g_bHoldItem129 = true;
    h.g_bHoldItem386 = true;
    h.g_bytHeldItem1.fill(0);
    h.g_bytHeldItem2.fill(0);
    c.session.g_bRoundOver = true;
  }
  f.Time_Img.SetVisible(false);
  f.Number.SetVisible(false);
  StopSlot(c, TASK_TURN);
  c.tick.g_vTaskTicks[TASK_TURN] = 0;
  for (int i = 0; i < 8; ++i) c.Score().State[i].Clear();
  items::PropState& p = c.items;
  if (p.Prop_GameDllState > 0) {
    p.Prop_nResultCount = app::Add16(p.Prop_nResultCount, 1);
    // With the plug-in running, results one to three are shown. The fourth resets the count,
    // starts the plug-in's end display and is stored whole in the held-result buffer instead of
    // being shown.
    if (p.Prop_nResultCount < 4) {
      table::ShowGameResult(c, m);
    } else {
      p.Prop_nResultCount = 0;
      p.Prop_nEndShowState = 1;
      p.Prop_bResultHeld = true;
      p.g_dblPropScoreAdj.fill(0);
      for (QString& s : p.g_strPropScoreText) s.clear();
      p.EraseBaoInfo();
      items::Prop_InitShowEnd(c);
      p.g_bytHeldResult = m;
    }
  } else {
    table::ShowGameResult(c, m);
  }
  c.session.g_nSeated = 0;
}

void HandleItemScore(Client& c, GameMessage& m) {
  // Score data is ignored unless the plug-in is running, and the ready flag is set before the
  // message is passed on.
  if (c.items.Prop_GameDllState > 0) {
    c.items.Prop_bScoreReady = true;
    items::Prop_Rec_MSG(c, m);
  }
}

}  // namespace tobrin::core
