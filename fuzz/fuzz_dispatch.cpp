// Arbitrary bytes as a stream of server messages handed to the dispatcher of a logged-in client
// (on the virtual clock), with a tick after each input, then its windows drawn: nothing may
// crash, hang or escape the dispatcher's error path. A client whose process ended (a refused
// login, its own account leaving...) is replaced by a fresh one.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/Client.h"
#include "core/Total.h"
#include "fuzz/WindowPainting.h"
#include "tests/support/ClientHarness.h"

namespace {

using tobrin::test::ClientHarness;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The client under test lives across inputs, as the fuzzing engine calls us again and again.
struct Session {
  std::unique_ptr<ClientHarness> h;

  ClientHarness& Get() {
    if (h && !h->app.Ended()) return *h;
    h = std::make_unique<ClientHarness>();
    h->Start(tobrin::test::PlayerLine(h->server.Port()).Text());
    Check(!h->app.Ended());
    h->AcceptLogin();
    h->Ticks(2);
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
  ClientHarness& h = TheSession().Get();
  tobrin::core::Client& c = *h.client;
  for (size_t at = 0; at < size && !h.app.Ended(); at += tobrin::core::kMessageSize) {
    tobrin::core::GameMessage m{};
    for (size_t i = 0; i < m.size() && at + i < size; ++i) m[i] = data[at + i];
    h.app.Guard([&] { tobrin::core::HandleServerMessage(c, m); });
  }
  if (!h.app.Ended()) h.Ticks(1);
  // Every run-time error inside a handling is the dispatcher's: none reaches the runtime's box.
  for (const auto& box : h.boxes.shown) Check(!box.text.startsWith(QStringLiteral("运行时错误")));
  return 0;
}
