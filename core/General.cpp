/*
 * Provides stateless helpers for bit arithmetic, timed waits on the event loop, and measuring text
 * by its code-page width. The waits either block the thread or pump events until a deadline on the
 * loop's own clock.
 */
#include "core/General.h"

#include <cmath>
#include <limits>

#include "platform/app/Checked.h"
#include "platform/app/EventLoop.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {

uint8_t BitIndex(int16_t mask) {
  int value = mask;
  uint8_t index = 0;
  // Repeated halving gives the floor of the base-2 logarithm. A mask with several bits, such as 6,
  // therefore gives the index of its top bit, 2.
  while (value > 1) {
    value /= 2;
    ++index;
  }
  return index;
}

int16_t PowerOfTwo(int16_t n) {
  int16_t result = 1;
  for (int i = 0; i < n; ++i) result = app::Mul16(result, 2);
  return result;
}

void SleepSeconds(app::EventLoop& loop, float seconds) {
  // The product is single precision, as in the original, then rounded like a 32-bit conversion.
  int32_t ms = text::RoundToInt32(seconds * 1000.0f);
  if (ms > 0) loop.Block(ms);  // a negative time would have meant a sleep of weeks
}

void WaitSeconds(app::EventLoop& loop, float seconds) {
  const int64_t start = loop.NowMs();
  const double limitMs = static_cast<double>(seconds) * 1000.0;
  if (std::isnan(limitMs)) return;
  // The first whole millisecond that lies strictly beyond the limit.
  const double beyond = std::floor(limitMs) + 1;
  // Huge limits, infinity included, get a far deadline instead of a sum that would overflow.
  const int64_t deadline = beyond > 1e15 ? std::numeric_limits<int64_t>::max() / 2
                                         : start + static_cast<int64_t>(beyond);
  while (!(static_cast<double>(loop.NowMs() - start) > limitMs)) {
    if (loop.Stopped()) return;
    loop.PumpUntil(deadline);
  }
}

void DelayMs(app::EventLoop& loop, int16_t ms, int16_t pump) {
  const int64_t end = loop.NowMs() + ms;
  while (end > loop.NowMs()) {
    if (pump == -1) {
      if (loop.Stopped()) return;
      loop.PumpUntil(end);
    } else {
      loop.Block(end - loop.NowMs());
    }
  }
}

int16_t IsSingleByteChar(const QString& text) {
  if (text.isEmpty()) app::Raise(app::ErrorKind::InvalidProcedureCall, "Asc of an empty text");
  return text::IsSingleByte(text[0]) ? -1 : 0;
}

QString PadLeft(const QString& text, int16_t width) {
  if (text.size() >= width) return text;
  return QString(width - text.size(), u' ') + text;
}

std::vector<QString> WrapText(const QString& text, int16_t width) {
  std::vector<QString> lines;
  qsizetype n = text.indexOf(QChar(0));
  if (n < 0) n = text.size();
  if (n == 0) return lines;
  // Positions are 1-based, as the rule is stated: chars(a, b) is characters a..b.
  auto chars = [&](qsizetype from, qsizetype to) { return text.mid(from - 1, to - from + 1); };
  int columns = 0;
  qsizetype start = 1;
  // For width 4 and "abcdef", the break is found at i = 5 and gives "abcde"; the end of the text
  // then gives " f".
  for (qsizetype i = 1; i <= n; ++i) {
    if (columns >= width || i == n) {
      if (start == 1) {
        lines.push_back(chars(1, i));
        start = i + 1;
      } else {
        lines.push_back(u' ' + chars(start, i == n ? n : i - 1));
        start = i;
      }
      columns = 0;
    }
    // A double-byte character counts as two columns, so a line can pass the width by one column.
    columns += text::IsSingleByte(text[i - 1]) ? 1 : 2;
  }
  return lines;
}

}  // namespace tobrin::core
