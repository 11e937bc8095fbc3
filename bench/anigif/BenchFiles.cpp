#include "bench/anigif/BenchFiles.h"

#include <functional>

#include "anigif/GifEncoder.h"

namespace tobrin::bench {

namespace {

using anigif::Palette;

// One frame at a time in a strip of the animation's size, encoded and appended to the file.
class AnimationWriter {
 public:
  AnimationWriter(int width, int height) {
    a_.strip.Create(width, height);
    a_.doc.palettes.push_back(Palette{});
    anigif::GifFrame f;
    f.Width = width;
    f.Height = height;
    a_.doc.frames.push_back(f);
  }

  // Fills the strip with fill(x, y) and appends it as the next frame: a graphic control
  // extension (disposal 1, 40 ms), then the image, on the file's global table or a local one.
  void AddFrame(const Palette& palette, bool localTable,
                const std::function<uint8_t(int, int)>& fill) {
    for (int y = 0; y < a_.strip.Height(); ++y) {
      uint8_t* row = a_.strip.Row(y);
      for (int x = 0; x < a_.strip.Width(); ++x) row[x] = fill(x, y);
    }
    a_.doc.palettes[0] = palette;
    const QByteArray one = anigif::EncodeFrameAsGif(a_, 1);
    // The one-image file: header (13), table (768), image separator at 781, trailer last.
    if (file_.isEmpty()) file_ = one.left(781);
    file_.append(QByteArray("\x21\xF9\x04\x04\x04\x00\x00\x00", 8));
    if (localTable) {
      file_.append(one.mid(781, 9));
      file_.append('\x87');
      file_.append(one.mid(13, 768));
      file_.append(one.mid(791, one.size() - 791 - 1));
    } else {
      file_.append(one.mid(781, one.size() - 781 - 1));
    }
  }

  QByteArray Finish() { return file_ + '\x3B'; }

 private:
  anigif::AnimationFrames a_;
  QByteArray file_;
};

Palette Ramp() {
  Palette p;
  p.count = 256;
  for (int i = 0; i < 256; ++i) {
    p.colours[i] = (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i / 2);
  }
  return p;
}

struct Lcg {
  uint32_t seed;
  uint8_t Next() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<uint8_t>(seed >> 24);
  }
};

}  // namespace

QByteArray BandsAnimation() {
  constexpr int kWidth = 1024, kHeight = 768, kFrames = 100;
  AnimationWriter w(kWidth, kHeight);
  Lcg noise{1};
  for (int k = 0; k < kFrames; ++k) {
    w.AddFrame(Ramp(), false, [&](int x, int y) {
      const uint8_t n = noise.Next();
      return x < 128 && y < 96 ? n : static_cast<uint8_t>(((x + 2 * k) / 16 + (y + k) / 12) & 0xFF);
    });
  }
  return w.Finish();
}

QByteArray NoiseAnimation() {
  constexpr int kWidth = 1024, kHeight = 768, kFrames = 20;
  AnimationWriter w(kWidth, kHeight);
  Lcg noise{7};
  for (int k = 0; k < kFrames; ++k) {
    Palette p;
    p.count = 256;
    for (int i = 0; i < 256; ++i) p.colours[i] = (uint32_t(noise.Next()) << 16) | noise.Next();
    w.AddFrame(p, true, [&](int, int) { return noise.Next(); });
  }
  return w.Finish();
}

QByteArray LargeAnimation(int width, int height, int frames) {
  AnimationWriter w(width, height);
  for (int k = 0; k < frames; ++k) {
    w.AddFrame(Ramp(), false,
               [&](int x, int y) { return static_cast<uint8_t>((x / 64 + y / 256 + k) & 0xFF); });
  }
  return w.Finish();
}

}  // namespace tobrin::bench
