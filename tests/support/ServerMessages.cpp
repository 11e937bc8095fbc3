/*
 * Builds the server messages that scenario tests feed to the client. Each builder starts from a
 * message with only the command byte set and writes its fields at fixed byte offsets. Strings go
 * through PutText, which converts them to GBK, and raw bytes go through PutBytes; any field a
 * builder leaves alone stays zero. WithToken takes a finished message and stamps bytes 260 and
 * 261, so it is applied to a builder's result.
 */
#include "tests/support/ServerMessages.h"

#include "platform/text/Gbk.h"

namespace tobrin::test {

namespace {

// `m{}` value-initialises the message, so every byte a builder does not write reads as zero.
core::GameMessage Make(uint8_t command) {
  core::GameMessage m{};
  m[core::kCommandByte] = command;
  return m;
}

void PutBytes(core::GameMessage& m, int at, const QByteArray& bytes, int max) {
  // Copies at most max bytes and never past kMessageSize, so an overlong value is cut short. A
  // shorter one leaves the rest of its field zero: "acct" at 168 fills 168..171, and 172..183 stay
  // zero.
  for (int i = 0; i < bytes.size() && i < max && at + i < core::kMessageSize; ++i) {
    m[at + i] = static_cast<uint8_t>(bytes[i]);
  }
}

void PutText(core::GameMessage& m, int at, const QString& text, int max) {
  // The limit counts GBK bytes, not characters: each Chinese character takes two bytes, so "玩家"
  // uses 4 of the nickname's 32.
  PutBytes(m, at, text::ToGbk(text), max);
}

}  // namespace

core::GameMessage LoginResult(uint8_t result, uint8_t maxTimeouts, uint8_t countdown,
                              const QByteArray& url) {
  core::GameMessage m = Make(core::CmdLoginResult);
  m[9] = maxTimeouts;
  m[11] = countdown;
  m[15] = result;
  // The URL field runs from byte 16 for up to 100 bytes, ending at byte 115.
  PutBytes(m, 16, url, 100);
  return m;
}

core::GameMessage ReconnectResult(uint8_t result) {
  core::GameMessage m = Make(core::CmdReconnectResult);
  m[15] = result;
  return m;
}

core::GameMessage UserInfo(const Profile& p) {
  core::GameMessage m = Make(core::CmdUserInfo);
  m[6] = p.receiverSeat;
  PutText(m, 16, p.nickname, 32);
  PutBytes(m, 48, p.figure, 16);
  m[64] = p.sex;
  PutText(m, 72, p.location, 8);
  // The three 64-bit amounts fill bytes 80..103 back to back, and the four 32-bit counters below
  // fill 152..167.
  core::PutU64(m, 80, p.points);
  core::PutU64(m, 88, p.credit);
  core::PutU64(m, 96, p.coins);
  PutText(m, 112, p.levelTitle, 16);
  core::PutU32(m, 152, p.logins);
  core::PutU32(m, 156, p.disconnects);
  core::PutU32(m, 160, p.wins);
  core::PutU32(m, 164, p.losses);
  PutBytes(m, 168, p.account, 16);
  PutText(m, 184, p.title, 24);
  m[208] = p.ready ? 1 : 0;
  m[226] = p.seat;
  core::PutU32(m, 234, p.wealth);
  m[255] = p.noPlugin ? 1 : 0;
  return m;
}

core::GameMessage TableState(bool seatChange, bool showNow, int32_t wealth) {
  core::GameMessage m = Make(core::CmdTableState);
  m[11] = seatChange ? 1 : 0;
  m[13] = showNow ? 1 : 0;
  // A negative wealth keeps its two's-complement bit pattern: -1 is written as 0xFFFFFFFF.
  core::PutU32(m, 16, static_cast<uint32_t>(wealth));
  return m;
}

core::GameMessage CoinShortage(uint8_t seats, uint8_t changeRoom, uint8_t subtype) {
  // Shares TableState's command; byte 15 carries the subtype, and TableState leaves it zero.
  core::GameMessage m = Make(core::CmdTableState);
  m[6] = seats;
  m[11] = changeRoom;
  m[15] = subtype;
  return m;
}

core::GameMessage Deal(uint8_t seatBit, uint32_t gameId, const QString& winNote) {
  core::GameMessage m = Make(core::CmdDeal);
  m[6] = seatBit;
  for (int i = 0; i < 13; ++i) {
    uint32_t suit = 1u << (i % 4);
    uint32_t rank = static_cast<uint32_t>(i + 1);
    // Card i carries its index i in the top byte, rank i+1 in bits 8..15 and a one-bit suit in the
    // low byte. For i = 5 that is (5 << 24) | (6 << 8) | 2 = 0x05000602, and the 13 cards fill
    // bytes 16..67.
    core::PutU32(m, 16 + 4 * i, (static_cast<uint32_t>(i) << 24) | (rank << 8) | suit);
  }
  // 69 + 187 = 256, so the note may fill bytes 69..255 and stops short of the game id at 268.
  PutText(m, 69, winNote, 187);
  core::PutU32(m, 268, gameId);
  return m;
}

core::GameMessage Turn(uint8_t nextSeat, uint8_t action, uint8_t seconds, uint8_t actor,
                       uint8_t rank, uint8_t suit) {
  core::GameMessage m = Make(core::CmdTurn);
  m[6] = nextSeat;
  m[8] = action;
  m[9] = actor;
  m[14] = rank;
  m[15] = suit;
  m[171] = seconds;
  return m;
}

core::GameMessage Result(uint8_t seatBit) {
  core::GameMessage m = Make(core::CmdResult);
  m[6] = seatBit;
  return m;
}

core::GameMessage PlayerLeft(const QByteArray& account, bool shorterCountdown) {
  core::GameMessage m = Make(core::CmdPlayerLeft);
  m[11] = shorterCountdown ? 1 : 0;
  PutBytes(m, 16, account, 16);
  return m;
}

core::GameMessage Notice(const QString& text) {
  core::GameMessage m = Make(core::CmdNotice);
  PutText(m, 16, text, 200);
  return m;
}

core::GameMessage PlayerReady(const QByteArray& account, bool ready) {
  core::GameMessage m = Make(core::CmdPlayerReady);
  m[15] = ready ? 1 : 0;
  PutBytes(m, 16, account, 16);
  return m;
}

// Takes the message by value, so the caller's own message is left unchanged.
core::GameMessage WithToken(core::GameMessage m, uint8_t t0, uint8_t t1) {
  m[260] = t0;
  m[261] = t1;
  return m;
}

}  // namespace tobrin::test
