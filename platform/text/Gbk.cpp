/*
 * Converts between QString and GBK through three lookup tables built once from glibc's iconv CP936
 * converter: single bytes, byte pairs, and each UTF-16 unit to its code. ToGbk and FromGbk map
 * text with these tables and put '?' wherever there is no mapping. AnsiCode and AnsiChar use the
 * same codes as signed 16-bit numbers, so AnsiChar(AnsiCode(c)) gives c back for a mapped
 * character. DisplayColumns counts one column per byte ToGbk would write.
 */
#include "platform/text/Gbk.h"

#include <iconv.h>

#include <array>
#include <memory>

#include "platform/app/RuntimeError.h"

namespace tobrin::text {

namespace {

constexpr char16_t kNoChar = 0xFFFF;  // no GBK code decodes to U+FFFF
constexpr uint16_t kNoCode = 0xFFFF;  // and no character encodes to FF FF
constexpr char kUnrepresentable = '?';

// Both directions of the code page, read once from iconv and never changed afterwards.
struct Tables {
  std::array<char16_t, 256> single{};      // by byte
  // Index example: lead 0x81 and trail 0x40 give 1 * 256 + 0x40 = 320. Trails below 0x40 or at
  // 0xFF keep kNoChar from the fill.
  std::array<char16_t, 128 * 256> pair{};  // by (lead - 0x80) * 256 + trail
  std::array<uint16_t, 65536> code{};      // by UTF-16 unit: byte, or lead * 256 + trail
};

// Converts in with one iconv descriptor; false when iconv takes no whole character from it.
bool Convert(iconv_t cd, const char* in, size_t inSize, char* out, size_t& outSize) {
  // Resets the descriptor's state, so a failed earlier conversion cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  size_t left = inSize;
  char* dst = out;
  size_t room = outSize;
  // Leftover input means iconv stopped inside a character; that counts as failure. On success
  // outSize becomes the number of bytes written.
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) return false;
  outSize -= room;
  return true;
}

std::unique_ptr<Tables> BuildTables() {
  auto t = std::make_unique<Tables>();
  t->single.fill(kNoChar);
  t->pair.fill(kNoChar);
  t->code.fill(kNoCode);
  iconv_t decode = iconv_open("UTF-16LE", "CP936");
  iconv_t encode = iconv_open("CP936", "UTF-16LE");
  if (decode == reinterpret_cast<iconv_t>(-1) || encode == reinterpret_cast<iconv_t>(-1)) {
    // Without the glibc tables only ASCII is known.
    for (int b = 0; b < 0x80; ++b) {
      t->single[b] = static_cast<char16_t>(b);
      t->code[b] = static_cast<uint16_t>(b);
    }
  } else {
    auto decodeOne = [&](const char* bytes, size_t n) -> char16_t {
      char out[8];
      size_t outSize = sizeof out;
      // Only an output of exactly one UTF-16 unit is kept; a character needing a surrogate pair
      // stays unmapped.
      if (!Convert(decode, bytes, n, out, outSize) || outSize != 2) return kNoChar;
      return static_cast<char16_t>(static_cast<uint8_t>(out[0]) |
                                   (static_cast<uint8_t>(out[1]) << 8));
    };
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      t->single[b] = decodeOne(&in, 1);
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        t->pair[(lead - 0x80) * 256 + trail] = decodeOne(in, 2);
      }
    }
    for (int u = 0; u < 65536; ++u) {
      // A code is a single byte, or lead * 256 + trail with the lead byte high: the bytes B0 A1
      // become 0xB0A1. Outputs longer than two bytes stay unmapped.
      if (u >= 0xD800 && u <= 0xDFFF) continue;  // a lone surrogate is no character
      char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      char out[8];
      size_t outSize = sizeof out;
      if (!Convert(encode, in, 2, out, outSize)) continue;
      if (outSize == 1) {
        t->code[u] = static_cast<uint8_t>(out[0]);
      } else if (outSize == 2) {
        t->code[u] = static_cast<uint16_t>((static_cast<uint8_t>(out[0]) << 8) |
                                           static_cast<uint8_t>(out[1]));
      }
    }
  }
  if (decode != reinterpret_cast<iconv_t>(-1)) iconv_close(decode);
  if (encode != reinterpret_cast<iconv_t>(-1)) iconv_close(encode);
  return t;
}

