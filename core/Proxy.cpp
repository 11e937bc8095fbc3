// Mod_Proxy: the SOCKS5 handshake on the table window's socket.
#include "core/Proxy.h"

#include "core/Client.h"
#include "core/Connection.h"
#include "core/Lobby.h"
#include "core/Reconnect.h"
#include "core/Socks5.h"
#include "core/Ticker.h"
#include "core/Total.h"
#include "platform/app/App.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"

namespace tobrin::core {

namespace {

constexpr int kWaitStepMs = 10;

// A reconnect episode tells the player its own outcome: the driver goes on with its attempts, and
// a box would hold each attempt's failure open, the next attempts running inside it. Outside an
// episode the player sees the failure once, however often it happens while its box is open.
void Fail(Client& c, uint8_t stage) {
  ProxyState& p = c.proxy;
  if (!c.frmReconnect().Loaded() && !p.failureBoxOpen) {
    p.failureBoxOpen = true;
    c.App().Boxes().Show(ProxyFailureText(stage), kDefaultTitle);
    p.failureBoxOpen = false;
  }
  c.MainForm().Winsock1.Close();
}

// What is still to come of the CONNECT reply, as far as the bytes in the proxy buffer tell it.
int32_t ConnectReplyRest(const ProxyState& p) {
  return std::max(0,
                  Socks5ConnectReplyLength(p.g_ProxyBuf.data(), p.g_vProxyWrite) - p.g_vProxyWrite);
}

}  // namespace

qsizetype TakeConnectReplyTail(Client& c, const QByteArray& data) {
  ProxyState& p = c.proxy;
  qsizetype taken = 0;
  // A reply is at most 262 bytes long: the buffer holds it whole.
  while (p.connectReplyRest > 0 && taken < data.size() && p.g_vProxyWrite < kProxyBufSize) {
    p.g_ProxyBuf[p.g_vProxyWrite++] = static_cast<uint8_t>(data[taken++]);
    if (--p.connectReplyRest == 0) p.connectReplyRest = ConnectReplyRest(p);
  }
  return taken;
}

void ResetProxyBuf(Client& c) {
  c.proxy.g_vProxyWrite = 0;
  c.proxy.g_lProxyRead = 0;
}

void ConnectToSock5Server(Client& c) {
  net::TcpSocket& s = c.MainForm().Winsock1;
  app::EventLoop& loop = c.App().Loop();
  ResetRingBuffers(c);
  c.session.g_bGameStream = false;
  c.proxy.connectReplyRest = 0;
  s.SetRemoteHost(c.session.g_strProxyHost);
  s.SetRemotePort(c.session.g_nProxyPort);
  // A socket still open (or broken) is closed first: connecting it again would fail, and the
  // proxy would never be reached.
  if (s.State() != net::TcpSocket::kClosed) s.Close();
  s.Connect();
  // The wait for the proxy to accept is bounded: a proxy that never answers, or refuses, takes
  // the failure path instead of holding the client in this loop.
  int64_t deadline = loop.NowMs() + kProxyConnectWaitMs;
  while (s.State() == net::TcpSocket::kConnecting && loop.NowMs() < deadline && !loop.Stopped()) {
    loop.PumpUntil(std::min(deadline, loop.NowMs() + kWaitStepMs));
  }
  // A handler run inside the wait ended the process: nothing of this one runs on.
  if (c.App().Ended()) c.App().End(c.App().ExitCode());
  if (s.State() != net::TcpSocket::kConnected) {
    Fail(c, kProxyGreetingSent);
    return;
  }
  c.session.g_bLoginSent = true;
  c.proxy.g_bytProxyStage = kProxyIdle;
  ResetProxyBuf(c);
  c.proxy.g_bytProxyStage = kProxyGreetingDue;
  SendProxyRequest(c);
  ArmSlot(c, TASK_WATCHDOG);
}

void SendProxyRequest(Client& c) {
  ProxyState& p = c.proxy;
  const SessionState& s = c.session;
  QByteArray request;
  switch (p.g_bytProxyStage) {
    case kProxyGreetingDue:
      request = Socks5Greeting();
      break;
    case kProxyAuthDue:
      request =
          Socks5Auth(s.g_strProxyUser, s.g_bytProxyUserLen, s.g_strProxyPass, s.g_bytProxyPassLen);
      break;
    case kProxyConnectDue:
      request = Socks5Connect(s.g_strServerHost, s.g_nServerPort);
      break;
    default:
      return;
  }
  ++p.g_bytProxyStage;
  ResetProxyBuf(c);
  c.MainForm().Winsock1.SendData(request);
}

void HandleProxyReply(Client& c) {
  ProxyState& p = c.proxy;
  uint8_t stage = p.g_bytProxyStage;
  switch (JudgeProxyReply(stage, p.g_ProxyBuf[0], p.g_ProxyBuf[1])) {
    case ProxyVerdict::kIgnore:
      return;
    case ProxyVerdict::kSendAuth:
      p.g_bytProxyStage = kProxyAuthDue;
      SendProxyRequest(c);
      return;
    case ProxyVerdict::kSendConnect:
      p.g_bytProxyStage = kProxyConnectDue;
      SendProxyRequest(c);
      return;
    case ProxyVerdict::kConnected: {
      p.connectReplyRest = ConnectReplyRest(p);
      c.session.g_bGameStream = true;
      PostToLobby(c, LOBBY_ASKLEAVE);
      SetTicker(c, 0, QStringLiteral("连接代理服务器成功！"));
      SendStraight(c, c.total.g_LoginBuf);
      c.MainForm().TimerBong.SetEnabled(true);
      return;
    }
    case ProxyVerdict::kFailed:
      Fail(c, stage);
      return;
  }
}

}  // namespace tobrin::core
