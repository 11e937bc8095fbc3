#pragma once
// A control on a shown container, on the virtual clock, with its message boxes recorded.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "anigif/ucAniGIF.h"
#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"

namespace tobrin::anigif::test {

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
