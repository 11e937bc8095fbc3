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
  // Large pictures are the hostile-input tests' business. Here each input draws up to 16 frames
  // into a 64 x 48 control, and each drawing scales the whole canvas (a tall one costs its rows
  // times the control's width): a few bytes that place a frame far away make a canvas that only
  // costs. Up to four times the control's width on a side reaches every drawing path, each axis
  // shrinking or growing.
  constexpr int kMostCanvasSide = 256;
  constexpr int64_t kMostFramePixels = int64_t{1} << 18;
  int64_t framePixels = 0;
  for (const anigif::GifFrame& f : doc.frames) framePixels += int64_t{f.Width} * f.Height;
  if (framePixels > kMostFramePixels || doc.actualWidth > kMostCanvasSide ||
      doc.actualHeight > kMostCanvasSide) {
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
