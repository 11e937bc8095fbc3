// anigif-dump FILE OUTDIR
// Loads FILE through the animated GIF control and writes every frame the control keeps as the
// control draws it (composed, at its actual size, on a transparent background) to
// OUTDIR/frame-NNN.png, and OUTDIR/frames.txt with one line per frame: the file name and the
// frame's delay in ms. An animation larger than the largest composition buffer the control makes is
// refused (status 2), as is a file the control cannot show.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "anigif/CompositionBuffer.h"
#include "anigif/GifParser.h"
#include "anigif/StretchScale.h"
#include "anigif/ucAniGIF.h"
#include "platform/app/App.h"
#include "platform/app/QtLoop.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: anigif-dump FILE OUTDIR\n");
    return 1;
  }
  using namespace tobrin;
  app::App app(std::make_unique<app::QtLoop>(), std::make_unique<app::QtMessageBoxes>(),
               QCoreApplication::applicationDirPath());
  anigif::ucAniGIF gif(app);
  gif.SetDelayAnimation(0);
  gif.SetStretch(anigif::kStretchControlFollows);
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "anigif-dump: cannot read %s\n", argv[1]);
    return 2;
  }
  const QByteArray bytes = in.readAll();
  // The extent first: refused before any frame is built.
  anigif::GifDocument doc;
  anigif::ParseGifBlocks(bytes, doc);
  if (int64_t{doc.actualWidth} * doc.actualHeight > anigif::CompositionBuffer::kMaxPixels) {
    std::fprintf(stderr,
                 "anigif-dump: %s is %d x %d pixels, more than the %lld the control composes\n",
                 argv[1], doc.actualWidth, doc.actualHeight,
                 static_cast<long long>(anigif::CompositionBuffer::kMaxPixels));
    return 2;
  }
  if (!gif.LoadAnimatedGIF_Array(bytes)) {
    std::fprintf(stderr, "anigif-dump: %s is not a GIF the control can show\n", argv[1]);
    return 2;
  }
  const anigif::AnimationFrames& frames = gif.Frames();
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outDir);
  QFile list(QDir(outDir).filePath("frames.txt"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "anigif-dump: cannot write to %s\n", argv[2]);
    return 3;
  }
  QTextStream lines(&list);
  const int count = frames.Count();
  QImage image(std::max(1, frames.info.ActualWidth), std::max(1, frames.info.ActualHeight),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "anigif-dump: no memory for a %d x %d picture\n", frames.info.ActualWidth,
                 frames.info.ActualHeight);
    return 3;
  }
  for (int i = 1; i <= count; ++i) {
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      gif.UserControl_Paint(painter);
    }
    const QString name = QStringLiteral("frame-%1.png").arg(i, 3, 10, QLatin1Char('0'));
    if (!image.save(QDir(outDir).filePath(name), "PNG")) {
      std::fprintf(stderr, "anigif-dump: cannot write %s\n", qPrintable(name));
      return 3;
    }
    lines << name << ' ' << frames.Frame(i).Delay << '\n';
    gif.SetAction(3);  // the next frame, paused
  }
  std::printf("%d frames, %d x %d, loops %d\n", count, frames.info.ActualWidth,
              frames.info.ActualHeight, frames.info.Loops);
  return 0;
}
