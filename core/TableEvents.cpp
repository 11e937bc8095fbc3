// Commands 16 (table state), 21 (player left), 22 (notice) and 23 (player ready), and the close
// of the table when the local player lacks coins.
#include "core/TableEvents.h"

#include <QTime>

#include "core/Client.h"
#include "core/General.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/MessageFields.h"
#include "core/Ticker.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "platform/text/Gbk.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableProcedures.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

// Byte offsets in the command messages. kTableWealthByte and kIdByte share offset 16 because
// different commands read them.
constexpr int kSubtypeByte = 15;
constexpr int kShuffleByte = 11;
constexpr int kShowNowByte = 13;
constexpr int kTableWealthByte = 16;
constexpr int kIdByte = 16;

const QString kSpectatorEnd = QStringLiteral("有用户退出，旁观结束！");

// Each control is placed from the one before it: Imgwealth, then Time_Img, Number, ImgShuffle,
// LblShuffle and WebBrowser2. Moving an earlier control without re-running this shifts all the
// later ones.
void PlaceShuffleDisplay(Client& c) {
  table::MainForm& f = c.MainForm();
  double sx = c.display.g_sngScaleX;
  double sy = c.display.g_sngScaleY;
  f.Time_Img.Move(f.Imgwealth.Left() + f.Imgwealth.Width() - 50 * sy, f.Imgwealth.Top() - 120 * sy);
  f.Number.Move(f.Time_Img.Left() + 48 * sx, f.Time_Img.Top() + 5 * sy);
  f.ImgShuffle.Move(f.Time_Img.Left() + f.Time_Img.Width() + 6 * sy, f.Number.Top() + 2 * sy);
  f.LblShuffle.Move(f.ImgShuffle.Left(), f.ImgShuffle.Top() + 6 * sy);
  f.WebBrowser2.Move(f.ImgShuffle.Left(), f.ImgShuffle.Top() + f.ImgShuffle.Height(),
                     f.ImgShuffle.Width(), 2 * f.ImgShuffle.Height());
}

void HideWealth(Client& c) {
  c.MainForm().Imgwealth.SetVisible(false);
  c.MainForm().lbwealth.SetVisible(false);
}

void ShowTableLost(Client& c) {
  frmOtherExit& dlg = c.frmOtherExit();
  dlg.SetTopMost(true);
  CenterOnTable(c, dlg);
  dlg.SetVisible(true);
}

// The spectator's end on a player leaving or a coin shortage.
[[noreturn]] void EndSpectating(Client& c) {
  c.App().Boxes().Show(kSpectatorEnd, kDefaultTitle);
  c.App().End();
}

// Each set bit 1, 2, 4 or 8 of the seat byte names a seat that lacks coins. For example, 0x05
// handles bits 1 and 4. Every flagged seat gets a ticker line, but only the local seat, display
// position 0, tears the table down.
void HandleCoinShortage(Client& c, const GameMessage& m) {
  StopSeatShuffle(c);
  for (int k = 1; k <= 8; k <<= 1) {
    if ((m[kSeatByte] & k) == 0) continue;
    int rel = DisplayPosition(c, k);
    SetTicker(c, 0,
              QStringLiteral("玩家") + c.profiles.g_Players[rel].Nickname +
                  QStringLiteral("金币不够，退出游戏！"));
    c.session.g_bTablePrepared = false;
    c.session.g_bPlaying = false;
    if (rel != 0) continue;
    table::MainForm& f = c.MainForm();
    table::Score& score = c.Score();
    CenterOnTable(c, score);
    score.ShowWithoutActivation();
    score.ZOrder(0);
    // The room-change text is chosen when the shuffle byte shares a bit with the local SeatBit.
    bool changeRoom = (m[kShuffleByte] & c.table.custom[0].SeatBit) != 0;
    c.frmOtherExit().Label1.SetCaption(
        changeRoom ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                   : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
    // The lost dialog is shown only while the table window is not minimized.
    if (f.WindowState() != forms::kStateMinimized) {
      ShowTableLost(c);
      c.frmOtherExit().Show();
    }
    for (int i = 1; i <= 3; ++i) {
      if (c.table.custom[i].name.isEmpty()) continue;
      c.profiles.g_Players[i].VoiceSet.clear();
      c.session.g_bTablePrepared = false;
      ClearSeatPanel(c, i);
      c.Hero().Tou[i].SetPicture(forms::Picture());
      c.Hero().ID[i].SetCaption(QString());
      score.Tou[i].SetPicture(forms::Picture());
      score.ID[i].SetCaption(QString());
      if (c.items.Prop_GameDllState > 0) items::Prop_ClearUser(c, static_cast<int16_t>(i));
    }
    if (f.TimerKeepAlive.Enabled()) f.TimerKeepAlive.SetEnabled(false);
    StopSlot(c, TASK_READY);
    StopSlot(c, TASK_WATCHDOG);
    c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
    c.session.g_bPlaying = false;
    c.session.g_bTablePrepared = false;
    ResetTableAndShowExit(c);
    SendLeaveTable(c);
    // When the end show is running, the DLL exit is deferred through Prop_bExitAfterShow instead
    // of happening now.
    if (c.items.Prop_nEndShowState == 1) {
      c.items.Prop_bExitAfterShow = true;
    } else if (c.items.Prop_GameDllState > 0) {
      items::ExitGameDll(c, 0);
    }
  }
  // A spectator's session ends after any shortage, whether or not the local seat was flagged.
  if (c.session.g_bWatching) EndSpectating(c);
}

// The account id of command 21: the first character possibly sent one higher.
QString LeftAccountId(const GameMessage& m) {
  // When byte 8 is 1, the first character's code is one less than sent; for example, 0x62 is read
  // as 0x61. Up to 16 bytes are read, stopping at a 0.
  int first = m[8] == 1 ? m[kIdByte] - 1 : m[kIdByte];
  QString id = text::AnsiChar(first);
  for (int i = kIdByte + 1; i < kIdByte + 16 && m[i] != 0; ++i) id += text::AnsiChar(m[i]);
  return id;
}

}  // namespace

