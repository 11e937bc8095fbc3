/*
 * Checks the byte-level SOCKS5 helpers: the greeting, connect and username/password requests they
 * build, the verdict each proxy stage gives to the first two bytes of a reply, the failure text
 * for each stage, and how many bytes a connect reply needs given what has arrived so far. Expected
 * requests are written as hex so that each byte can be compared.
 */
#include "core/Socks5.h"

#include <gtest/gtest.h>

namespace tobrin::core {
namespace {

QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

TEST(Socks5Test, Requests) {
  EXPECT_EQ(Socks5Greeting(), Hex("05020002"));
  EXPECT_EQ(Socks5Connect("10.1.2.3", 7000), Hex("050100010a0102031b58"));
  EXPECT_EQ(Socks5Connect("game.example", 80), Hex("05010001000000000050"));
  // A part that is out of range (300) and a missing fourth part both become 0, giving 0a 00 02 00.
  EXPECT_EQ(Socks5Connect("10.300.2", 1), Hex("050100010a0002000001"));
  EXPECT_EQ(Socks5Auth("", 0, "", 0), Hex("010000"));
  // The length argument sets the count byte, so "p张" with length 2 yields exactly two bytes, 70
  // 00.
  EXPECT_EQ(Socks5Auth("ab", 2, QStringLiteral("p张"), 2), Hex("01026162027000"));
  // Codes of the code page: the euro sign is one byte there, an accented letter two.
  EXPECT_EQ(Socks5Auth(QStringLiteral("€"), 1, QStringLiteral("é"), 1), Hex("0101800100"));
}

TEST(Socks5Test, Replies) {
  struct Case {
    uint8_t stage, b0, b1;
    ProxyVerdict verdict;
  } cases[] = {
      {kProxyGreetingSent, 5, 0, ProxyVerdict::kSendConnect},
      {kProxyGreetingSent, 5, 2, ProxyVerdict::kSendAuth},
      {kProxyGreetingSent, 5, 0xFF, ProxyVerdict::kFailed},
      {kProxyGreetingSent, 4, 0, ProxyVerdict::kFailed},
      {kProxyAuthSent, 1, 0, ProxyVerdict::kSendConnect},
      {kProxyAuthSent, 1, 1, ProxyVerdict::kFailed},
      {kProxyAuthSent, 5, 0, ProxyVerdict::kFailed},
      {kProxyAuthSent, 0, 0, ProxyVerdict::kFailed},
      {kProxyConnectSent, 5, 0, ProxyVerdict::kConnected},
      {kProxyConnectSent, 5, 5, ProxyVerdict::kFailed},
      {kProxyConnectSent, 1, 0, ProxyVerdict::kFailed},
      {kProxyConnectSent, 4, 0, ProxyVerdict::kFailed},
      {kProxyIdle, 5, 0, ProxyVerdict::kIgnore},
      {kProxyConnectDue, 5, 0, ProxyVerdict::kIgnore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeProxyReply(c.stage, c.b0, c.b1), c.verdict)
        << int(c.stage) << " " << int(c.b0) << " " << int(c.b1);
  }
  EXPECT_EQ(ProxyFailureText(kProxyGreetingSent), QStringLiteral("请求代理失败！"));
  EXPECT_EQ(ProxyFailureText(kProxyAuthSent), QStringLiteral("代理服务器用户验证失败！"));
  EXPECT_EQ(ProxyFailureText(kProxyConnectSent), QStringLiteral("通过代理连接主站失败！"));
}

TEST(Socks5Test, ConnectReplyLengthFromTheBytesInHand) {
  struct Case {
    const char* reply;
    int length;
  } cases[] = {
      {"", 4},
      {"0500", 4},
      {"050000", 4},
      {"05000001", 10},
      {"05000001 7f000001 1f90", 10},
      {"05000003", 5},
      {"05000003 00", 7},
      {"05000003 0b", 18},
      {"05000003 ff", 262},
      {"05000004", 22},
      {"05000009", 10},
  };
  for (const Case& c : cases) {
    QByteArray reply = Hex(c.reply);
    // The result is 4 until the address type (the fourth byte) is in hand. Type 1 needs 4+4+2 =
    // 10. Type 3 needs 5 until its length byte arrives, then 4+1+n+2 (0 gives 7, 0x0b gives 18,
    // 0xff gives 262). Type 4 needs 4+16+2 = 22, and an unknown type counts as 10.
    EXPECT_EQ(Socks5ConnectReplyLength(reinterpret_cast<const uint8_t*>(reply.constData()),
                                       static_cast<int>(reply.size())),
              c.length)
        << c.reply;
  }
}

}  // namespace
}  // namespace tobrin::core
