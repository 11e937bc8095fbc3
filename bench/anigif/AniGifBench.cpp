// The whole pipeline of the animated GIF control (block walk, per-frame decode into the strip,
// composition of every frame onto a target) on a 100-frame 1024 x 768 animation that the
// benchmark makes with our own encoder, side by side with giflib decoding and compositing the
// same file. Prints the ratio of the two at the end.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <map>
#include <memory>

#include "anigif/GifEncoder.h"
#include "anigif/StretchScale.h"
#include "anigif/ucAniGIF.h"
#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"

namespace {

using namespace tobrin;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kFrames = 100;

// Frame k: soft bands that drift from frame to frame, with a noisy corner, on one palette.
QByteArray MakeAnimation() {
  anigif::AnimationFrames a;
  a.strip.Create(kWidth, kHeight);
  anigif::Palette p;
  p.count = 256;
  for (int i = 0; i < 256; ++i)
    p.colours[i] = (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i / 2);
  a.doc.palettes.push_back(p);
  anigif::GifFrame f;
  f.Width = kWidth;
  f.Height = kHeight;
  a.doc.frames.push_back(f);
  QByteArray file;
  uint32_t seed = 1;
  for (int k = 0; k < kFrames; ++k) {
    for (int y = 0; y < kHeight; ++y) {
      uint8_t* row = a.strip.Row(y);
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const bool noisy = x < 128 && y < 96;
        row[x] = noisy ? static_cast<uint8_t>(seed >> 24)
                       : static_cast<uint8_t>(((x + 2 * k) / 16 + (y + k) / 12) & 0xFF);
      }
    }
    const QByteArray one = anigif::EncodeFrameAsGif(a, 1);
    if (k == 0) file = one.left(781);  // header and global table
    // A graphic control extension (disposal 1, 40 ms), then the image without the trailer.
    file.append(QByteArray("\x21\xF9\x04\x04\x04\x00\x00\x00", 8));
    file.append(one.mid(781, one.size() - 781 - 1));
  }
  file.append('\x3B');
  return file;
}

const QByteArray& Animation() {
  static const QByteArray bytes = MakeAnimation();
  return bytes;
}

struct Control {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  anigif::ucAniGIF gif{app};
  Control() {
    gif.SetDelayAnimation(2);  // decode every frame at load, do not start the timer
    gif.SetStretch(anigif::kStretchControlFollows);
  }
  void LoadNow() {
    gif.LoadAnimatedGIF_Array(Animation());
    static_cast<app::VirtualLoop&>(app.Loop()).Advance(20);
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

void BM_ControlLoadAndComposeAll(benchmark::State& state) {
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    Control c;
    c.LoadNow();
    c.ComposeAll(target);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight * kFrames);
}

void BM_ControlLoadOnly(benchmark::State& state) {
  for (auto _ : state) {
    Control c;
    c.LoadNow();
    benchmark::DoNotOptimize(c.gif.Frames().strip.Row(0));
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight * kFrames);
}

void BM_ControlComposeOnly(benchmark::State& state) {
  Control c;
  c.LoadNow();
  QImage target(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) c.ComposeAll(target);
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight * kFrames);
}

int ReadFromMemory(GifFileType* gif, GifByteType* to, int n) {
  auto* pos = static_cast<qsizetype*>(gif->UserData);
  const QByteArray& b = Animation();
  const qsizetype k = std::min<qsizetype>(n, b.size() - *pos);
  std::memcpy(to, b.constData() + *pos, static_cast<size_t>(k));
  *pos += k;
  return static_cast<int>(k);
}

// giflib: decode the whole file, then composite each frame onto an RGBA canvas with its
// transparency and disposal.
void BM_GiflibDecodeAndComposeAll(benchmark::State& state) {
  std::vector<uint32_t> canvas(size_t(kWidth) * kHeight);
  for (auto _ : state) {
    qsizetype pos = 0;
    int error = 0;
    GifFileType* gif = DGifOpen(&pos, ReadFromMemory, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
      state.SkipWithError("giflib could not read the file");
      break;
    }
    std::fill(canvas.begin(), canvas.end(), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& im = gif->SavedImages[i];
      GraphicsControlBlock gcb{};
      gcb.TransparentColor = NO_TRANSPARENT_COLOR;
      DGifSavedExtensionToGCB(gif, i, &gcb);
      const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
      uint32_t lut[256] = {};
      for (int c = 0; c < map->ColorCount; ++c) {
        const GifColorType& g = map->Colors[c];
        lut[c] = 0xFF000000u | (uint32_t(g.Red) << 16) | (uint32_t(g.Green) << 8) | g.Blue;
      }
      std::vector<uint32_t> saved;
      const GifImageDesc& d = im.ImageDesc;
      if (gcb.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
      for (int y = 0; y < d.Height; ++y) {
        const GifByteType* src = im.RasterBits + size_t(y) * d.Width;
        uint32_t* dst = canvas.data() + size_t(d.Top + y) * kWidth + d.Left;
        for (int x = 0; x < d.Width; ++x) {
          if (src[x] != gcb.TransparentColor) dst[x] = lut[src[x]];
        }
      }
      benchmark::DoNotOptimize(canvas.data());
      if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
        for (int y = 0; y < d.Height; ++y)
          std::fill_n(canvas.data() + size_t(d.Top + y) * kWidth + d.Left, d.Width, 0);
      } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
        canvas.swap(saved);
      }
    }
    DGifCloseFile(gif, &error);
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight * kFrames);
}

BENCHMARK(BM_ControlLoadAndComposeAll)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_ControlLoadOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_ControlComposeOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(BM_GiflibDecodeAndComposeAll)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5);

// Keeps the best time per iteration of each benchmark over its repetitions (the machine is
// shared, so the least disturbed run is the fairest), to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      if (!best.count(name) || t < best[name]) best[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("animation: %d frames of %d x %d, %lld bytes\n", kFrames, kWidth, kHeight,
              static_cast<long long>(Animation().size()));
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.best.find("BM_ControlLoadAndComposeAll");
  const auto theirs = reporter.best.find("BM_GiflibDecodeAndComposeAll");
  if (ours != reporter.best.end() && theirs != reporter.best.end() && theirs->second > 0) {
    std::printf("best of each: control %.0f ms, giflib %.0f ms, ratio control / giflib: %.2f\n",
                ours->second, theirs->second, ours->second / theirs->second);
  }
  benchmark::Shutdown();
  return 0;
}
