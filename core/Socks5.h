#pragma once
// The SOCKS5 handshake's bytes: the requests (RFC 1928 greeting and CONNECT, RFC 1929 user name
// and password) and the reading of the proxy's replies. No I/O here; Mod_Proxy drives it.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tobrin::core {

// g_bytProxyStage
enum ProxyStage : uint8_t {
  kProxyIdle = 0,
  kProxyGreetingDue = 1,
  kProxyGreetingSent = 2,
  kProxyAuthDue = 3,
  kProxyAuthSent = 4,
  kProxyConnectDue = 5,
  kProxyConnectSent = 6,
};

// 05 02 00 02: version 5, two methods (none, user name/password).
QByteArray Socks5Greeting();
// 01, user length, user bytes, password length, password bytes. One byte per character (its
// code in the code page; 0 for a double-byte one); the lengths are the given character counts.
QByteArray Socks5Auth(const QString& user, uint8_t userLen, const QString& pass, uint8_t passLen);
// 05 01 00 01, the four address bytes of a dotted IPv4 host (a missing part, or one that is not a
// number from 0 to 255, is 0), port high byte, port low byte.
QByteArray Socks5Connect(const QString& host, int32_t port);

// What a reply (its first two bytes) means at a stage.
enum class ProxyVerdict {
  kIgnore,       // not a stage that awaits a reply
  kSendAuth,     // method reply 05 02
  kSendConnect,  // method reply 05 00, or authentication reply 01 00
  kConnected,    // CONNECT reply 05 00
  kFailed,       // anything else: FailureText(stage) applies
};
ProxyVerdict JudgeProxyReply(uint8_t stage, uint8_t byte0, uint8_t byte1);
// The length of a CONNECT reply (version, reply, reserved, address type, bound address, port) as
// far as its first `have` bytes tell it: 4 while the address type is unknown, 5 for a domain name
// while its length byte is; then 10 for IPv4 (and a type that is none of the three), 7 plus the
// name's length for a domain name, 22 for IPv6.
int Socks5ConnectReplyLength(const uint8_t* reply, int have);
// The message shown when the reply at the stage is refused.
QString ProxyFailureText(uint8_t stage);

}  // namespace tobrin::core
