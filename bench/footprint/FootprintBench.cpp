// footprint_bench [--settle SECONDS] [--window SECONDS] [--client PROGRAM]: what the waiting client
// costs against a bare Qt window, side by side in one run. --client runs another build of the
// client (an older one, to compare) instead of the one built beside the benchmark.
//
// Runs on an X display (./tobrin.sh bench gives it an Xvfb of 1280 x 1024), where this program
// shows the lobby window the client looks for. The release client is started against the fake
// game server here: it logs in, gets the four profiles and a deal, and then another seat takes a
// two-minute turn. Beside it runs footprint_bare, a Qt Widgets window of the table's size with a
// 50 ms timer. After the settle time both are sampled over the window (every second for memory,
// processor time over the whole window) and the figures and the ratios client / bare are printed.
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "bench/footprint/ProcessSample.h"
#include "core/GameMessage.h"
#include "platform/app/QtLoop.h"
#include "platform/desktop/X11Desktop.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::bench {
namespace {

// The table window on a screen larger than the table: 1024 x 768 inside the skin's frame.
constexpr int kTableWidth = 1040;
constexpr int kTableHeight = 796;
constexpr uint8_t kOwnSeat = 2;
constexpr uint8_t kLeftSeat = 4;
constexpr uint8_t kTopSeat = 8;
constexpr uint8_t kRightSeat = 1;

struct Options {
  int settleSeconds = 10;
  int windowSeconds = 30;
  QString client = QStringLiteral(TOBRIN_CLIENT_BINARY);
};

Options ParseOptions(const QStringList& args) {
  Options o;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--settle") o.settleSeconds = args[i + 1].toInt();
    if (args[i] == "--window") o.windowSeconds = args[i + 1].toInt();
    if (args[i] == "--client") o.client = args[i + 1];
  }
  if (o.windowSeconds < 1) o.windowSeconds = 1;
  return o;
}

class Bench {
 public:
  Bench() : server_(loop_) {}

