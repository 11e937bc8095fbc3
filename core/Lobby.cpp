// The lobby link (modules Prompt and Api): the lobby window by title, messages both ways.
#include "core/Lobby.h"

#include "core/Client.h"
#include "core/Connection.h"
#include "core/Leave.h"
#include "core/Pictures.h"
#include "core/Proxy.h"
#include "core/Total.h"
#include "platform/app/App.h"
#include "platform/net/TcpSocket.h"
#include "platform/text/VbConvert.h"
#include "table/MainForm.h"

namespace tobrin::core {

namespace {

// A title of only spaces counts as empty, so nothing is sent. FindLobby also stores what it finds
// in g_hLobbyWnd, and a set title with no matching window ends the application.
void SysCommandToLobby(Client& c, desktop::SysCommand command) {
  if (text::Trim(c.session.g_strLobbyTitle).isEmpty()) return;
  desktop::WindowHandle h = FindLobby(c);
  if (h == 0) c.App().End();
  c.Desktop().SendSysCommand(h, command);
}

// Leaves the table at the lobby's request.
void LeaveTable(Client& c) {
  // The watchdog slot is stopped, its tick count zeroed and the leave message sent only while
  // connected; ResetTable runs either way, so the table view is emptied even after the connection
  // is gone.
  if (Connected(c)) {
    StopSlot(c, TASK_WATCHDOG);
    c.tick.g_vTaskTicks[TASK_WATCHDOG] = 0;
    SendLeaveTable(c);
  }
  ResetTable(c);
}

void Connect(Client& c) {
  table::MainForm& f = c.MainForm();
  // The game stream is marked on for both paths, and ConnectToSock5Server turns it off again until
  // the proxy accepts. A direct connection resets the rings, clears any pending proxy-reply tail
  // and closes a socket that is not closed before connecting again.
  c.session.g_bGameStream = true;
  if (c.session.g_nProxyType == 0) {
    ResetRingBuffers(c);
    c.proxy.connectReplyRest = 0;
    f.Winsock1.SetRemoteHost(c.session.g_strServerHost);
    f.Winsock1.SetRemotePort(c.session.g_nServerPort);
    if (f.Winsock1.State() != net::TcpSocket::kClosed) f.Winsock1.Close();
    f.Winsock1.Connect();
    f.TimerBong.SetEnabled(true);
    ArmSlot(c, TASK_LOGIN);
  } else if (c.session.g_nProxyType == kProxySocks5) {
    StopSlot(c, TASK_LOGIN);
    ConnectToSock5Server(c);
  }
  // These steps run for every proxy type, including one that is neither 0 nor SOCKS5 and so opens
  // no connection.
  c.window.g_bBtnLocked[2] = false;
  LoadGifById(f.AnNiu[2], c.images.g_strBtnGif[4]);
  f.Time_Img.SetVisible(false);
  f.Number.SetVisible(false);
}

}  // namespace

desktop::WindowHandle FindLobby(Client& c) {
  c.session.g_hLobbyWnd = c.Desktop().FindOtherWindow(c.session.g_strLobbyTitle);
  return c.session.g_hLobbyWnd;
}

void PostToLobby(Client& c, uint32_t message) {
  desktop::WindowHandle h = FindLobby(c);
  if (h != 0) c.Desktop().PostMessage(h, message, 0, 0);
}

void RestoreLobby(Client& c) {
  SysCommandToLobby(c, desktop::SysCommand::Restore);
}

void MinimizeLobby(Client& c) {
  SysCommandToLobby(c, desktop::SysCommand::Minimize);
}

// Only messages to the table window are handled here; any other goes to the stored old procedure,
// or counts as unhandled (false) when there is none.
bool LobbyWndProc(Client& c, const desktop::WindowMessage& message) {
  bool toTable = message.window == c.Desktop().HandleOf(c.MainForm().Window());
  auto passOn = [&] { return c.session.g_lOldWndProc ? c.session.g_lOldWndProc(message) : false; };
  if (!toTable) return passOn();
  switch (message.message) {
    case LOBBY_BUSY:
      if (FindLobby(c) != 0) PostToLobby(c, c.session.g_bPlaying ? LOBBY_BUSY : LOBBY_LEFT);
      return true;
    case LOBBY_ASKLEAVE:
      // The order matters: a sent login answers LOGINPENDING and keeps the table, play answers
      // BUSY, and only an idle table is left before LEFT is posted.
      if (FindLobby(c) == 0) return true;
      if (c.session.g_bLoginSent) {
        PostToLobby(c, LOBBY_LOGINPENDING);
      } else if (c.session.g_bPlaying) {
        PostToLobby(c, LOBBY_BUSY);
      } else {
        LeaveTable(c);
        PostToLobby(c, LOBBY_LEFT);
      }
      return true;
    case LOBBY_LEFT:
      LeaveTable(c);
      // The lobby learns that the table was left, as it does after 771.
      PostToLobby(c, LOBBY_LEFT);
      return true;
    case LOBBY_RECONNECT:
      Connect(c);
      return true;
    default:
      return passOn();
  }
}

}  // namespace tobrin::core
