/*
 * Fills the fixed-size records the client sends. Each builder starts from an all-zero record and
 * sets the command byte and its own fields, while MakeReconnect and PackChatText rewrite a buffer
 * the caller passes in.
 */
#include "core/Commands.h"

#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"

namespace tobrin::core {

namespace {

// Writes the text one byte per character from byte `at`.
void PutSingleByteText(GameMessage& m, int at, const QString& text) {
  for (QChar c : text) {
    QByteArray b = text::CharToGbk(c);
    if (b.size() != 1) app::Raise(app::ErrorKind::InvalidProcedureCall, "double-byte login text");
    if (at >= kMessageSize) app::Raise(app::ErrorKind::SubscriptOutOfRange, "login text too long");
    m[at++] = static_cast<uint8_t>(b[0]);
  }
}

}  // namespace

GameMessage BuildReady(uint8_t ownSeatBit, bool ready) {
  GameMessage m{};
  m[kCommandByte] = CmdReady;
  m[kSeatByte] = ownSeatBit;
  m[kReadyFlagByte] = ready ? 1 : 0;
  return m;
}

GameMessage BuildKeepAlive(uint8_t ownSeatBit) {
  GameMessage m{};
  m[kCommandByte] = CmdKeepAlive;
  m[kSeatByte] = ownSeatBit;
  return m;
}

GameMessage BuildLogin(const QString& accountId, const QString& ticket) {
  GameMessage m{};
  m[kCommandByte] = CmdLogin;
  m[kLoginFlagByte] = 1;
  PutSingleByteText(m, kLoginAccountByte, accountId);
  PutSingleByteText(m, kLoginTicketByte, ticket);
  return m;
}

// Only the command, token and game id bytes change. A negative game id keeps its bit pattern
// through the unsigned cast, so the four bytes match those the deal message carried.
void MakeReconnect(GameMessage& buffer, const uint8_t token[2], int32_t gameId) {
  buffer[kCommandByte] = CmdReconnect;
  buffer[kTokenByte] = token[0];
  buffer[kTokenByte + 1] = token[1];
  PutU32(buffer, kGameIdByte, static_cast<uint32_t>(gameId));
}

void PackChatText(GameMessage& message, const QString& text) {
  int p = kChatTextByte;
  // The limit counts characters, not bytes: 100 double-byte characters fill bytes 16 to 215, well
  // short of the end of the record.
  for (QChar c : text.left(kChatMaxChars)) {
    QByteArray b = text::CharToGbk(c);
    for (char byte : b) message[p++] = static_cast<uint8_t>(byte);
  }
  // The tail is zeroed so that text from an earlier, longer line in the same buffer does not
  // survive.
  for (; p < kMessageSize; ++p) message[p] = 0;
}

}  // namespace tobrin::core
