/*
 * Puts a client in fake surroundings. The App gets a virtual loop and recording message boxes,
 * loop and boxes are taken back from the App by casting to the types it was given, and the desktop
 * and the fake server run on that same loop. The lobby exists as another window on the in-process
 * desktop, and the helpers read what it received. Build must run before Start, LobbySends or
 * LobbyMessages-based checks on the client.
 */
#include "tests/support/ClientHarness.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/forms/Forms.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "table/MainForm.h"
#include "tests/support/TestPaths.h"

namespace tobrin::test {

// Fields 1 to 15, joined by PlayerLine::Text; field 4 is the port and field 12 is the lobby title.
PlayerLine::PlayerLine(uint16_t port)
    : fields{"player1", "ticket1", "127.0.0.1", QString::number(port), "here", "0", "", "0",
             "",        "",        "0",         kLobbyTitle,           "",     "0", "0"} {}

// The folder is named "client-<pid>", plus "-<name>" when a name is given; pid 4242 with "a" gives
// "client-4242-a". The static_casts below hold because this constructor itself hands the App those
// exact types.
ClientHarness::ClientHarness(const QString& programFolder)
    : app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
          ScratchDir(QStringLiteral("client-%1%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(programFolder.isEmpty() ? QString() : '-' + programFolder))),
      loop(static_cast<app::VirtualLoop&>(app.Loop())),
      boxes(static_cast<app::RecordingMessageBoxes&>(app.Boxes())),
      desktop(app.Loop()),
      server(app.Loop()) {
  // Listen() is given no port, so a free one is chosen, and its result is not checked here.
  lobby = desktop.AddOtherWindow(kLobbyTitle);
  server.Listen();
}

ClientHarness::~ClientHarness() {
  // The client is destroyed first, while the desktop, server and App it uses are still alive.
  client.reset();
  server.Stop();
  // Test programs run side by side: each keeps its client's files in a folder of its own.
  QDir(app.ProgramDir()).removeRecursively();
}

core::Client& ClientHarness::Build(const QString& commandLine, bool previousInstance) {
  core::ClientOptions options;
  options.commandLine = commandLine;
  options.previousInstance = previousInstance;
  client = std::make_unique<core::Client>(app, desktop, options);
  // The sound system is replaced after construction but before Start, so start-up already plays
  // into the recording.
  client->sound.g_DX = std::make_unique<sound::RecordingSoundSystem>();
  // The large layout unless a test asks for another screen.
  client->Forms().Screen().SetOverride(QSize(1280, 1024));
  return *client;
}

core::Client& ClientHarness::Start(const QString& commandLine, bool previousInstance) {
  Build(commandLine, previousInstance);
  client->Start();
  return *client;
}

std::vector<uint32_t> ClientHarness::LobbyMessages() const {
  std::vector<uint32_t> out;
  // The const_cast is needed because Other is only callable on a non-const desktop; a lobby window
  // that is not found gives an empty list.
  auto* other = const_cast<desktop::InProcessDesktop&>(desktop).Other(lobby);
  if (other == nullptr) return out;
  for (const desktop::WindowMessage& m : other->received) {
    if (m.message != desktop::kSysCommandMessage) out.push_back(m.message);
  }
  return out;
}

int ClientHarness::CountLobby(uint32_t message) const {
  int n = 0;
  for (uint32_t m : LobbyMessages()) n += m == message ? 1 : 0;
  return n;
}

void ClientHarness::ClearLobby() {
  if (auto* other = desktop.Other(lobby)) other->received.clear();
}

void ClientHarness::LobbySends(uint32_t message) {
  // The message goes to the client's main form window, and Settle delivers it before returning.
  desktop.PostMessage(desktop.HandleOf(client->MainForm().Window()), message);
  Settle();
}

bool ClientHarness::LobbyMinimized() const {
  auto* other = const_cast<desktop::InProcessDesktop&>(desktop).Other(lobby);
  return other != nullptr && other->minimized;
}

bool ClientHarness::AcceptLogin(int ticks) {
  // Waits at most `ticks` ticks of 50 ms, so the default of 40 allows 2000 ms of virtual time.
  for (int i = 0; i < ticks && server.Messages().empty(); ++i) Ticks(1);
  if (server.Messages().empty()) return false;
  core::GameMessage result = MakeMessage(core::CmdLoginResult);
  result[15] = 1;
  // The reply goes to the newest connection, and Settle lets the client handle it before true is
  // returned.
  server.Send(result);
  Settle();
  return true;
}

}  // namespace tobrin::test
