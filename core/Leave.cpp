// Leaving or losing the table: SendLeaveTable, ResetTable and the two dialogs.
#include "core/Leave.h"

#include "core/Client.h"
#include "core/Commands.h"
#include "core/Connection.h"
#include "core/General.h"
#include "core/Lobby.h"
#include "core/Pictures.h"
#include "core/TableEvents.h"
#include "core/Ticker.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/net/TcpSocket.h"
#include "resources/PictureManifest.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableProcedures.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

// The alpha value that SetUpDialog gives both dialogs when they load.
constexpr int kDialogAlpha = 200;
// Each layout number in Design is multiplied by this, so a dialog width of 320 becomes 4800.
constexpr double kTwips = 15;

// After a leave: the table window goes down and the lobby comes up, or the process ends when
// there is no lobby window.
void BackToLobby(Client& c) {
  // A FindLobby result of 0 means there is no lobby window, so End is called. The minimize and
  // RestoreLobby below still follow in this function's code.
  if (FindLobby(c) == 0) c.App().End();
  c.MainForm().SetWindowState(forms::kStateMinimized);
  RestoreLobby(c);
}

}  // namespace

// Called from both dialogs' Form_Load_ handlers.
void SetUpDialog(forms::Form& form) {
  form.SetAlpha(kDialogAlpha);
}

void CenterOnTable(Client& c, forms::Form& form) {
  form.CenterOn(c.MainForm());
}

// Sends the not-ready message from seat 0's seat bit, but only while connected. It then waits and
// turns off reconnection and the shuffle display. g_bLeaving is set before the slots and timers
// stop.
void SendLeaveTable(Client& c) {
  table::MainForm& f = c.MainForm();
  // Built first, while custom[0].SeatBit still holds the seat. ResetTable, which callers run
  // afterwards, sets SeatBit to 0.
  GameMessage leave = BuildReady(c.table.custom[0].SeatBit, false);
  c.session.g_bLeaving = true;
  StopAllSlots(c);
  f.TimerBong.SetEnabled(false);
  f.TimerKeepAlive.SetEnabled(false);
  if (Connected(c)) SendStraight(c, leave);
  // Waits on the app's loop: 0.8 s after a reconnection, 0.4 s otherwise.
  WaitSeconds(c.App().Loop(), c.session.g_bReconnected ? 0.8f : 0.4f);
  c.session.g_bCanReconnect = false;
  f.LblShuffle.SetVisible(false);
  f.ImgShuffle.SetVisible(false);
  f.TimerShuffle.SetEnabled(false);
  c.window.g_bShufflePending = false;
  f.WebBrowser2.SetVisible(false);
}

