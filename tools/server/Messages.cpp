/*
 * Builds and reads the fixed-size game messages. Each builder starts from a zeroed message with
 * only the command byte set, then writes fields at fixed byte offsets. Integers go through the
 * core helpers, and texts are converted to GBK and cut to their field. Fields a builder does not
 * set stay zero. The readers take zero-ended byte runs out of fixed ranges.
 */
#include "tools/server/Messages.h"

#include <algorithm>

#include "tools/server/Gbk.h"

namespace tobrin::server {

using core::PutU32;
using core::PutU32BE;
using core::PutU64;

namespace {

GameMessage Empty(uint8_t command) {
  GameMessage m{};
  m[core::kCommandByte] = command;
  return m;
}

// Bytes as they stand, at most `size` of them, into the field at `at`.
void PutBytes(GameMessage& m, int at, int size, const std::string& bytes) {
  // Longer input is cut silently; the rest of the field keeps the zeros of the empty message.
  size_t n = std::min(bytes.size(), static_cast<size_t>(size));
  std::copy_n(bytes.begin(), n, m.begin() + at);
}

void PutGbk(GameMessage& m, int at, int size, const std::string& utf8) {
  // Cut before copying, so a field never ends in half a character.
  PutBytes(m, at, size, CutGbk(ToGbk(utf8), static_cast<size_t>(size)));
}

// Fields the client reads two bytes at a time: only double-byte characters can go there.
void PutPairText(GameMessage& m, int at, int size, const std::string& utf8) {
  std::string gbk = ToGbk(utf8);
  std::string pairs;
  for (size_t i = 0; i < gbk.size();) {
    // Keeps only complete two-byte characters; single bytes, and a lead byte without a following
    // byte, are dropped.
    if (static_cast<unsigned char>(gbk[i]) >= 0x80 && i + 1 < gbk.size()) {
      pairs.append(gbk, i, 2);
      i += 2;
    } else {
      ++i;
    }
  }
  // Rounds the field size down to even, so a 7-byte field takes at most 6 bytes.
  PutBytes(m, at, size - size % 2, pairs);
}

std::string ReadZeroEnded(const GameMessage& m, int from, int to) {
  std::string s;
  // Stops at a zero byte or at `to`, so a field filled to its end is read whole.
  for (int i = from; i < to && m[i] != 0; ++i) s.push_back(static_cast<char>(m[i]));
  return s;
}

}  // namespace

// The seat index for a one-bit seat value, and -1 for anything else.
int SeatOfBit(uint8_t bit) {
  switch (bit) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return -1;
  }
}

Credentials ReadCredentials(const GameMessage& m) {
  // The first field is read from bytes 16 to 31, the second from byte 32 to the end of the
  // message.
  return Credentials{ReadZeroEnded(m, 16, 32), ReadZeroEnded(m, 32, core::kMessageSize)};
}

ReconnectRequest ReadReconnect(const GameMessage& m) {
  ReconnectRequest r;
  r.credentials = ReadCredentials(m);
  r.token = core::GetU16(m, core::kTokenByte);
  // The game identifier sits at byte 268, the same place BuildDeal writes it.
  r.gameId = core::GetU32(m, 268);
  return r;
}

GameMessage BuildLoginResult(LoginResult result, const LoginOptions& options) {
  GameMessage m = Empty(core::CmdLoginResult);
  m[9] = options.maxTimeouts;
  m[11] = options.countdownReset;
  m[15] = result;
  std::string url;
  // Zero characters are dropped, so they cannot end the field early.
  for (char c : options.adUrl)
    if (c != 0) url.push_back(c);
  PutBytes(m, 16, 100, url);
  return m;
}

GameMessage BuildReconnectResult(bool accepted) {
  GameMessage m = Empty(core::CmdReconnectResult);
  m[15] = accepted ? 1 : 0;
  return m;
}

GameMessage BuildUserInfo(const SeatView& view, int receiverSeat, uint32_t wealth, bool noItems) {
  const Profile& p = *view.profile;
  GameMessage m = Empty(core::CmdUserInfo);
  m[core::kSeatByte] = SeatBit(receiverSeat);
  PutGbk(m, 16, 32, p.nickname);
  PutBytes(m, 48, 16, p.figure);
  m[64] = p.sex;
  PutPairText(m, 72, 8, p.location);
  PutU64(m, 80, p.points);
  PutU64(m, 88, p.credit);
  PutU64(m, 96, p.coins);
  PutPairText(m, 112, 16, LevelName(LevelOf(p)));
  PutU32(m, 152, static_cast<uint32_t>(p.logins));
  PutU32(m, 156, static_cast<uint32_t>(p.disconnects));
  PutU32(m, 160, static_cast<uint32_t>(p.wins));
  PutU32(m, 164, static_cast<uint32_t>(p.losses));
  PutBytes(m, 168, 16, p.account);
  PutPairText(m, 184, 24, p.title);
  m[208] = view.ready ? 1 : 0;
  PutBytes(m, 210, 8, "27");
  PutBytes(m, 218, 8, "10");
  m[226] = SeatBit(view.seat);
  PutU32(m, 234, wealth);
  m[255] = noItems ? 1 : 0;
  return m;
}

