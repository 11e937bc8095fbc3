#pragma once
// A client on the virtual clock for scenario tests: its own App (virtual loop, recorded message
// boxes), an in-process desktop with the lobby's window, recorded sound, and a fake game server
// on 127.0.0.1. Time moves only when the test moves it, tick by tick.

#include <QString>
#include <QStringList>
#include <memory>

#include "core/Client.h"
#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/desktop/InProcessDesktop.h"
#include "tests/support/FakeGameServer.h"

namespace tobrin::test {

inline const QString kLobbyTitle = QStringLiteral("Vezra山庄");

// The fields of a player command line, editable before it is joined.
struct PlayerLine {
  QStringList fields;
  // A direct connection to 127.0.0.1:port, lobby title "Vezra山庄", no caption mode.
  explicit PlayerLine(uint16_t port);
  QString& operator[](int field) { return fields[field - 1]; }  // 1-based, as the Parts count
  QString Text() const { return fields.join('$') + '$'; }
};

class ClientHarness {
 public:
  // The program's folder is a scratch folder of this test program, or of the name given.
  explicit ClientHarness(const QString& programFolder = QString());
  ~ClientHarness();

  // Builds the client for the command line (call once; a screen of 1280 x 1024), then starts it
  // (start-up runs).
  core::Client& Build(const QString& commandLine, bool previousInstance = false);
  core::Client& Start(const QString& commandLine, bool previousInstance = false);

  // Moves the clock by n ticks of 50 ms.
  void Ticks(int n) { loop.Advance(50LL * n); }
  void Advance(int64_t ms) { loop.Advance(ms); }
  // Delivers pending socket data and window messages without moving the clock.
  void Settle() { loop.Settle(); }

  // Messages the lobby window received (numbers, system commands excluded).
  std::vector<uint32_t> LobbyMessages() const;
  int CountLobby(uint32_t message) const;
  void ClearLobby();
  // Posts a lobby message to the table window and delivers it.
  void LobbySends(uint32_t message);
  bool LobbyMinimized() const;

  // The server logs the client in: waits (tick by tick, at most `ticks`) for the login, answers
  // it accepted; false when no login arrived.
  bool AcceptLogin(int ticks = 40);

  app::App app;
  app::VirtualLoop& loop;
  app::RecordingMessageBoxes& boxes;
  desktop::InProcessDesktop desktop;
  desktop::WindowHandle lobby = 0;
  FakeGameServer server;
  std::unique_ptr<core::Client> client;
};

}  // namespace tobrin::test
