#pragma once
// The client's connection and table-life state: the settings the command line gives, the flags of
// the connection, the login and the table, kept as the start-up, socket, lobby and dispatcher
// handlers share them.

#include <QString>
#include <cstdint>

#include "platform/desktop/DesktopServices.h"

namespace tobrin::core {

// The display scale of the table layout: 1.0, or 0.78125 on a screen smaller than 1024 x 768.
struct DisplayState {
  float g_sngScaleX = 1.0f;
  float g_sngScaleY = 1.0f;
};

struct SessionState {
  // From the command line (start-up).
  QString g_strUserName;
  QString g_strTicket;
  QString g_strServerHost;
  int32_t g_nServerPort = 0;
  int16_t g_nProxyType = 0;  // 0 direct, 5 SOCKS5, anything else no connection
  QString g_strProxyHost;
  int32_t g_nProxyPort = 0;
  QString g_strProxyUser;
  uint8_t g_bytProxyUserLen = 0;
  QString g_strProxyPass;
  uint8_t g_bytProxyPassLen = 0;
  bool g_bLobbyCaption = false;
  QString g_strLobbyTitle;
  QString g_strGameCaption;
  bool g_bWatching = false;  // a spectator

  // The connection.
  bool g_bGameStream = true;  // received bytes go to the receive ring (else the proxy buffer)
  bool g_bLoginSent = false;  // connected and the login sent; its reply is pending
  bool g_bLoggedIn = false;
  bool g_bCanReconnect = false;
  bool g_bReconnected = false;

  // The table.
  bool g_bPlaying = false;      // a hand is running
  bool g_bTableActive = false;  // the next table state / player-left does its one-time work
  bool g_bRoundOver = false;    // the pause after a hand's results
  bool g_bLeaving = false;      // the table was left or lost
  bool g_bTablePrepared = false;
  bool g_bReadyPressed = false;
  int16_t g_nHandStarted = 0;  // 1 after the first deal since the login
  int16_t g_nSeated = 0;
  int16_t g_nHandNo = 0;  // hands finished since start-up or the last new table
  bool g_bFirstStart = true;

  // The lobby link: the handle of the last lookup, and the window procedure start-up replaced.
  desktop::WindowHandle g_hLobbyWnd = 0;
  desktop::MessageHook g_lOldWndProc;
  bool hookInstalled = false;
};

}  // namespace tobrin::core
