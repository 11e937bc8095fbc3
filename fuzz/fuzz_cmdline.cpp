// Arbitrary bytes as the lobby's command line (read as GBK and as UTF-8): the parser either
// fails with a run-time error (start-up's silent failure path) or gives fields that hold what
// the Parts say they hold.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "core/CommandLine.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void Parse(const QString& text) {
  QString line = tobrin::text::Trim(text);
  if (line.isEmpty()) return;
  try {
    tobrin::core::CommandLine c = tobrin::core::ParseCommandLine(line);
    Check(c.watching == !line.endsWith('$'));
    Check(c.proxyUserLen == c.proxyUser.size() && c.proxyPassLen == c.proxyPass.size());
    Check(c.serverPort >= -32768 && c.serverPort <= 65535);
    Check(c.proxyPort >= -32768 && c.proxyPort <= 65535);
    Check(!c.userName.contains('$') && !c.gameCaption.contains('$'));
    Check(!c.spectatorNumber || c.watching);
  } catch (const tobrin::app::RuntimeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  Parse(tobrin::text::FromGbk(bytes, static_cast<qsizetype>(size)));
  Parse(QString::fromUtf8(bytes, static_cast<qsizetype>(size)));
  return 0;
}