void PrepareWhenAllReady(Client& c) {
  table::MainForm& f = c.MainForm();
  // Seats 1 to 3 are prepared only before the first hand, and only once all three show their ready
  // marker.
  if (c.session.g_nHandStarted == 0 && f.OK[1].Visible() && f.OK[2].Visible() &&
      f.OK[3].Visible()) {
    table::InitTable(c);
    table::ClearPlayers(c);
    c.session.g_bTablePrepared = true;
  }
}

void ShowSeatShuffle(Client& c) {
  table::MainForm& f = c.MainForm();
  f.ImgShuffle.SetVisible(true);
  f.LblShuffle.SetVisible(true);
  f.ImgShuffle.ZOrder(0);
  f.LblShuffle.ZOrder(0);
  f.TimerShuffle.SetInterval(300);
  f.TimerShuffle.SetEnabled(true);
  f.LblShuffle.SetCaption(c.window.g_strShuffleText[0]);
  c.window.g_nShufflePos = 0;
  f.WebBrowser2.Navigate(c.hand.g_strShuffleUrl);
  f.WebBrowser2.ZOrder(0);
  f.WebBrowser2.SetVisible(true);
}

void StopSeatShuffle(Client& c) {
  table::MainForm& f = c.MainForm();
  f.LblShuffle.SetVisible(false);
  f.ImgShuffle.SetVisible(false);
  c.window.g_bShufflePending = false;
  c.window.g_bShuffleShown = false;
  f.WebBrowser2.SetVisible(false);
}

void ClearSeatPanel(Client& c, int i) {
  table::MainForm& f = c.MainForm();
  f.OK[i].SetVisible(false);
  f.Tou[i].SetPicture(forms::Picture());
  f.Nid[i].SetCaption(QString());
  f.Cash[i].SetCaption(QString());
  f.Level[i].SetCaption(QString());
  ClearTicker(c, 0);
  // g_strOtherNames is indexed from 0 for seats 1 to 3.
  c.hand.g_strOtherNames[i - 1].clear();
  c.table.custom[i].name.clear();
  ClearProfile(c.profiles.g_Players[i]);
}

void HandleTableState(Client& c, const GameMessage& m) {
  uint8_t subtype = m[kSubtypeByte];
  // Subtypes 1 and 2 are ignored. Any other non-zero subtype is a coin shortage, and 0 is the
  // ordinary table state.
  if (subtype == 1 || subtype == 2) return;
  if (subtype != 0) {
    HandleCoinShortage(c, m);
    return;
  }
  // g_bTableActive makes this shuffle set-up run once; clearing it first stops repeats.
  if (c.session.g_bTableActive) {
    c.session.g_bTableActive = false;
    if (!c.session.g_bWatching) {
      if (m[kShuffleByte] == 1) c.hand.g_bSeatShuffle = true;
      PlaceShuffleDisplay(c);
      c.window.g_bShufflePending = true;
      if (m[kShowNowByte] == 1) {
        ShowSeatShuffle(c);
        c.window.g_bShuffleShown = true;
      }
    }
  }
  // Once isWealthMutiple is 0, this branch always returns before the field is read again, so the
  // wealth stays hidden.
  if (m[kShowNowByte] == 1 || c.profiles.isWealthMutiple == 0) {
    HideWealth(c);
    return;
  }
  c.profiles.isWealthMutiple = ReadCheckedS32(m, kTableWealthByte);
  c.MainForm().lbwealth.SetCaption(QString::number(c.profiles.isWealthMutiple));
  PlaceWealthLabel(c);
}