GameMessage BuildTableState(bool seatChange, bool showNow, uint32_t wealth) {
  GameMessage m = Empty(core::CmdTableState);
  m[11] = seatChange ? 1 : 0;
  m[13] = showNow ? 1 : 0;
  m[15] = 0;
  PutU32(m, 16, wealth);
  return m;
}

GameMessage BuildCoinShortage(uint8_t seatBits, uint8_t changeRoomBits) {
  // Shares the table-state command; a 3 at byte 15 sets it apart from BuildTableState, which
  // writes 0 there.
  GameMessage m = Empty(core::CmdTableState);
  m[core::kSeatByte] = seatBits;
  m[11] = changeRoomBits;
  m[15] = 3;
  return m;
}

GameMessage BuildPlayerLeft(int seat, const std::string& account) {
  GameMessage m = Empty(core::CmdPlayerLeft);
  m[core::kSeatByte] = SeatBit(seat);
  PutBytes(m, 16, 16, account);
  return m;
}

GameMessage BuildNotice(const std::string& utf8) {
  GameMessage m = Empty(core::CmdNotice);
  PutGbk(m, 16, 200, utf8);
  return m;
}

GameMessage BuildPlayerReady(int seat, const std::string& account) {
  GameMessage m = Empty(core::CmdPlayerReady);
  m[core::kSeatByte] = SeatBit(seat);
  m[15] = 1;
  PutBytes(m, 16, 16, account);
  return m;
}

GameMessage BuildDeal(int seat, const std::vector<Card>& cards, const DealNote& note,
                      uint32_t gameId) {
  GameMessage m = Empty(core::CmdDeal);
  m[core::kSeatByte] = SeatBit(seat);
  // At most 13 cards of four bytes each, starting at 16, so they end at 68, where the note flag
  // sits.
  for (size_t i = 0; i < cards.size() && i < 13; ++i)
    PutU32(m, 16 + 4 * static_cast<int>(i), CardValue(cards[i]));
  m[68] = note.noteOnly ? 1 : 0;
  // The note fills bytes 69 to 255.
  PutGbk(m, 69, 187, note.text);
  PutU32(m, 268, gameId);
  return m;
}

GameMessage BuildTurn(TurnAction action, int nextSeat, int actorSeat, Card card, uint8_t seconds) {
  GameMessage m = Empty(core::CmdTurn);
  m[core::kSeatByte] = SeatBit(nextSeat);
  m[8] = action;
  // A negative actor leaves the actor byte at zero.
  if (actorSeat >= 0) m[9] = SeatBit(actorSeat);
  // Only play actions carry a card; any other action leaves bytes 14 and 15 at zero.
  if (action == kTurnPlay || action == kTurnLastPlay) {
    m[14] = card.rank;
    m[15] = card.suit;
  }
  m[171] = seconds;
  return m;
}

GameMessage BuildResult(const ResultView& view) {
  GameMessage m = Empty(core::CmdResult);
  m[core::kSeatByte] = SeatBit(view.seat);
  // The stake is written big-endian, unlike the other integers here.
  PutU32BE(m, 8, view.stake);
  m[15] = 1;  // coins
  size_t n = std::min<size_t>(view.covered.size(), 13);
  m[16] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i)
    PutU32(m, 20 + 4 * static_cast<int>(i), CardValue(view.covered[i]));
  // The level is clamped to 1..40 and the points are capped at 255 so each fits one byte.
  m[72] = static_cast<uint8_t>(std::clamp(view.level, 1, 40));
  m[73] = static_cast<uint8_t>(std::min(view.score.points, 255));
  m[74] = view.score.clean ? 1 : 0;
  m[76] = static_cast<uint8_t>(view.score.place);
  PutU64(m, 77, view.score.subtotal);
  PutU64(m, 85, view.score.final);
  m[102] = view.score.capped ? 1 : 0;
  m[103] = view.percent;
  return m;
}

GameMessage BuildChatRelay(const GameMessage& fromClient, int speakerSeat) {
  GameMessage m{};
  // Copies the client's first 216 bytes, which hold the chat text at 16..215, then overwrites the
  // command and seat so the relay names the speaker.
  std::copy_n(fromClient.begin(), 216, m.begin());
  m[core::kCommandByte] = core::CmdChat;
  m[core::kSeatByte] = SeatBit(speakerSeat);
  return m;
}

std::string ChatText(const GameMessage& m) {
  // Reads the same range BuildChatRelay copies.
  return ReadZeroEnded(m, 16, 216);
}

GameMessage BuildSystemChat(const std::string& utf8) {
  GameMessage m = Empty(core::CmdChat);
  // The seat byte stays zero for the server's own chat.
  PutGbk(m, 16, 200, utf8);
  return m;
}

}  // namespace tobrin::server
