#include "tools/lobby/LobbyOptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace tobrin::lobby {

namespace {

// Our default window title is the lobby title the client looks for, so with no flags at all the
// client finds this window.
const QString& kDefaultTitle = kClientLobbyTitle;
const QString kMask = QStringLiteral("***");

struct FieldFlag {
  const char* name;
  const char* valueName;
  const char* fallback;  // nullptr: our own window title
  const char* help;
};

// One flag per field of the player's command line, in field order.
const std::array<FieldFlag, kFieldCount> kFieldFlags = {{
    {"account", "id", "demo01", "field 1: own account id"},
    {"ticket", "ticket", "demo", "field 2: login ticket"},
    {"host", "address", "127.0.0.1", "field 3: game server host"},
    {"port", "port", "7000", "field 4: game server port"},
    {"location", "text", "本机", "field 5: location text shown on the table"},
    {"proxy-type", "n", "0", "field 6: 0 direct, 5 SOCKS5"},
    {"proxy-host", "address", "", "field 7: SOCKS5 proxy host"},
    {"proxy-port", "port", "0", "field 8: SOCKS5 proxy port"},
    {"proxy-user", "name", "", "field 9: SOCKS5 user name"},
    {"proxy-pass", "password", "", "field 10: SOCKS5 password"},
    {"caption-mode", "n", "1", "field 11: 1 = the client takes the caption and keeps our title"},
    {"lobby-title", "title", nullptr, "field 12: the lobby title the client looks for [--title]"},
    {"caption", "text", "Tobrin 牌桌", "field 13: caption of the table window"},
    {"plugin", "n", "0", "field 14: 1 = the item plug-in may start"},
    {"plugin-arg", "n", "0", "field 15: the item plug-in's start argument"},
}};

bool ContainsDollar(const ClientFields& fields, QString* error) {
  // In the spectator form only fields 1 to 5 go on the line, so only those are checked; the
  // spectator number is checked after them.
  int count = fields.spectator ? kSpectatorFieldCount : kFieldCount;
  for (int k = 1; k <= count; ++k) {
    if (fields.player[k - 1].contains(u'$')) {
      *error = QStringLiteral("--%1 must not contain \"$\"").arg(kFieldFlags[k - 1].name);
      return true;
    }
  }
  if (fields.spectator && fields.spectator->contains(u'$')) {
    *error = QStringLiteral("--spectate must not contain \"$\"");
    return true;
  }
  return false;
}

QString Join(const ClientFields& fields, bool masked) {
  QString line;
  int count = fields.spectator ? kSpectatorFieldCount : kFieldCount;
  for (int k = 1; k <= count; ++k) {
    bool secret = k == kTicketField || k == kProxyPassField;
    // An empty secret stays empty in the masked line, so the display shows that it was absent
    // rather than "***".
    line += (masked && secret && !fields.player[k - 1].isEmpty()) ? kMask : fields.player[k - 1];
    line += u'$';
  }
  if (fields.spectator) line += *fields.spectator;
  return line;
}

// The options are read before any application exists, so the parser cannot name the program in
// its usage line: the first argument does.
QString HelpText(const QCommandLineParser& parser, const QString& program) {
  QString text = parser.helpText();
  const QString usage = QStringLiteral("Usage: ");
  // The program name is the text between "Usage: " and the next space. end > 0 rules out the -1
  // returned when no space follows.
  const qsizetype end = text.indexOf(u' ', usage.size());
  if (text.startsWith(usage) && end > 0) text.replace(usage.size(), end - usage.size(), program);
  return text;
}

}  // namespace

