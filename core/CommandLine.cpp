/*
 * Splits the lobby line at each "$" into up to fifteen fields and stores them in order. A field
 * that raises an error leaves the earlier fields already stored. The text after the last "$" is
 * stored only as the spectator number on a line that does not end with "$".
 */
#include "core/CommandLine.h"

#include "core/Proxy.h"
#include "platform/app/Checked.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {

namespace {
constexpr int kFieldCount = 15;

// A TCP port: 1 to 65535, any other value overflows. A proxy port that no proxy uses (lobbies
// send 0 there for a direct connection) need only be a number of the fields' range.
int32_t ToPort(const QString& text, bool used = true) {
  // Rounding half to even runs before the range check: "65535.5" becomes 65536, which overflows,
  // and "0.5" becomes 0, which fails a used port.
  double v = text::RoundHalfEven(text::ToDouble(text));
  double lowest = used ? 1 : -32768;
  if (v < lowest || v > 65535) app::Raise(app::ErrorKind::Overflow, "port");
  return static_cast<int32_t>(v);
}

void Store(CommandLine& c, int field, const QString& text) {
  switch (field) {
    case 1:
      c.userName = text;
      break;
    case 2:
      c.ticket = text;
      break;
    case 3:
      c.serverHost = text;
      break;
    case 4:
      c.serverPort = ToPort(text);
      break;
    case 5:
      c.location = text;
      break;
    case 6:
      c.proxyType = text::ToInt16(text);
      break;
    case 7:
      c.proxyHost = text;
      break;
    case 8:
      // Field 6 is stored before field 8, so the proxy type is already known when the port is
      // checked.
      c.proxyPort = ToPort(text, c.proxyType == kProxySocks5);
      break;
    case 9:
      c.proxyUser = text;
      c.proxyUserLen = app::U8(text.size());
      break;
    case 10:
      c.proxyPass = text;
      c.proxyPassLen = app::U8(text.size());
      break;
    case 11:
      // Only a value of exactly 1 sets the flag, so "2" or "0.9" leave it false.
      c.lobbyCaption = text::Val(text) == 1.0;
      break;
    case 12:
      c.lobbyTitle = text;
      break;
    case 13:
      c.gameCaption = text;
      break;
    case 14:
      c.propSwitch = text::ToInt16(text);
      break;
    case 15:
      c.propInitArg = text::ToInt16(text);
      break;
    default:
      break;
  }
}
}  // namespace

CommandLine ParseCommandLine(const QString& line) {
  CommandLine c;
  ParseCommandLine(line, c);
  return c;
}

void ParseCommandLine(const QString& line, CommandLine& c) {
  // The reset keeps a reused `out` from holding fields of an earlier line.
  c = CommandLine{};
  c.watching = !line.endsWith(QLatin1Char('$'));
  QString rest = line;
  for (int k = 1; k <= kFieldCount; ++k) {
    qsizetype at = rest.indexOf(QLatin1Char('$'));
    if (at < 0) break;
    Store(c, k, rest.left(at));
    rest = rest.mid(at + 1);
    // For "a$b$h$80$loc$3", rest is "3" after field 5. No "$" follows, so the next pass stops the
    // loop.
    if (k == 5 && c.watching) c.spectatorNumber = text::ToDouble(rest);
  }
}

}  // namespace tobrin::core
