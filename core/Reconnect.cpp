// The reconnect driver frmReconnect and StartReconnect.
#include "core/Reconnect.h"

#include "core/Client.h"
#include "core/Commands.h"
#include "core/Connection.h"
#include "core/Leave.h"
#include "core/Lobby.h"
#include "core/Proxy.h"
#include "core/Ticker.h"
#include "items/PropBridge.h"
#include "platform/app/Checked.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "table/TableProcedures.h"

namespace tobrin::core {

namespace {
const QString kSecondsSuffix = QStringLiteral(" 秒后自动重连");
const QString kGiveUpText = QStringLiteral("网络已断开,请退出大厅重新登陆游戏");
}  // namespace

// TimerReconnect is created with an interval of 1 and TimerCount with 3000. The constructor only
// binds the handlers; Form_Load_ decides which timer runs.
frmReconnect::frmReconnect(forms::Forms& forms, Client& client)
    : Form(forms, QStringLiteral("frmReconnect")),
      lbTime(*this, QStringLiteral("lbTime")),
      TimerReconnect(*this, QStringLiteral("TimerReconnect"), 1),
      TimerCount(*this, QStringLiteral("TimerCount"), 3000),
      c_(client) {
  Form_Load = [this] { Form_Load_(); };
  TimerReconnect.OnTimer = [this] { TimerReconnect_Timer(); };
  TimerCount.OnTimer = [this] { TimerCount_Timer(); };
}

void frmReconnect::Design() {
  SetCaption(QStringLiteral("重新连接"));
  SetBorderStyle(forms::kBorderFixedDialog);
  SetShowInTaskbar(false);
  Move(0, 0, 3600, 1200);
  lbTime.Move(240, 360, 3120, 360);
  lbTime.SetAlignment(forms::kAlignCenter);
}

void frmReconnect::Form_Load_() {
  SetUpDialog(*this);
  // Each load starts a new episode with tries and wait at 0. Because wait is 0, the first
  // TimerReconnect tick takes it to -1, which is below 1. That ends the countdown at once and
  // hands control to TimerCount.
  c_.reconnect.g_nReconnectTries = 0;
  c_.reconnect.g_nReconnectWait = 0;
  lbTime.SetCaption(QStringLiteral("0") + kSecondsSuffix);
  TimerReconnect.SetEnabled(true);
  TimerCount.SetEnabled(false);
}

void frmReconnect::TimerReconnect_Timer() {
  ReconnectState& r = c_.reconnect;
  r.g_nReconnectWait = app::Sub16(r.g_nReconnectWait, 1);
  // This caption is overwritten with "0" in the branch below whenever the wait drops under 1.
  lbTime.SetCaption(QString::number(r.g_nReconnectWait) + kSecondsSuffix);
  if (r.g_nReconnectWait < 1) {
    TimerReconnect.SetEnabled(false);
    r.g_nReconnectWait = 0;
    lbTime.SetCaption(QStringLiteral("0") + kSecondsSuffix);
    TimerCount.SetEnabled(true);
    // Hiding rather than unloading keeps the form, and so TimerCount, alive while it retries.
    Hide();
  }
}

void frmReconnect::TimerCount_Timer() {
  Client& c = c_;
  table::MainForm& f = c.MainForm();
  // On each TimerCount tick there are four outcomes, tested in order: connected means stop and
  // unload; too many tries means give the table up; a running hand means try again; anything else
  // means stop without retrying.
  if (Connected(c)) {
    TimerCount.SetEnabled(false);
    Unload();
    return;
  }
  // The test is strictly greater, so with kMaxReconnectTries at 20 up to 21 attempts are made. The
  // give-up runs on the next tick that still finds no connection.
  if (c.reconnect.g_nReconnectTries > kMaxReconnectTries) {
    if (c.items.Prop_GameDllState > 0) items::ExitGameDll(c, 0);
    f.SetWindowState(forms::kStateMinimized);
    RestoreLobby(c);
    c.session.g_bTablePrepared = false;
    ResetTable(c);
    table::ClearPlayers(c);
    table::InitTable(c);
    SendLeaveTable(c);
    TimerCount.SetEnabled(false);
    frmOtherExit& lost = c.frmOtherExit();
    lost.Label1.SetCaption(kGiveUpText);
    lost.SetTopMost(true);
    CenterOnTable(c, lost);
    lost.Show();
    // The episode is over: unloaded, the driver starts a new one at the next loss.
    Unload();
    return;
  }
  // Attempts are made only while a hand is running. g_nReconnectTries is counted before
  // StartReconnect, so the give-up test above sees every attempt made.
  if (c.session.g_bPlaying) {
    c.reconnect.g_nReconnectTries = app::Add16(c.reconnect.g_nReconnectTries, 1);
    StartReconnect(c, c.total.g_LoginBuf);
    return;
  }
  TimerCount.SetEnabled(false);
  Unload();
}

// StartReconnect rewrites loginBuf in place into the reconnect command, using the table token and
// game id. It then closes the socket and reconnects by the configured path. With a proxy type
// other than 0 or SOCKS5, the socket stays closed.
void StartReconnect(Client& c, GameMessage& loginBuf) {
  table::MainForm& f = c.MainForm();
  ClearTicker(c, 0);
  ClearTicker(c, 1);
  SetTicker(c, 0, QStringLiteral("正在重新连接服务器..."));
  MakeReconnect(loginBuf, c.total.g_bytTableToken.data(), c.hand.g_lngGameId);
  c.session.g_bGameStream = true;
  f.Winsock1.Close();
  // Dropping the partial message left by the old connection keeps its bytes from prefixing the
  // first message of the new one.
  c.total.g_bytRecvRing.DropIncompleteMessage();
  if (c.session.g_nProxyType == 0) {
    c.proxy.connectReplyRest = 0;
    f.Winsock1.Connect();
    ArmSlot(c, TASK_LOGIN);
  } else if (c.session.g_nProxyType == kProxySocks5) {
    StopSlot(c, TASK_LOGIN);
    ConnectToSock5Server(c);
  }
}

}  // namespace tobrin::core
