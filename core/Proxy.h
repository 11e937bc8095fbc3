#pragma once
// Mod_Proxy: the SOCKS5 client that opens the connection through the proxy and switches the
// socket over to the game stream.

#include <QByteArray>
#include <array>
#include <cstdint>

namespace tobrin::core {

class Client;

// The command line's proxy type of a connection through SOCKS5 (0 connects directly).
inline constexpr int kProxySocks5 = 5;

inline constexpr int kProxyBufSize = 1024;

struct ProxyState {
  uint8_t g_bytProxyStage = 0;  // ProxyStage
  std::array<uint8_t, kProxyBufSize> g_ProxyBuf{};
  int32_t g_vProxyWrite = 0;
  int32_t g_lProxyRead = 0;
  // Bytes of a CONNECT reply still to come after its first part was judged a success; they are
  // the proxy's, not the game stream's. Until the address type (and a domain name's length) has
  // come, this counts only as far as the bytes that tell the reply's length.
  int32_t connectReplyRest = 0;
  // A failure's message box is open (the loop runs on inside it).
  bool failureBoxOpen = false;
};

// How long ConnectToSock5Server waits for the proxy to accept the TCP connection. Below the
// reconnect driver's 3-s period, so a retry never starts inside the wait.
inline constexpr int kProxyConnectWaitMs = 2500;

// Opens the connection to the proxy and sends the greeting (returns once it is sent, or once the
// connection failed or timed out, which shows "请求代理失败！" and closes the socket).
void ConnectToSock5Server(Client& c);
// Sends the request of stage 1, 3 or 5 and advances the stage; other stages send nothing.
void SendProxyRequest(Client& c);
// Judges the reply in the proxy buffer at the current stage (after every data event).
void HandleProxyReply(Client& c);
// Takes what is left of a successful CONNECT reply from the front of bytes that arrived on the
// game stream (into the proxy buffer, after the reply's first part); returns how many it took.
qsizetype TakeConnectReplyTail(Client& c, const QByteArray& data);
// Both proxy-buffer indices to 0.
void ResetProxyBuf(Client& c);

}  // namespace tobrin::core
