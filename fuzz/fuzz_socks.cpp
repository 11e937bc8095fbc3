// Arbitrary bytes as a SOCKS5 proxy's replies, in chunks whose sizes the input chooses, to a
// client in its handshake (a scripted proxy on 127.0.0.1, the virtual clock): nothing may crash
// or hang; a refusal closes the socket, a success switches to the game stream. The windows are
// drawn after each input.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/Client.h"
#include "core/Proxy.h"
#include "core/Socks5.h"
#include "fuzz/WindowPainting.h"
#include "platform/net/TcpSocket.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"

namespace {

using tobrin::test::ClientHarness;
using tobrin::test::FakeGameServer;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Session {
  std::unique_ptr<ClientHarness> h;
  std::unique_ptr<FakeGameServer> proxy;

  ClientHarness& Get() {
    if (h && !h->app.Ended()) return *h;
    proxy.reset();
    h = std::make_unique<ClientHarness>();
    proxy = std::make_unique<FakeGameServer>(h->loop);
    Check(proxy->Listen());
    tobrin::test::PlayerLine line(7000);
    line[3] = "10.1.2.3";
    line[6] = "5";
    line[7] = "127.0.0.1";
    line[8] = QString::number(proxy->Port());
    line[9] = "user";
    line[10] = "secret";
    h->Start(line.Text());
    return *h;
  }
};

// Never destroyed: its windows must not outlive the application object at exit.
Session& TheSession() {
  static Session* session = new Session;
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tobrin::fuzz::WindowsDrawnAtEnd drawn(tobrin::fuzz::kHarnessScreen);
  Session& s = TheSession();
  ClientHarness& h = s.Get();
  tobrin::core::Client& c = *h.client;
  tobrin::net::TcpSocket& socket = c.MainForm().Winsock1;
  // A new handshake for every input.
  h.app.Guard([&] {
    socket.Close();
    tobrin::core::ConnectToSock5Server(c);
  });
  h.Settle();
  size_t at = 1;
  const size_t chunk = size > 0 ? 1 + data[0] % 16 : 1;
  while (at < size && !h.app.Ended()) {
    size_t n = std::min(chunk, size - at);
    s.proxy->SendRaw(
        QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(n)));
    h.Settle();
    at += n;
  }
  if (h.app.Ended()) return 0;
  // Wherever it stopped, the handshake is in one of its stages and the socket agrees with it.
  Check(c.proxy.g_bytProxyStage <= tobrin::core::kProxyConnectSent);
  if (!c.session.g_bGameStream) {
    Check(socket.State() != tobrin::net::TcpSocket::kConnected || c.proxy.g_bytProxyStage % 2 == 0);
  }
  return 0;
}
