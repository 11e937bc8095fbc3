// How fast the virtual loop runs the 50 ms tick: ten thousand runs (500 s of virtual time) per
// iteration, with one watched socket polled at every step as in the scenario tests.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>

#include "platform/app/Timer.h"
#include "platform/app/VirtualLoop.h"

namespace {

void BM_TenThousandTicks(benchmark::State& state) {
  tobrin::app::VirtualLoop loop(0);
  int sv[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) state.SkipWithError("socketpair");
  int watch = loop.WatchFd(sv[0], true, false, [](bool, bool) {});
  tobrin::app::Timer tick(loop, 50);
  int64_t runs = 0;
  tick.OnTimer = [&] {
    tick.SetEnabled(false);
    ++runs;
    tick.SetEnabled(true);
  };
  tick.SetEnabled(true);
  for (auto _ : state) loop.Advance(500'000);
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
  loop.Unwatch(watch);
  ::close(sv[0]);
  ::close(sv[1]);
}
BENCHMARK(BM_TenThousandTicks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