// Stops the slots, timers and socket, then clears every seat, the hero and score panels, chat,
// totals and wealth. The table form is minimized.
void ResetTable(Client& c) {
  table::MainForm& f = c.MainForm();
  c.session.g_bPlaying = false;
  c.window.g_bBtnLocked[2] = true;
  StopAllSlots(c);
  f.TimerBong.SetEnabled(false);
  f.TimerKeepAlive.SetEnabled(false);
  ClearTicker(c, 0);
  ClearTicker(c, 1);
  f.Winsock1.Close();
  // Set while the timer is disabled, so the next enabling runs at 5000 ms.
  f.TimerKeepAlive.SetInterval(5000);
  c.session.g_bRoundOver = false;
  c.session.g_bLoginSent = false;
  while (Connected(c) && !c.App().Ended()) c.App().Loop().DoEvents();
  for (int i = 0; i < 4; ++i) {
    f.Tou[i].SetPicture(forms::Picture());
    f.Nid[i].SetCaption(QString());
    f.Cash[i].SetCaption(QString());
    f.Level[i].SetCaption(QString());
    c.table.custom[i].name.clear();
    c.table.custom[i].SeatBit = 0;
    ClearProfile(c.profiles.g_Players[i]);
  }
  table::Hero& hero = c.Hero();
  table::Score& score = c.Score();
  for (int i = 0; i < 4; ++i) {
    hero.Tou[i].SetPicture(forms::Picture());
    hero.ID[i].SetCaption(QString());
    hero.sunScore[i].SetCaption(QString());
    hero.Num.Clear();
    hero.Grade[i].Clear();
    hero.Hide();
    score.Tou[i].SetPicture(forms::Picture());
    score.ID[i].SetCaption(QString());
    score.State[i].Clear();
    // State holds two entries per seat: for i = 3 this clears 3 and 7, so 0 to 7 are all cleared.
    score.State[i + 4].Clear();
    score.Hide();
    c.table.g_dblTotalScore[i] = 0;
    f.OK[i].SetVisible(false);
  }
  window::ClearChatLog(c);
  c.session.g_nSeated = 0;
  c.session.g_bPlaying = false;
  c.session.g_nHandNo = 0;
  f.SetWindowState(forms::kStateMinimized);
  c.tick.g_nTimeoutCount = 0;
  c.window.g_bBossKey = false;
  c.window.g_bWord1Hover = false;
  c.window.g_bWord2Hover = false;
  // Unloads the exit dialog in case it is still open when the table is reset.
  c.frmExit().Unload();
  LoadGifById(f.AnNiu[2], c.images.g_strBtnGif[4]);
  c.session.g_bFirstStart = true;
  // The game DLL is exited only when its state is above 0.
  if (c.items.Prop_GameDllState > 0) items::ExitGameDll(c, 0);
  f.Chat.SetText(QString());
  f.Imgwealth.SetVisible(false);
  f.lbwealth.SetVisible(false);
  c.profiles.g_lngSeatWealth.fill(0);
}

// ---- frmExit ----

frmExit::frmExit(forms::Forms& forms, Client& client)
    : Form(forms, QStringLiteral("frmExit")),
      Label1(*this, QStringLiteral("Label1")),
      Label2(*this, QStringLiteral("Label2")),
      pbCloseMe(*this, QStringLiteral("pbCloseMe")),
      pbCancel(*this, QStringLiteral("pbCancel")),
      c_(client) {
  // Form_Load and the two button clicks are routed to the member handlers below.
  Form_Load = [this] { Form_Load_(); };
  pbCloseMe.Click = [this] { pbCloseMe_Click(); };
  pbCancel.Click = [this] { pbCancel_Click(); };
}