  int Run(const Options& options) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      return Fail("needs an X display (./tobrin.sh bench runs it under Xvfb)");
    }
    lobby_.setWindowTitle(test::kLobbyTitle);
    lobby_.resize(320, 200);
    lobby_.show();
    // The lobby takes the client's window messages (and does nothing with them).
    desktop::X11Desktop desktop(loop_);
    desktop.SetMessageHook([](const desktop::WindowMessage&) { return true; });
    if (!server_.Listen()) return Fail("the fake server cannot listen");
    if (!StartClient(options.client)) return Fail("the client did not start or log in");
    if (!StartProcess(bare_, TOBRIN_BARE_BINARY,
                      {QString::number(kTableWidth), QString::number(kTableHeight)})) {
      return Fail("the bare window did not start");
    }
    PlayToAnotherSeatsTurn();
    std::printf("settling for %d s, then sampling for %d s\n", options.settleSeconds,
                options.windowSeconds);
    std::fflush(stdout);
    Pump(options.settleSeconds * 1000);
    if (!Running(client_, "client") || !Running(bare_, "bare window")) return 1;
    return Sample(options.windowSeconds);
  }

  ~Bench() {
    for (QProcess* p : {&client_, &bare_}) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

 private:
  struct Figures {
    double cpuShare = 0;                       // of one core
    double rssMb = 0, anonMb = 0, fileMb = 0;  // means over the window
  };

  static int Fail(const char* what) {
    std::fprintf(stderr, "footprint: %s\n", what);
    return 1;
  }

  static bool Running(const QProcess& p, const char* name) {
    if (p.state() == QProcess::Running) return true;
    std::fprintf(stderr, "footprint: the %s ended (exit code %d)\n", name, p.exitCode());
    return false;
  }

  void Pump(int ms) { loop_.PumpUntil(loop_.NowMs() + ms); }
  bool WaitFor(const std::function<bool()>& cond, int ms) {
    const int64_t deadline = loop_.NowMs() + ms;
    while (!cond()) {
      if (loop_.NowMs() >= deadline) return false;
      Pump(20);
    }
    return true;
  }

  bool StartProcess(QProcess& p, const QString& program, const QStringList& args) {
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForStarted(10'000);
  }

  bool StartClient(const QString& program) {
    test::PlayerLine line(server_.Port());
    line[1] = QStringLiteral("own01");
    if (!StartProcess(client_, program, {line.Text()})) return false;
    // A busy machine may take a while to start the client.
    return WaitFor(
        [this] {
          for (const core::GameMessage& m : server_.Messages()) {
            if (m[core::kCommandByte] == core::CmdLogin) return true;
          }
          return false;
        },
        60'000);
  }

  void PlayToAnotherSeatsTurn() {
    server_.Send(test::LoginResult(1));
    const struct {
      uint8_t seat;
      const char* account;
      const char16_t* nickname;
    } seats[] = {{kOwnSeat, "own01", u"小明"},
                 {kLeftSeat, "bot01", u"左邻"},
                 {kTopSeat, "bot02", u"对家"},
                 {kRightSeat, "bot03", u"右舍"}};
    for (const auto& s : seats) {
      test::Profile p;
      p.receiverSeat = kOwnSeat;
      p.seat = s.seat;
      p.account = s.account;
      p.nickname = QString::fromUtf16(s.nickname);
      server_.Send(test::UserInfo(p));
    }
    server_.Send(test::Deal(kOwnSeat, 4711));
    server_.Send(test::Turn(kLeftSeat, 0, 120));
  }

  static Figures Measure(int64_t cpuBefore, int64_t cpuAfter, const std::vector<Resident>& rss,
                         double seconds) {
    Figures f;
    f.cpuShare = static_cast<double>(cpuAfter - cpuBefore) / (seconds * 1e9);
    for (const Resident& r : rss) {
      f.rssMb += r.totalKb / 1024.0 / rss.size();
      f.anonMb += r.anonKb / 1024.0 / rss.size();
      f.fileMb += r.fileKb / 1024.0 / rss.size();
    }
    return f;
  }

  int Sample(int seconds) {
    const pid_t pids[2] = {static_cast<pid_t>(client_.processId()),
                           static_cast<pid_t>(bare_.processId())};
    std::optional<int64_t> before[2] = {CpuNs(pids[0]), CpuNs(pids[1])};
    const int64_t start = loop_.NowMs();
    std::vector<Resident> rss[2];
    for (int s = 0; s < seconds; ++s) {
      for (int i = 0; i < 2; ++i) {
        if (std::optional<Resident> r = ResidentNow(pids[i])) rss[i].push_back(*r);
      }
      Pump(1000);
    }
    std::optional<int64_t> after[2] = {CpuNs(pids[0]), CpuNs(pids[1])};
    const double elapsed = (loop_.NowMs() - start) / 1000.0;
    if (!Running(client_, "client") || !Running(bare_, "bare window")) return 1;
    if (!before[0] || !before[1] || !after[0] || !after[1]) return Fail("no figures in /proc");
    const Figures client = Measure(*before[0], *after[0], rss[0], elapsed);
    const Figures bare = Measure(*before[1], *after[1], rss[1], elapsed);

    std::printf("%-8s %10s %10s %10s %10s\n", "", "CPU %", "RSS MB", "anon MB", "file MB");
    for (const auto& [name, f] : {std::pair{"client", client}, std::pair{"bare", bare}}) {
      std::printf("%-8s %10.3f %10.1f %10.1f %10.1f\n", name, 100 * f.cpuShare, f.rssMb, f.anonMb,
                  f.fileMb);
    }
    std::printf("ratio client/bare: CPU %.2f, RSS %.2f\n", client.cpuShare / bare.cpuShare,
                client.rssMb / bare.rssMb);
    return 0;
  }

  QWidget lobby_;
  app::QtLoop loop_;
  test::FakeGameServer server_;
  QProcess client_;
  QProcess bare_;
};

}  // namespace
}  // namespace tobrin::bench

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tobrin::bench::Options options = tobrin::bench::ParseOptions(QApplication::arguments());
  tobrin::bench::Bench bench;
  return bench.Run(options);
}
