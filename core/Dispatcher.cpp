// HandleServerMessage: the token, the routing of every command, the error path, and the two
// connection results handled here (login 18, reconnect 29).
#include "core/Client.h"
#include "core/Lobby.h"
#include "core/MessageFields.h"
#include "core/TableEvents.h"
#include "core/Ticker.h"
#include "items/PropBridge.h"
#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "table/MainForm.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

constexpr int kResultByte = 15;
constexpr int kLoginMaxTimeoutsByte = 9;
constexpr int kLoginCountdownByte = 11;
// Bytes 16 to 115 of the login result hold the web panel address, at most 100 single-byte
// characters.
constexpr int kLoginUrlByte = 16;
constexpr int kLoginUrlEnd = 116;

void ClearHeldItems(Client& c) {
  c.hand.g_bHoldItem129 = false;
  c.hand.g_bHoldItem386 = false;
  c.hand.g_bytHeldItem1.fill(0);
  c.hand.g_bytHeldItem2.fill(0);
}

// These steps run for every login result before the result byte is checked: the keep-alive timer
// starts with a 5000 ms interval, held items are dropped and the round flags are reset.
void HandleLoginResult(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  f.TimerKeepAlive.SetInterval(5000);
  f.TimerKeepAlive.SetEnabled(true);
  ClearHeldItems(c);
  c.session.g_bRoundOver = false;
  c.session.g_nHandStarted = 0;
  c.session.g_bTableActive = true;
  c.window.g_bAutoPlay = false;
  c.session.g_bLoginSent = false;
  switch (m[kResultByte]) {
    case 1: {
      c.session.g_bLoggedIn = true;
      PostToLobby(c, LOBBY_ASKLEAVE);
      c.tick.g_nMaxTimeouts = m[kLoginMaxTimeoutsByte];
      ClearTicker(c, 0);
      ClearTicker(c, 1);
      SetTicker(c, 0, QStringLiteral("连接服务器成功！"));
      SetTicker(c, 1, QStringLiteral("欢迎进入") + c.Options().siteName);
      c.session.g_bCanReconnect = true;
      // While the boss key is active the countdown reset is fixed at 2 instead of the server's
      // value.
      c.tick.g_nCountdownReset = c.window.g_bBossKeyActive ? 2 : m[kLoginCountdownByte];
      QString url = ReadSingleByteText(m, kLoginUrlByte, kLoginUrlEnd - kLoginUrlByte);
      c.hand.g_strAdUrl = url;
      // An empty address leaves the browser hidden and the shuffle address unchanged.
      if (!url.isEmpty()) {
        f.WebBrowser1.Navigate(url);
        c.hand.g_strShuffleUrl = url + QStringLiteral(".gamead");
        f.WebBrowser1.SetVisible(true);
      }
      break;
    }
    default: {
      // Refused: 2 the game failed to start, any other value the login was not valid.
      PostToLobby(c, LOBBY_RECONNECT);
      SetTicker(c, 0,
                m[kResultByte] == 2 ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                    : QStringLiteral("验证错误，请重新在大厅就座后进入游戏！"));
      // A refused login ends the process after the lobby is notified and restored.
      RestoreLobby(c);
      c.App().End();
    }
  }
}

// Only a result byte of 1 accepts the reconnect. Any other value shuts down the plug-in if it is
// running, shows a message box, restores the lobby and ends the process.
void HandleReconnectResult(Client& c, const GameMessage& m) {
  if (m[kResultByte] == 1) {
    c.session.g_bLoggedIn = true;
    c.session.g_bReconnected = true;
    ClearTicker(c, 0);
    ClearTicker(c, 1);
    SetTicker(c, 0, QStringLiteral("正在重连服务器，请等待...！"));
    if (c.items.Prop_GameDllState > 0) items::Prop_rec_state(c, 3, true);
    return;
  }
  if (c.items.Prop_GameDllState > 0) items::ExitGameDll(c, 0);
  c.App().Boxes().Show(QStringLiteral("重连服务器失败，退出后请重新入座！"), kDefaultTitle);
  RestoreLobby(c);
  c.App().End();
}

// Item traffic is dropped whenever the plug-in is not running.
void HandleItemTraffic(Client& c, GameMessage& m) {
  if (c.items.Prop_GameDllState > 0) items::Prop_Rec_MSG(c, m);
}

void Route(Client& c, GameMessage& m) {
  // Incoming 16 and 18 share numbers with the outgoing CmdReady and CmdLogin, so they are routed
  // by their incoming meaning. Unlisted commands, 44 and 45 among them, go to the plug-in.
  switch (m[kCommandByte]) {
    case CmdDeal:
      HandleDeal(c, m);
      break;
    case CmdTurn:
      HandleTurn(c, m);
      break;
    case CmdResult:
      HandleResult(c, m);
      break;
    case CmdTableState:
      HandleTableState(c, m);
      break;
    case CmdLoginResult:
      HandleLoginResult(c, m);
      break;
    case CmdChat:
      // The marker is read unsigned: a chat whose byte 236 is 128 or more is an ordinary chat.
      if (HasPluginMarker(m)) {
        HandleItemTraffic(c, m);
      } else {
        window::ShowChat(c, m);
      }
      break;
    case CmdUserInfo:
      HandleUserInfo(c, m);
      break;
    case CmdPlayerLeft:
      HandlePlayerLeft(c, m);
      break;
    case CmdNotice:
      HandleNotice(c, m);
      break;
    case CmdPlayerReady:
      HandlePlayerReady(c, m);
      break;
    case CmdReconnectResult:
      HandleReconnectResult(c, m);
      break;
    case CmdItemScore:
      HandleItemScore(c, m);
      break;
    default:
      HandleItemTraffic(c, m);
      break;
  }
}

}  // namespace

// Every message except the reconnect result copies bytes 260-261 into the stored table token
// before it is routed.
void HandleServerMessage(Client& c, GameMessage& message) {
  if (message[kCommandByte] != CmdReconnectResult) {
    c.total.g_bytTableToken[0] = message[kTokenByte];
    c.total.g_bytTableToken[1] = message[kTokenByte + 1];
  }
  try {
    Route(c, message);
  } catch (const app::RuntimeError&) {
    RestoreLobby(c);
  }
}

}  // namespace tobrin::core
