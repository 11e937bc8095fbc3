/*
 * Pure builders and readers for the SOCKS5 handshake. The caller sends the returned bytes and
 * feeds each reply's leading bytes, with the current stage, to JudgeProxyReply to pick the next
 * request.
 */
#include "core/Socks5.h"

#include <QStringList>

#include "platform/text/Gbk.h"

namespace tobrin::core {

namespace {

// The character's code in the code page; a double-byte character does not fit and goes as 0.
uint8_t CharByte(QChar c) {
  int16_t code = text::AnsiCode(c);
  // Codes outside 0..255, and negative results, go out as 0.
  return code >= 0 && code <= 0xFF ? static_cast<uint8_t>(code) : 0;
}

uint8_t AddressPart(const QStringList& parts, int i) {
  // A part that is missing, not a number, or out of range becomes 0. For example, "10.0.x" gives
  // 10, 0, 0, 0.
  if (i >= parts.size()) return 0;
  bool ok = false;
  int v = parts[i].toInt(&ok);
  return ok && v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

}  // namespace

QByteArray Socks5Greeting() {
  return QByteArray("\x05\x02\x00\x02", 4);
}

QByteArray Socks5Auth(const QString& user, uint8_t userLen, const QString& pass, uint8_t passLen) {
  QByteArray b;
  b.append('\x01');
  b.append(static_cast<char>(userLen));
  // Each loop stops at whichever comes first: the given count or the end of the string.
  for (int i = 0; i < userLen && i < user.size(); ++i)
    b.append(static_cast<char>(CharByte(user[i])));
  b.append(static_cast<char>(passLen));
  for (int i = 0; i < passLen && i < pass.size(); ++i)
    b.append(static_cast<char>(CharByte(pass[i])));
  return b;
}

QByteArray Socks5Connect(const QString& host, int32_t port) {
  QByteArray b("\x05\x01\x00\x01", 4);
  QStringList parts = host.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>(AddressPart(parts, i)));
  // The port is cut to 16 bits and written high byte first. For example, 8080 gives 0x1F, 0x90.
  uint16_t p = static_cast<uint16_t>(port);
  b.append(static_cast<char>(p >> 8));
  b.append(static_cast<char>(p & 0xFF));
  return b;
}

ProxyVerdict JudgeProxyReply(uint8_t stage, uint8_t byte0, uint8_t byte1) {
  switch (stage) {
    case kProxyGreetingSent:
      if (byte0 == 5 && byte1 == 0) return ProxyVerdict::kSendConnect;
      if (byte0 == 5 && byte1 == 2) return ProxyVerdict::kSendAuth;
      return ProxyVerdict::kFailed;
    case kProxyAuthSent:
      return byte0 == 1 && byte1 == 0 ? ProxyVerdict::kSendConnect : ProxyVerdict::kFailed;
    case kProxyConnectSent:
      return byte0 == 5 && byte1 == 0 ? ProxyVerdict::kConnected : ProxyVerdict::kFailed;
    default:
      return ProxyVerdict::kIgnore;
  }
}

int Socks5ConnectReplyLength(const uint8_t* reply, int have) {
  constexpr int kTypeByte = 3;
  // The first return value tells the caller how many bytes to collect before asking again. The
  // domain case is asked twice: once for the length byte, once for the full length.
  if (have <= kTypeByte) return kTypeByte + 1;
  switch (reply[kTypeByte]) {
    case 3:  // a domain name: its length byte, the name, the port
      // For example, a length byte of 11 gives 3 + 2 + 11 + 2 = 18.
      return have <= kTypeByte + 1 ? kTypeByte + 2 : kTypeByte + 2 + reply[kTypeByte + 1] + 2;
    case 4:  // IPv6
      return kTypeByte + 1 + 16 + 2;
    default:  // IPv4
      return kTypeByte + 1 + 4 + 2;
  }
}

QString ProxyFailureText(uint8_t stage) {
  switch (stage) {
    case kProxyAuthSent:
      return QStringLiteral("代理服务器用户验证失败！");
    case kProxyConnectSent:
      return QStringLiteral("通过代理连接主站失败！");
    default:
      // The greeting stage and any other stage share this general failure text.
      return QStringLiteral("请求代理失败！");
  }
}

}  // namespace tobrin::core