void ResetTableAndShowExit(Client& c) {
  table::MainForm& f = c.MainForm();
  f.TimerBong.SetEnabled(false);
  c.session.g_bLeaving = true;
  c.window.g_bBtnLocked[2] = false;
  for (int i = 1; i <= 3; ++i) ClearSeatPanel(c, i);
  f.Winsock1.Close();
  // The two-second pause comes between closing the socket and clearing the receive rings.
  SleepSeconds(c.App().Loop(), 2);
  c.session.g_nHandNo = 0;
  ResetRingBuffers(c);
  c.session.g_nSeated = 0;
  ShowTableLost(c);
}

void HandlePlayerLeft(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  StopSeatShuffle(c);
  QString id = LeftAccountId(m);
  // If the local player is the one who left, the process ends.
  if (id == c.table.custom[0].name) c.App().End();
  for (int i = 1; i <= 3; ++i) {
    // An empty id matches no seat.
    if (id.isEmpty() || c.table.custom[i].name != id) continue;
    c.session.g_bTablePrepared = false;
    c.session.g_nSeated = app::Sub16(c.session.g_nSeated, 1);
    QString name = c.profiles.g_Players[i].Nickname;
    ClearSeatPanel(c, i);
    QTime now = QTime::currentTime();
    SetTicker(c, 0,
              name + QStringLiteral("退出了游戏 ") +
                  QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    ClearTicker(c, 1);
    c.Hero().Tou[i].SetPicture(forms::Picture());
    c.Hero().ID[i].SetCaption(QString());
    if (c.profiles.isWealthMutiple != 0) {
      c.profiles.g_lngSeatWealth[i] = 0;
      // The leaving seat's wealth is zeroed first, so the minimum multiple is recomputed over the
      // remaining seats.
      f.lbwealth.SetCaption(QString::number(window::MinWealthMultiple(c)));
      PlaceWealthLabel(c);
    } else {
      HideWealth(c);
    }
    if (c.items.Prop_GameDllState > 0) items::Prop_ClearUser(c, static_cast<int16_t>(i));
  }
  if (c.session.g_bTableActive) {
    c.session.g_bTableActive = false;
    c.window.g_bBtnLocked[2] = false;
    c.session.g_bPlaying = false;
    c.session.g_bReadyPressed = false;
    c.session.g_bTablePrepared = false;
    if (!c.session.g_bWatching) {
      ArmSlot(c, TASK_READY);
      // The ready countdown is 1 in auto-play. Otherwise it is 10 when the shuffle byte is 1, and
      // 15 if not.
      c.tick.g_nCountdown = c.window.g_bAutoPlay ? 1 : (m[kShuffleByte] == 1 ? 10 : 15);
      f.Number.SetCaption(QString::number(c.tick.g_nCountdown));
      f.Number.SetForeColor(0);
      f.Number.SetVisible(true);
      f.Time_Img.SetVisible(true);
      f.Number.ZOrder(0);
      f.Time_Img.ZOrder(0);
    }
  }
  // The keep-alive timer is running after every player-left, whatever the branch.
  if (!f.TimerKeepAlive.Enabled()) f.TimerKeepAlive.SetEnabled(true);
  if (c.session.g_bWatching) EndSpectating(c);
}

void HandleNotice(Client& c, const GameMessage& m) {
  c.session.g_bPlaying = false;
  if (!c.window.g_bAutoPlay) {
    table::Hero& hero = c.Hero();
    CenterOnTable(c, hero);
    hero.ShowWithoutActivation();
    hero.ZOrder(0);
  }
  SleepSeconds(c.App().Loop(), 2);
  // The notice is read as GBK text from byte 16, up to 216 bytes.
  QString notice = ReadGbkText(m, kIdByte, 216);
  if (c.items.Prop_nEndShowState == 1) {
    c.items.Prop_bExitAfterShow = true;
  } else if (c.items.Prop_GameDllState > 0) {
    items::ExitGameDll(c, 0);
  }
  c.frmOtherExit().Label1.SetCaption(notice);
  ShowTableLost(c);
}

void HandlePlayerReady(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  QString id = ReadSingleByteText(m, kIdByte, 16);
  // Subtype 1 marks a seat ready only when its name matches and its id caption is non-empty.
  // PrepareWhenAllReady runs for every subtype.
  if (m[kSubtypeByte] == 1) {
    for (int i = 0; i < 4; ++i) {
      if (c.table.custom[i].name == id && !f.Nid[i].Caption().isEmpty()) {
        f.OK[i].SetVisible(true);
        f.OK[i].ZOrder(0);
      }
    }
  }
  PrepareWhenAllReady(c);
}

}  // namespace tobrin::core