const Tables& Table() {
  // A function-local static is initialized once, on first use, even when several threads call at
  // once; the iconv work happens only then.
  static const std::unique_ptr<const Tables> tables = BuildTables();
  return *tables;
}

// The code of one character: a byte value, lead * 256 + trail, or kNoCode.
uint16_t CodeOf(QChar c) {
  return Table().code[c.unicode()];
}

}  // namespace

QByteArray ToGbk(const QString& text) {
  const Tables& t = Table();
  QByteArray out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    uint16_t code = t.code[c.unicode()];
    if (code == kNoCode) {
      out.append(kUnrepresentable);
    } else if (code > 0xFF) {
      out.append(static_cast<char>(code >> 8));
      out.append(static_cast<char>(code & 0xFF));
    } else {
      out.append(static_cast<char>(code));
    }
  }
  return out;
}

QString FromGbk(const char* data, qsizetype size) {
  const Tables& t = Table();
  QString out;
  out.reserve(size);
  for (qsizetype i = 0; i < size; ++i) {
    auto b = static_cast<uint8_t>(data[i]);
    // A pair that does not decode falls back to the lead byte alone, and the next byte is then
    // read on its own. A lead byte at the very end is also read alone.
    if (b >= 0x81 && b <= 0xFE && i + 1 < size) {
      char16_t c = t.pair[(b - 0x80) * 256 + static_cast<uint8_t>(data[i + 1])];
      if (c != kNoChar) {
        out.append(QChar(c));
        ++i;
        continue;
      }
    }
    char16_t c = t.single[b];
    out.append(c == kNoChar ? QChar(kUnrepresentable) : QChar(c));
  }
  return out;
}

QString FromGbk(const QByteArray& bytes) {
  return FromGbk(bytes.constData(), bytes.size());
}

QByteArray CharToGbk(QChar c) {
  return ToGbk(QString(c));
}

int16_t AnsiCode(QChar c) {
  uint16_t code = CodeOf(c);
  // Returns '?' (63) for a character with no code. A double-byte code above 0x7FFF becomes
  // negative: 0xB0A1 gives -20319.
  if (code == kNoCode) return kUnrepresentable;
  return static_cast<int16_t>(code);
}

QString AnsiChar(int code) {
  // Accepts the signed results of AnsiCode as well as 0 to 0xFFFF; anything else raises
  // InvalidProcedureCall.
  if (code < -32768 || code > 0xFFFF) app::Raise(app::ErrorKind::InvalidProcedureCall, "Chr");
  auto bits = static_cast<uint16_t>(code);
  if (code >= 0 && code <= 0xFF) {
    char b = static_cast<char>(code);
    return FromGbk(&b, 1);
  }
  // Negative values and values above 0xFF are taken as lead and trail bytes: -20319 gives the bits
  // 0xB0A1 and so the bytes B0 A1. An unmapped pair decodes as two separate bytes.
  char pair[2] = {static_cast<char>(bits >> 8), static_cast<char>(bits & 0xFF)};
  return FromGbk(pair, 2);
}

bool IsSingleByte(QChar c) {
  // An unrepresentable character counts as single because ToGbk writes one '?' for it; for BMP
  // text DisplayColumns therefore equals ToGbk(text).size().
  return CodeOf(c) <= 0xFF || CodeOf(c) == kNoCode;
}

int DisplayColumns(const QString& text) {
  int columns = 0;
  for (QChar c : text) columns += IsSingleByte(c) ? 1 : 2;
  return columns;
}

}  // namespace tobrin::text
