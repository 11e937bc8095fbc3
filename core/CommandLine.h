#pragma once
// The lobby's command line: "$"-terminated fields. A player line has fifteen fields and ends with
// "$"; a spectator line has five fields and then a number. A field the line does not reach keeps
// its start value (numbers 0, texts empty).

#include <QString>
#include <cstdint>
#include <optional>

namespace tobrin::core {

struct CommandLine {
  bool watching = false;                  // g_bWatching: the line does not end with "$"
  QString userName;                       // 1: g_strUserName, custom(0).name
  QString ticket;                         // 2: g_strTicket
  QString serverHost;                     // 3: g_strServerHost
  int32_t serverPort = 0;                 // 4: g_nServerPort (a TCP port: 1..65535)
  std::optional<QString> location;        // 5: caption of Location (absent: not reached)
  std::optional<double> spectatorNumber;  // after field 5 of a spectator line
  int16_t proxyType = 0;                  // 6: g_nProxyType
  QString proxyHost;                      // 7: g_strProxyHost
  int32_t proxyPort = 0;                  // 8: g_nProxyPort (a TCP port: 1..65535)
  QString proxyUser;                      // 9: g_strProxyUser
  uint8_t proxyUserLen = 0;               //    g_bytProxyUserLen
  QString proxyPass;                      // 10: g_strProxyPass
  uint8_t proxyPassLen = 0;               //     g_bytProxyPassLen
  bool lobbyCaption = false;              // 11: g_bLobbyCaption
  QString lobbyTitle;                     // 12: g_strLobbyTitle
  QString gameCaption;                    // 13: g_strGameCaption
  int16_t propSwitch = 0;                 // 14: Prop_swicth
  int16_t propInitArg = 0;                // 15: Prop_nInitArg
};

// Parses the trimmed, non-empty command line. A bad number (fields 4, 6, 8, 14, 15 or the
// spectator number) or a proxy user name or password over 255 characters raises a run-time
// error, which start-up turns into its silent failure path. The numbers are 16-bit integers,
// except the two ports, which are TCP ports (1..65535; any other value overflows). The proxy
// port is checked so only when field 6 selects the SOCKS5 proxy: otherwise it is never used.
CommandLine ParseCommandLine(const QString& line);
// The same, field by field into `out`: when a field fails, the fields before it are already
// stored there (start-up's failure path restores the lobby of field 12 once it was read).
void ParseCommandLine(const QString& line, CommandLine& out);

}  // namespace tobrin::core
