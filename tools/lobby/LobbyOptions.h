#pragma once
// The lobby stand-in's flags and the one command line it gives the client: fifteen "$"-ended
// fields for a player, or five fields and a number for a spectator.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tobrin::lobby {

inline constexpr int kFieldCount = 15;
inline constexpr int kSpectatorFieldCount = 5;
// Field numbers (1-based, as the client counts them) whose text is a secret.
inline constexpr int kTicketField = 2;
inline constexpr int kProxyPassField = 10;
inline constexpr int kCaptionModeField = 11;
inline constexpr int kLobbyTitleField = 12;
inline constexpr int kCaptionField = 13;

// The title the client's table window carries when it is not given a caption.
inline const QString kClientDefaultTitle = QStringLiteral("Tobrin");
// The lobby title the client looks for once started, unless it runs in caption mode.
inline const QString kClientLobbyTitle = QStringLiteral("Vezra山庄");

struct ClientFields {
  // player[k - 1] is field k, passed as it stands (the client does its own conversions).
  std::array<QString, kFieldCount> player;
  // Set: the spectator form, fields 1 to 5 followed by this number.
  std::optional<QString> spectator;
};

struct LobbyOptions {
  QString title;        // our window's title
  QString clientPath;   // the client program
  QString clientTitle;  // the title by which the client's window is found
  QString logFile;      // empty: no log file
  ClientFields fields;
};

struct ParsedOptions {
  std::optional<LobbyOptions> options;  // unset: see error, or see answer
  QString error;
  QString answer;  // the help or the version, when asked for: printed instead of running
};

// arguments[0] is the program. programDir is where the client is looked for by default.
ParsedOptions ParseLobbyOptions(const QStringList& arguments, const QString& programDir);

// Whether the line puts the client in caption mode (field 11 is 1): it then takes field 13 as its
// title and keeps looking for the lobby by field 12.
bool InCaptionMode(const ClientFields& fields);

// The client's command line; nullopt (with the reason in *error) when a field holds "$", which
// the line cannot carry, or the spectator number is empty.
std::optional<QString> BuildCommandLine(const ClientFields& fields, QString* error);

// The same line with the ticket and the proxy password replaced by "***", for showing.
QString MaskedCommandLine(const ClientFields& fields);

}  // namespace tobrin::lobby