ParsedOptions ParseLobbyOptions(const QStringList& arguments, const QString& programDir) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Lobby stand-in: starts the table client with one command line, logs the messages the "
      "client posts to this window and sends it the lobby's messages."));
  QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Shows this help."));
  QCommandLineOption title(QStringLiteral("title"),
                           QStringLiteral("Title of this window [%1].").arg(kDefaultTitle),
                           QStringLiteral("title"), kDefaultTitle);
  QCommandLineOption client(QStringLiteral("client"),
                            QStringLiteral("The client program [tobrin beside this program]."),
                            QStringLiteral("path"));
  QCommandLineOption clientTitle(
      QStringLiteral("client-title"),
      QStringLiteral("Title by which the client's window is found [--caption in caption mode, "
                     "else %1].")
          .arg(kClientDefaultTitle),
      QStringLiteral("title"));
  QCommandLineOption log(QStringLiteral("log"),
                         QStringLiteral("Appends the number of every message received."),
                         QStringLiteral("file"));
  QCommandLineOption spectate(
      QStringLiteral("spectate"),
      QStringLiteral("Spectator form: fields 1 to 5, then this number, without the final \"$\"."),
      QStringLiteral("number"));
  QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Shows the version."));
  // The parser lists options in its help in the order they are added.
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(title);
  parser.addOption(client);
  parser.addOption(clientTitle);
  parser.addOption(log);
  parser.addOption(spectate);
  // The field options are kept in kFieldFlags order so that fieldOptions[k - 1] can be looked up
  // again for field k below.
  std::vector<QCommandLineOption> fieldOptions;
  for (const FieldFlag& flag : kFieldFlags) {
    fieldOptions.emplace_back(QString::fromLatin1(flag.name), QString::fromUtf8(flag.help),
                              QString::fromLatin1(flag.valueName));
    parser.addOption(fieldOptions.back());
  }

  ParsedOptions result;
  // parse, unlike process, neither prints nor exits on help or version. Those are therefore
  // answered here, with options left unset.
  if (!parser.parse(arguments)) {
    result.error = parser.errorText();
    return result;
  }
  if (parser.isSet(help)) {
    result.answer = HelpText(parser, arguments.value(0));
    return result;
  }
  if (parser.isSet(version)) {
    result.answer = QStringLiteral("tobrin-lobby " TOBRIN_VERSION "\n");
    return result;
  }
  // Every field comes from a named flag, so any positional argument is refused.
  if (!parser.positionalArguments().isEmpty()) {
    result.error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments()[0]);
    return result;
  }

  LobbyOptions options;
  options.title = parser.value(title);
  options.clientPath = parser.isSet(client) ? parser.value(client)
                                            : QDir(programDir).filePath(QStringLiteral("tobrin"));
  options.logFile = parser.value(log);
  for (int k = 1; k <= kFieldCount; ++k) {
    const FieldFlag& flag = kFieldFlags[k - 1];
    // options.title has to be set before this loop, because the lobby-title field falls back to
    // whatever --title gave.
    QString fallback = flag.fallback ? QString::fromUtf8(flag.fallback) : options.title;
    const QCommandLineOption& option = fieldOptions[k - 1];
    options.fields.player[k - 1] = parser.isSet(option) ? parser.value(option) : fallback;
  }
  if (parser.isSet(spectate)) options.fields.spectator = parser.value(spectate);

  // An explicit --client-title wins. With no flags, caption-mode falls back to "1", so the
  // client's window is looked for as "Tobrin 牌桌", the caption field's fallback.
  if (parser.isSet(clientTitle)) {
    options.clientTitle = parser.value(clientTitle);
  } else if (InCaptionMode(options.fields)) {
    options.clientTitle = options.fields.player[kCaptionField - 1];
  } else {
    options.clientTitle = kClientDefaultTitle;
  }

  // The built line is used here only as a check. On failure result.error holds the reason and
  // options stays unset.
  if (!BuildCommandLine(options.fields, &result.error)) return result;
  result.options = std::move(options);
  return result;
}

bool InCaptionMode(const ClientFields& fields) {
  // The spectator line carries no field 11, so a spectator is never in caption mode. Trimming lets
  // " 1 " count as 1.
  return !fields.spectator && fields.player[kCaptionModeField - 1].trimmed() == QStringLiteral("1");
}

std::optional<QString> BuildCommandLine(const ClientFields& fields, QString* error) {
  if (ContainsDollar(fields, error)) return std::nullopt;
  // A number of only spaces is refused as well, because trimmed() empties it.
  if (fields.spectator && fields.spectator->trimmed().isEmpty()) {
    // An empty number would leave the line ending in "$": the player form.
    *error = QStringLiteral("--spectate needs a number");
    return std::nullopt;
  }
  return Join(fields, false);
}

// No "$" or spectator-number check is made here, so a line can be shown even for fields that
// BuildCommandLine refuses.
QString MaskedCommandLine(const ClientFields& fields) {
  return Join(fields, true);
}

}  // namespace tobrin::lobby
