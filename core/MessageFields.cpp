/*
 * Decodes the fields of a GameMessage, with every reader stopping at kMessageSize and the text
 * readers also at a 0 byte. Two-byte GBK characters go through GbkPair to text::FromGbk, and
 * numbers are built from the highest byte down.
 */
#include "core/MessageFields.h"

#include "platform/app/Checked.h"
#include "platform/text/Gbk.h"

namespace tobrin::core {

QString GbkPair(uint8_t lead, uint8_t trail) {
  char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  return text::FromGbk(pair, trail == 0 ? 1 : 2);
}

QString ReadSingleByteText(const GameMessage& m, int from, int length) {
  QString out;
  for (int i = from; i < from + length && i < kMessageSize; ++i) {
    if (m[i] == 0) break;
    out += text::AnsiChar(m[i]);
  }
  return out;
}

QString ReadPairText(const GameMessage& m, int from, int length) {
  QString out;
  // An odd length leaves its last byte unread: a length of 8 reads the pairs at offsets 0, 2, 4
  // and 6.
  for (int j = 0; j + 1 < length && from + j + 1 < kMessageSize; j += 2) {
    uint8_t hi = m[from + j];
    uint8_t lo = m[from + j + 1];
    if (hi == 0) break;
    out += GbkPair(hi, lo);
  }
  return out;
}

QString ReadGbkText(const GameMessage& m, int from, int end) {
  QString out;
  for (int p = from; p < end && p < kMessageSize && m[p] != 0;) {
    if (m[p] >= 0x80 && p + 1 < kMessageSize) {
      out += GbkPair(m[p], m[p + 1]);
      p += 2;
    } else {
      out += text::AnsiChar(m[p]);
      p += 1;
    }
  }
  return out;
}

int32_t ReadCheckedS32(const GameMessage& m, int at) {
  int32_t v = 0;
  // Bytes 01 02 00 00 give ((0*256+0)*256+2)*256+1 = 513. A top byte of 0x80 makes 128 * 256^3 =
  // 2^31, which is beyond int32.
  for (int i = 3; i >= 0; --i) v = app::Add32(app::Mul32(v, 256), m[at + i]);
  return v;
}

double ReadU64(const GameMessage& m, int at) {
  double v = 0;
  for (int i = 7; i >= 0; --i) v = v * 256 + m[at + i];
  return v;
}

}  // namespace tobrin::core
