#pragma once
// What the table window tests share: the table tests' logged-in client with the four seats, the
// mouse moved and clicked over a control as a player does it (real Qt events on the offscreen
// platform), keys pressed on a control, and the picture a control shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "core/Client.h"
#include "core/Pictures.h"
#include "platform/text/VbConvert.h"
#include "resources/Resources.h"
#include "tests/support/ServerMessages.h"
#include "tests/support/TestPaths.h"
#include "tests/table/TableKit.h"
#include "window/WindowEvents.h"

namespace tobrin::test {

// A mouse move (no button held) over the middle of the control, or at `at` (pixels of the
// control), delivered to the control's widget as the window system delivers it.
inline void MoveMouseOver(ClientHarness& h, forms::Control& control, QPoint at = QPoint(-1, -1)) {
  QWidget* w = control.Widget();
  const QPoint pos = at.x() < 0 ? w->rect().center() : at;
  QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  h.Settle();
}

// The seats of TableClient::SeatFour: 小明 (own, bit 2), 左邻 on the left (bit 4, position 1),
// 对家 at the top (bit 8, position 2), 右舍 on the right (bit 1, position 3).
class WindowClient : public TableClient {
 public:
  explicit WindowClient(QSize screen = QSize(1280, 1024), bool seated = true)
      : TableClient(screen) {
    window::WireWindowEvents(c());
    if (seated) SeatFour();
  }

  void Hover(forms::Control& control, QPoint at = QPoint(-1, -1)) { MoveMouseOver(h, control, at); }
  void Click(forms::Control& control, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(control.Widget(), button, Qt::NoModifier, control.Widget()->rect().center());
    h.Settle();
  }
  // A key pressed and released on the control's widget (key preview applies).
  void Key(forms::Control& control, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(control.Widget(), key, mods);
    h.Settle();
  }

  // Whether the control shows the GIF resource of a picture-id table entry.
  static bool Shows(const forms::PictureHolder& control, const QString& idText) {
    return Shows(control, text::ToInt16(idText));
  }
  static bool Shows(const forms::PictureHolder& control, int id) {
    return !control.GetPicture().IsNull() &&
           control.GetPicture().Bytes() == resources::GifResource(id);
  }
  bool ShowsButton(int button, int picture) {
    return Shows(f().AnNiu[button], c().images.g_strBtnGif[picture]);
  }

  // The whole table window as the screen shows it.
  QImage WindowPicture() {
    h.Settle();
    return f().Window()->grab().toImage();
  }

  // The messages of a command the server received since the last ClearReceived.
  std::vector<core::GameMessage> Received(uint8_t command) {
    h.Ticks(2);
    return Sent(command);
  }
};

// Compares a rendering with tests/window/reference/<name>.png (TOBRIN_UPDATE_REFERENCE=1 writes
// it instead; the rendering is always left in the scratch folder to be looked at): at most 0.2 %
// of the pixels may differ by more than a little (font hinting).
inline void ExpectWindowLooksLike(const QImage& actual, const QString& name) {
  const QString path = SourceDir() + QStringLiteral("/tests/window/reference/") + name + ".png";
  const QImage got = actual.convertToFormat(QImage::Format_RGB32);
  got.save(ScratchDir(QStringLiteral("window-picture-") + name) + "/" + name + ".png");
  if (qEnvironmentVariableIntValue("TOBRIN_UPDATE_REFERENCE") == 1) {
    ASSERT_TRUE(got.save(path)) << path.toStdString();
    return;
  }
  const QImage want = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "no reference " << path.toStdString();
  ASSERT_EQ(want.size(), got.size());
  int differing = 0;
  for (int y = 0; y < got.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(want.constScanLine(y));
    for (int x = 0; x < got.width(); ++x) {
      const int d =
          std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (d > 40) ++differing;
    }
  }
  EXPECT_LE(differing, got.width() * got.height() / 500) << name.toStdString();
}

}  // namespace tobrin::test
