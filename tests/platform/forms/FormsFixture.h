#pragma once
// A small application for the forms tests: the virtual loop, recording message boxes, the forms
// registry and a form with a table surface in pixels, like the table window's.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

namespace tobrin::forms::test {

// A one-colour picture of the given size.
inline Picture Solid(int w, int h, QColor color) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(color);
  return Picture::FromImage(img);
}

// A form in twips holding a 200 x 150 pixel surface with a few controls.
class TestForm : public Form {
 public:
  explicit TestForm(Forms& forms, QString name = QStringLiteral("TestForm"))
      : Form(forms, std::move(name)),
        Direct(*this, QStringLiteral("Direct")),
        Surface(*this, QStringLiteral("Surface")),
        Card(Surface, QStringLiteral("Card")),
        Caption(Surface, QStringLiteral("Caption")),
        Lines(Surface, QStringLiteral("Lines")),
        Box(Surface, QStringLiteral("Box")),
        Tick(*this, QStringLiteral("Tick"), 100) {}

  Image Direct;  // on the form itself, in twips
  PictureBox Surface;
  ControlArray<Image> Card;
  ControlArray<Label> Caption;
  ListBox Lines;
  TextBox Box;
  Timer Tick;
  int designs = 0;

 protected:
  void Design() override {
    ++designs;
    SetBorderStyle(kBorderNone);
    SetCaption(QStringLiteral("Test window"));
    Move(0, 0, 300 * 15, 200 * 15);
    Direct.Move(150, 150, 300, 300);
    Surface.SetBorderStyle(0);
    Surface.SetScaleMode(kScalePixels);
    Surface.SetBackColor(Rgb(0, 128, 0));
    Surface.Move(0, 0, 200 * 15, 150 * 15);
    Card[0].SetStretch(true);
    Card[0].Move(10, 20, 40, 50);
    Card[0].SetPicture(Solid(8, 8, Qt::red));
    Caption[0].SetBackStyle(kBackTransparent);
    Caption[0].SetCaption(QStringLiteral("九"));
    Caption[0].SetForeColor(Rgb(255, 255, 0));
    Caption[0].Move(100, 10, 60, 20);
    Lines.Move(100, 60, 90, 40);
    Box.Move(10, 110, 120, 24);
    Box.SetMaxLength(5);
  }
};

struct FormsFixture : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  Forms forms{app};
  TestForm form{forms};

  void ShowForm() {
    form.Show();
    loop.Settle();
  }
  QImage Grab(QWidget* w) {
    loop.Settle();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

}  // namespace tobrin::forms::test
