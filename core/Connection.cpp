/*
 * Routes the bytes the socket delivers into one of two buffers and ends the process when either
 * fills. Once the game stream has begun they go into the message receive ring; during the
 * handshake they go into the circular proxy buffer. It also closes and tests the socket and writes
 * whole messages to it.
 */
#include "core/Connection.h"

#include "core/Client.h"
#include "core/Lobby.h"
#include "core/Proxy.h"
#include "platform/app/App.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"

namespace tobrin::core {

void ReceiveOverflow(Client& c) {
  RestoreLobby(c);
  c.App().End();
}

void Winsock1_DataArrival(Client& c, int /*bytesTotal*/) {
  QByteArray data = c.MainForm().Winsock1.GetData();
  if (c.session.g_bGameStream) {
    qsizetype from = TakeConnectReplyTail(c, data);
    MessageRing& ring = c.total.g_bytRecvRing;
    for (qsizetype i = from; i < data.size(); ++i) {
      if (!ring.Put(static_cast<uint8_t>(data[i]))) ReceiveOverflow(c);
    }
    // Data arriving more often than the slot runs (a message written in pieces) must not keep
    // pushing its run back.
    SwitchOnSlot(c, TASK_RECV);
    return;
  }
  ProxyState& p = c.proxy;
  for (char byte : data) {
    p.g_ProxyBuf[p.g_vProxyWrite] = static_cast<uint8_t>(byte);
    // A write index that catches up with the read index means the buffer is full, so it holds at
    // most kProxyBufSize - 1 unread bytes.
    p.g_vProxyWrite = (p.g_vProxyWrite + 1) % kProxyBufSize;
    if (p.g_vProxyWrite == p.g_lProxyRead) ReceiveOverflow(c);
  }
  HandleProxyReply(c);
}

void Winsock1_Close(Client& c) {
  c.MainForm().Winsock1.Close();
}

bool Connected(Client& c) {
  return c.MainForm().Winsock1.State() == net::TcpSocket::kConnected;
}

void SendStraight(Client& c, const GameMessage& message) {
  // A message sent while the socket is disconnected is dropped without any error.
  if (!Connected(c)) return;
  c.MainForm().Winsock1.SendData(
      QByteArray(reinterpret_cast<const char*>(message.data()), kMessageSize));
}

}  // namespace tobrin::core
