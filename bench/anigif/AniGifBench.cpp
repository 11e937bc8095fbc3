// The animated GIF control's whole pipeline (block walk, decode of every frame into the strip,
// composition of every frame onto a target) side by side with the same work done the plain way
// with giflib (GiflibPipeline), on the 100-frame 1024 x 768 bands animation and on a noise
// animation. Each run loads and composes the file once on each side, the two sides taking turns
// which goes first; the best of five runs of each side gives the printed ratio. Times are the
// thread's CPU time: the machine is shared, and time spent waiting for it is nobody's work (the
// wall-clock ratio is printed beside it), and so are the page faults of each side's best run:
// both sides take their strip the same way, so the kernel's zeroing of fresh pages weighs alike.
//
// Then painting a huge frame into a small target, against painting a frame of the target's own
// size, and the same through the composition buffer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "anigif/StretchScale.h"
#include "anigif/ucAniGIF.h"
#include "bench/anigif/BenchFiles.h"
#include "bench/anigif/GiflibPipeline.h"
#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"

namespace {

using namespace tobrin;

constexpr int kRuns = 5;

struct Control {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  anigif::ucAniGIF gif{app};
  explicit Control(int32_t stretch = anigif::kStretchControlFollows) {
    gif.SetDelayAnimation(2);  // decode every frame at load, do not start the timer
    gif.SetStretch(stretch);
  }
  bool Load(const QByteArray& file) {
    const bool ok = gif.LoadAnimatedGIF_Array(file);
    static_cast<app::VirtualLoop&>(app.Loop()).Advance(20);
    return ok;
  }
  void ComposeAll(QImage& target) {
    for (int i = 0; i < gif.Frames().Count(); ++i) {
      QPainter painter(&target);
      gif.UserControl_Paint(painter);
      painter.end();
      gif.SetAction(3);
    }
  }
};

struct Animation {
  const char* name;
  QByteArray bytes;
};

const std::vector<Animation>& Animations() {
  static const std::vector<Animation> all = {{"bands", bench::BandsAnimation()},
                                             {"noise", bench::NoiseAnimation()}};
  return all;
}

bool ControlLoadAndComposeAll(const QByteArray& file, QImage& target) {
  Control c;
  if (!c.Load(file)) return false;
  c.ComposeAll(target);
  return true;
}

bool GiflibLoadAndComposeAll(const QByteArray& file, QImage& target) {
  bench::GiflibPipeline g;
  if (!g.Load(file)) return false;
  g.ComposeAll(target);
  return true;
}

struct Times {
  double cpu = 1e300;  // ms
  double wall = 1e300;
  long faults = 0;  // page faults of the best run
};

long ThreadPageFaults() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt + u.ru_majflt;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs one side once, keeping its best times; false when it failed.
bool TimeOnce(const std::function<bool(const QByteArray&, QImage&)>& side, const QByteArray& file,
              QImage& target, Times& best) {
  const auto wall0 = std::chrono::steady_clock::now();
  const long faults0 = ThreadPageFaults();
  const double cpu0 = ThreadCpuMs();
  const bool ok = side(file, target);
  const double cpu = ThreadCpuMs() - cpu0;
  const long faults = ThreadPageFaults() - faults0;
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  benchmark::DoNotOptimize(target.constBits());
  if (cpu < best.cpu) best.faults = faults;
  best.cpu = std::min(best.cpu, cpu);
  best.wall = std::min(best.wall, wall);
  return ok;
}

struct Comparison {
  std::string name;
  Times control, giflib;
};
std::vector<Comparison> comparisons;

void CompareLoadAndComposeAll(benchmark::State& state, const Animation& a) {
  QImage target(1024, 768, QImage::Format_RGB32);
  Comparison c{a.name, {}, {}};
  // One untimed round first, so that neither side pays for what the process does only once.
  Times unused;
  TimeOnce(ControlLoadAndComposeAll, a.bytes, target, unused);
  TimeOnce(GiflibLoadAndComposeAll, a.bytes, target, unused);
  int run = 0;
  for (auto _ : state) {
    const bool controlFirst = run++ % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      const bool control = (side == 0) == controlFirst;
      const bool ok = control ? TimeOnce(ControlLoadAndComposeAll, a.bytes, target, c.control)
                              : TimeOnce(GiflibLoadAndComposeAll, a.bytes, target, c.giflib);
      if (!ok) state.SkipWithError(control ? "the control failed" : "giflib failed");
    }
  }
  state.counters["control_ms"] = c.control.cpu;
  state.counters["giflib_ms"] = c.giflib.cpu;
  state.counters["ratio"] = c.control.cpu / c.giflib.cpu;
  comparisons.push_back(c);
}

// Paints the current frame of an animation of width x height pixels into a control of
// targetWidth x targetHeight (stretch fit), over and over.
void PaintIntoSmallTarget(benchmark::State& state, int width, int height, int frames,
                          int targetWidth, int targetHeight) {
  Control c(anigif::kStretchFit);
  c.gif.resize(targetWidth, targetHeight);
  if (!c.Load(bench::LargeAnimation(width, height, frames))) {
    state.SkipWithError("the control could not load the file");
    return;
  }
  QImage target(c.gif.width(), c.gif.height(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    c.gif.UserControl_Paint(painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["target"] = double(c.gif.width()) * c.gif.height();
}

void Register() {
  for (const Animation& a : Animations()) {
    benchmark::RegisterBenchmark((std::string("load and compose/") + a.name).c_str(),
                                 CompareLoadAndComposeAll, a)
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);
  }
  // The frame of the report that found the fault: 2307 x 47640 drawn at 6 x 119; and a
  // composition buffer of two 4000 x 4000 frames drawn at 40 x 40 (each paint composes the frame
  // into the buffer, which costs the frame's size); each against a frame of the target's own size.
  const struct {
    const char* name;
    int width, height, frames, targetWidth, targetHeight;
  } paints[] = {{"paint/huge frame 2307x47640 into 6x119", 2307, 47640, 1, 6, 119},
                {"paint/frame 6x119 into 6x119", 6, 119, 1, 6, 119},
                {"paint/composed 4000x4000 into 40x40", 4000, 4000, 2, 40, 40},
                {"paint/composed 40x40 into 40x40", 40, 40, 2, 40, 40}};
  for (const auto& p : paints) {
    benchmark::RegisterBenchmark(p.name, PaintIntoSmallTarget, p.width, p.height, p.frames,
                                 p.targetWidth, p.targetHeight)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  for (const Animation& a : Animations()) {
    std::printf("%s: %lld bytes\n", a.name, static_cast<long long>(a.bytes.size()));
  }
  Register();
  benchmark::RunSpecifiedBenchmarks();
  std::printf("load and compose every frame, best of %d, CPU ms (target ratio <= 1.00):\n", kRuns);
  for (const Comparison& c : comparisons) {
    std::printf(
        "  %s: control %.1f, giflib %.1f, ratio %.2f (wall-clock %.1f / %.1f = %.2f; page faults "
        "%ld / %ld)\n",
        c.name.c_str(), c.control.cpu, c.giflib.cpu, c.control.cpu / c.giflib.cpu, c.control.wall,
        c.giflib.wall, c.control.wall / c.giflib.wall, c.control.faults, c.giflib.faults);
  }
  benchmark::Shutdown();
  return 0;
}
