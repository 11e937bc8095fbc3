#pragma once
// A control on a shown container, on the virtual clock, with its message boxes recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "anigif/ucAniGIF.h"
#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"

namespace tobrin::anigif::test {

// Frame i's colour indices as they stand in the strip, row by row.
inline std::vector<uint8_t> StripPixels(const AnimationFrames& a, int i) {
  const GifFrame& f = a.Frame(i);
  std::vector<uint8_t> out;
  for (int y = 0; y < f.Height; ++y) {
    out.insert(out.end(), a.strip.Row(y) + f.Start, a.strip.Row(y) + f.Start + f.Width);
  }
  return out;
}

inline QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

struct ControlFixture : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  app::RecordingMessageBoxes& boxes = static_cast<app::RecordingMessageBoxes&>(app.Boxes());
  QWidget container;
  ucAniGIF gif{app, &container};

  ControlFixture() {
    container.resize(640, 480);
    gif.setGeometry(0, 0, 300, 200);
    container.show();
  }

  // The control's paint onto a picture of its size that starts in the given colour.
  QImage Render(QRgb background = qRgb(10, 20, 30)) {
    QImage image(std::max(1, gif.width()), std::max(1, gif.height()), QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    gif.UserControl_Paint(p);
    return image;
  }
};

}  // namespace tobrin::anigif::test