// Sets the borderless 320 by 160 layout, with every position given in units multiplied by kTwips.
void frmExit::Design() {
  SetCaption(QStringLiteral("退出"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 320 * kTwips, 160 * kTwips);
  SetPicture(LayoutPicture(Registry(), resources::layout::kFrmExitPicture));
  Label1.SetCaption(QStringLiteral("您真的要退出吗？"));
  Label1.SetBackStyle(forms::kBackTransparent);
  Label1.Move(40 * kTwips, 30 * kTwips, 240 * kTwips, 20 * kTwips);
  Label1.SetAlignment(forms::kAlignCenter);
  Label2.SetCaption(QStringLiteral("游戏正在进行，逃跑会扣分！"));
  Label2.SetBackStyle(forms::kBackTransparent);
  Label2.Move(20 * kTwips, 60 * kTwips, 280 * kTwips, 20 * kTwips);
  Label2.SetAlignment(forms::kAlignCenter);
  Label2.SetForeColor(forms::Rgb(192, 0, 0));
  pbCloseMe.SetStretch(true);
  pbCloseMe.Move(70 * kTwips, 105 * kTwips, 65 * kTwips, 30 * kTwips);
  pbCancel.SetStretch(true);
  pbCancel.Move(185 * kTwips, 105 * kTwips, 65 * kTwips, 30 * kTwips);
}

void frmExit::Form_Load_() {
  SetUpDialog(*this);
  // Puts both buttons back to Design's 65 by 30 size at their current positions before their GIFs
  // are loaded.
  pbCloseMe.Move(pbCloseMe.Left(), pbCloseMe.Top(), 65 * kTwips, 30 * kTwips);
  pbCancel.Move(pbCancel.Left(), pbCancel.Top(), 65 * kTwips, 30 * kTwips);
  LoadGifById(pbCloseMe, c_.images.g_strDlgGif[0]);
  LoadGifById(pbCancel, c_.images.g_strDlgGif[2]);
  // The warning label shows only while a game is being played and this client is not watching.
  Label2.SetVisible(c_.session.g_bPlaying && !c_.session.g_bWatching);
}

void frmExit::pbCancel_Click() {
  Unload();
}

// Leaves the table, then resets it. g_bPlaying goes false first. While connected, the watchdog
// slot is stopped and its tick zeroed before the leave message is sent. The table is then reset
// and rebuilt, the lobby comes back, and the dialog unloads last.
void frmExit::pbCloseMe_Click() {
  Client& c = c_;
  c.session.g_bPlaying = false;
  // With the game DLL active, props are updated and the code waits 0.25 s before leaving.
  if (c.items.Prop_GameDllState > 0) {
    items::Prop_UpdataMyProp(c, false);
    WaitSeconds(c.App().Loop(), 0.25f);
  }
  if (Connected(c)) {
    StopSlot(c, TASK_WATCHDOG);
    c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
    SendLeaveTable(c);
  }
  // Cleared before ResetTable runs, so the reset sees the table as not prepared.
  c.session.g_bTablePrepared = false;
  ResetTable(c);
  table::ClearPlayers(c);
  table::InitTable(c);
  BackToLobby(c);
  Unload();
}

// ---- frmOtherExit ----

frmOtherExit::frmOtherExit(forms::Forms& forms, Client& client)
    : Form(forms, QStringLiteral("frmOtherExit")),
      Label1(*this, QStringLiteral("Label1")),
      imgOK(*this, QStringLiteral("imgOK")),
      imgCancel(*this, QStringLiteral("imgCancel")),
      c_(client) {
  Form_Load = [this] { Form_Load_(); };
  imgOK.Click = [this] { imgOK_Click(); };
  imgCancel.Click = [this] { imgCancel_Click(); };
}

void frmOtherExit::Design() {
  SetCaption(QStringLiteral("退出"));
  SetBorderStyle(forms::kBorderNone);
  SetShowInTaskbar(false);
  Move(0, 0, 320 * kTwips, 160 * kTwips);
  SetPicture(LayoutPicture(Registry(), resources::layout::kFrmOtherExitPicture));
  Label1.SetBackStyle(forms::kBackTransparent);
  Label1.Move(20 * kTwips, 24 * kTwips, 280 * kTwips, 60 * kTwips);
  Label1.SetWordWrap(true);
  Label1.SetAlignment(forms::kAlignCenter);
  imgOK.SetStretch(true);
  imgOK.SetPicture(LayoutPicture(Registry(), resources::layout::kFrmOtherExitImgOK));
  imgOK.Move(70 * kTwips, 100 * kTwips, 70 * kTwips, 30 * kTwips);
  imgCancel.SetStretch(true);
  imgCancel.SetPicture(LayoutPicture(Registry(), resources::layout::kFrmOtherExitImgCancel));
  imgCancel.Move(180 * kTwips, 100 * kTwips, 70 * kTwips, 30 * kTwips);
}

void frmOtherExit::Form_Load_() {
  SetUpDialog(*this);
  imgOK.Move(imgOK.Left(), imgOK.Top(), 70 * kTwips, 30 * kTwips);
  imgCancel.Move(imgCancel.Left(), imgCancel.Top(), 70 * kTwips, 30 * kTwips);
}

// Resets and rebuilds the table like pbCloseMe_Click, but sends no leave message. Here the dialog
// unloads before BackToLobby.
void frmOtherExit::imgOK_Click() {
  Client& c = c_;
  c.session.g_bLeaving = true;
  c.session.g_bTablePrepared = false;
  ResetTable(c);
  table::ClearPlayers(c);
  table::InitTable(c);
  Unload();
  BackToLobby(c);
}

// Cancel still sets g_bLeaving to true before the dialog unloads.
void frmOtherExit::imgCancel_Click() {
  c_.session.g_bLeaving = true;
  Unload();
}

}  // namespace tobrin::core
