// The GIF parser and frame builder on arbitrary bytes: load through the control, draw and encode
// every frame, step the animation.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "anigif/GifParser.h"
#include "anigif/ucAniGIF.h"
#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobrin;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  anigif::GifDocument doc;
  anigif::ParseGifBlocks(bytes, doc);
  // Huge pictures are the hostile-input tests' business; here they would only slow the replay.
  int64_t area = 0;
  for (const anigif::GifFrame& f : doc.frames) area += int64_t{f.Width} * f.Height;
  if (area > (int64_t{1} << 20) ||
      int64_t{doc.actualWidth} * doc.actualHeight > (int64_t{1} << 22)) {
    return 0;
  }

  app::App app(std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp");
  auto& loop = static_cast<app::VirtualLoop&>(app.Loop());
  anigif::ucAniGIF gif(app);
  gif.resize(64, 48);
  gif.SetDelayAnimation(size % 2 ? 1 : 0);
  gif.SetMirrored(static_cast<int32_t>(size % 4));
  gif.SetStretch(static_cast<int32_t>(size % 5));
  if (gif.LoadAnimatedGIF_Array(bytes)) {
    loop.Advance(20);
    QImage target(std::max(1, gif.width()), std::max(1, gif.height()), QImage::Format_RGB32);
    for (int i = 0; i < std::min(gif.FrameCount(), 16); ++i) {
      QPainter p(&target);
      gif.UserControl_Paint(p);
      (void)gif.AnimatedGIF();
      gif.SetAction(3);
    }
    gif.SetMirrored(3);
  }
  return 0;
}
