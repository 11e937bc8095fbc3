#include "platform/text/VbConvert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/app/RuntimeError.h"

namespace tobrin::text {

namespace {

using app::ErrorKind;
using app::Raise;

bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

int HexDigit(QChar c) {
  if (IsAsciiDigit(c)) return c.unicode() - u'0';
  // OR-ing with 0x20 folds ASCII upper case to lower, so "A" and "a" both give 10; any other
  // character that lands on a..f this way is also taken.
  char16_t u = c.unicode() | 0x20;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

struct Scan {
  bool found = false;  // a number was read
  qsizetype end = 0;   // first character after it
  double value = 0;
  bool overflow = false;  // beyond double range
};

// "&H..." / "&O...": an integer that is 16-bit when it fits four hex digits, else 32-bit.
Scan ScanRadix(const QString& s, qsizetype i) {
  Scan r;
  if (i + 1 >= s.size() || s[i] != u'&') return r;
  char16_t kind = s[i + 1].unicode() | 0x20;
  int radix = kind == u'h' ? 16 : kind == u'o' ? 8 : 0;
  if (radix == 0) return r;
  qsizetype j = i + 2;
  uint64_t v = 0;
  bool any = false;
  for (; j < s.size(); ++j) {
    int d = HexDigit(s[j]);
    if (d < 0 || d >= radix) break;
    any = true;
    // Accumulation stops once v passes 32 bits, so v stays below 2^37 and the uint64 cannot wrap;
    // such a value is flagged as overflow below.
    if (v <= 0xFFFFFFFFull) v = v * radix + d;  // anything larger overflows anyway
  }
  r.found = true;  // "&H" alone is 0
  r.end = j;
  if (!any) return r;
  // "&HFFFF" gives v = 65535, read as int16 -1; "&H10000" gives 65536, kept as int32; "&HFFFFFFFF"
  // gives int32 -1.
  if (v <= 0xFFFF) {
    r.value = static_cast<int16_t>(static_cast<uint16_t>(v));
  } else if (v <= 0xFFFFFFFFull) {
    r.value = static_cast<int32_t>(static_cast<uint32_t>(v));
  } else {
    r.overflow = true;
    r.value = static_cast<double>(v);
  }
  return r;
}

// Sign, digits with one decimal point, exponent E or D. With strict, an exponent letter must be
// followed by digits (else nothing is read); otherwise the number ends before it.
Scan ScanDecimal(const QString& s, qsizetype i, bool strict) {
  Scan r;
  std::string literal;
  qsizetype j = i;
  bool negative = false;
  if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) negative = s[j++] == u'-';
  std::string intDigits, fracDigits;
  while (j < s.size() && IsAsciiDigit(s[j])) intDigits += static_cast<char>(s[j++].unicode());
  if (j < s.size() && s[j] == u'.') {
    ++j;
    while (j < s.size() && IsAsciiDigit(s[j])) fracDigits += static_cast<char>(s[j++].unicode());
  }
  if (intDigits.empty() && fracDigits.empty()) return r;
  int64_t exponent = 0;
  auto letter = [&](qsizetype k) { return k < s.size() ? s[k].unicode() | 0x20 : 0; };
  if (letter(j) == u'e' || letter(j) == u'd') {
    qsizetype k = j + 1;
    bool expNegative = false;
    if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) expNegative = s[k++] == u'-';
    if (k < s.size() && IsAsciiDigit(s[k])) {
      for (; k < s.size() && IsAsciiDigit(s[k]); ++k) {
        if (exponent < 1'000'000) exponent = exponent * 10 + (s[k].unicode() - u'0');
      }
      if (expNegative) exponent = -exponent;
      j = k;
    } else if (strict) {
      return r;
    }
  }
  r.found = true;
  r.end = j;
  // The number is rebuilt as a plain literal such as "-0.5e3" so from_chars can parse it: a D
  // exponent becomes e and ".5" gets a leading 0.
  literal = (negative ? "-" : "") + (intDigits.empty() ? std::string("0") : intDigits);
  if (!fracDigits.empty()) literal += "." + fracDigits;
  literal += "e" + std::to_string(exponent);
  double v = 0;
  auto [ptr, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), v);
  (void)ptr;
  // On out_of_range, from_chars leaves v unchanged, so overflow is told from underflow by the
  // decimal position of the first nonzero digit. "1e400" gives 1 + 400 = 401, which is positive,
  // so the result is infinity; "0.001e-400" gives -400 - 2 = -402, so the result is a signed zero.
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: tell them apart by the decimal magnitude.
    size_t firstInt = intDigits.find_first_not_of('0');
    int64_t magnitude;
    if (firstInt != std::string::npos) {
      magnitude = static_cast<int64_t>(intDigits.size() - firstInt) + exponent;
    } else {
      size_t firstFrac = fracDigits.find_first_not_of('0');
      magnitude = firstFrac == std::string::npos ? -1 : exponent - static_cast<int64_t>(firstFrac);
    }
    if (magnitude > 0) {
      r.overflow = true;
      v = negative ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
    } else {
      v = negative ? -0.0 : 0.0;
    }
  }
  r.value = v;
  return r;
}

Scan ScanNumber(const QString& s, qsizetype i, bool strict) {
  if (i < s.size() && s[i] == u'&') return ScanRadix(s, i);
  return ScanDecimal(s, i, strict);
}

bool IsBlankOrTab(QChar c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

QString LTrim(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

QString RTrim(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  return text.left(n);
}

QString Trim(const QString& text) {
  return LTrim(RTrim(text));
}

double Val(const QString& text) {
  QString packed;
  packed.reserve(text.size());
  for (QChar c : text) {
    // Blanks are removed everywhere, so "1 2 3" reads as 123 and "- 5" as -5; carriage returns
    // stay.
    if (c != u' ' && c != u'\t' && c != u'\n') packed.append(c);
  }
  Scan r = ScanNumber(packed, 0, false);
  return r.found ? r.value : 0.0;
}

double ToDouble(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsBlankOrTab(text[begin])) ++begin;
  while (end > begin && IsBlankOrTab(text[end - 1])) --end;
  QString core = text.mid(begin, end - begin);
  Scan r = ScanNumber(core, 0, true);
  // Inner blanks or trailing text leave r.end short of the end, so "1 2" and "12abc" are both
  // TypeMismatch, and that check comes before the overflow check.
  if (!r.found || r.end != core.size()) Raise(ErrorKind::TypeMismatch, "not a number");
  if (r.overflow) Raise(ErrorKind::Overflow, "number too large");
  return r.value;
}

int16_t ToInt16(const QString& text) {
  return RoundToInt16(ToDouble(text));
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  // At an exact half, an even floor stays; -2.5 has floor -3 with fmod -1, so the result is -2;
  // 3.5 has an odd floor, so the result is 4.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int16_t RoundToInt16(double value) {
  double r = RoundHalfEven(value);
  // The negated test also rejects NaN and infinities; 32767.5 rounds to 32768 and raises.
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(ErrorKind::Overflow, "16-bit integer");
  return static_cast<int16_t>(r);
}

int32_t RoundToInt32(double value) {
  double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(ErrorKind::Overflow, "32-bit integer");
  return static_cast<int32_t>(r);
}

}  // namespace tobrin::text
