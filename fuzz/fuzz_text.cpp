// Arbitrary bytes as GBK text, as UTF-16 text and as numbers: decoding, encoding, the runtime's
// conversions and the line wrapping must agree with each other and never fail otherwise.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/General.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Exercise(const QString& s) {
  using namespace tobrin;
  const QByteArray gbk = text::ToGbk(s);
  Check(gbk.size() == text::DisplayColumns(s));
  Check(text::FromGbk(gbk).size() == s.size());
  (void)text::Val(s);
  (void)text::Trim(s);
  try {
    (void)text::ToInt16(s);
  } catch (const app::RuntimeError&) {
  }
  for (int16_t width : {int16_t(44), int16_t(1), int16_t(0), int16_t(-3)}) {
    // The lines are the text (up to a NUL) cut in pieces, each after the first behind a blank.
    QString joined;
    bool first = true;
    for (const QString& line : core::WrapText(s, width)) {
      Check(first || line.startsWith(u' '));
      joined += first ? line : line.mid(1);
      first = false;
    }
    Check(joined == s.left(s.indexOf(QChar(0))));
  }
  if (!s.isEmpty()) {
    Check(core::IsSingleByteChar(s) == (text::AnsiCode(s[0]) >= 0 ? -1 : 0));
    Check(text::AnsiChar(text::AnsiCode(s[0])).size() >= 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobrin;
  const char* bytes = reinterpret_cast<const char*>(data);
  const QString decoded = text::FromGbk(bytes, static_cast<qsizetype>(size));
  Check(text::FromGbk(text::ToGbk(decoded)) == decoded);
  Exercise(decoded);

  std::vector<char16_t> units(size / 2);
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  Exercise(
      QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())));

  try {
    if (size >= 2) (void)text::RoundToInt16(text::Val(decoded));
  } catch (const app::RuntimeError&) {
  }
  return 0;
}
