// The table window's frame at the screen sizes that matter, its two buttons' pictures, the drag
// strip and the close button, and a picture of the skinned window at 1280 x 1024.
#include "core/Leave.h"
#include "platform/forms/Input.h"
#include "tests/window/WindowKit.h"
#include "window/Skin.h"
#include "window/Talk.h"
#include "window/huifu.h"

namespace tobrin::test {
namespace {

struct ScreenCase {
  QSize screen;
  bool skinned;      // the top frame with its buttons shows
  double closeLeft;  // ImgClose(0) in twips, where the frame was painted
  QRect pic1;        // the table picture in pixels of the window
  QSize window;      // pixels
};

class SkinScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SkinScreenTest, TheFrameAndTheTableFitTheScreen) {
  const ScreenCase& k = GetParam();
  WindowClient wc(k.screen, false);
  table::MainForm& f = wc.f();
  EXPECT_EQ(QSize(f.Width() / 15, f.Height() / 15), k.window);
  EXPECT_EQ(QRect(f.Pic1.Left() / 15, f.Pic1.Top() / 15, f.Pic1.Width() / 15, f.Pic1.Height() / 15),
            k.pic1);
  if (k.closeLeft > 0) {
    EXPECT_EQ(f.ImgClose[0].Left(), k.closeLeft);
    EXPECT_EQ(f.ImgMin[0].Left(), k.closeLeft - 270);
    EXPECT_EQ(f.ImgClose[0].Top(), 25);
    EXPECT_EQ(f.LbMove.Width(), k.closeLeft - 270 - 290);
    EXPECT_EQ(f.LbMove.Height(), 290);
    EXPECT_EQ(f.lcaption.ForeColor(), 0xFFFFFFu);
  } else {
    EXPECT_TRUE(f.ImgClose[0].GetPicture().IsNull());
    EXPECT_TRUE(f.ImgMin[0].GetPicture().IsNull());
  }
  // Above the table the top frame shows (its band varies only downwards), else the table.
  const QImage shot = wc.WindowPicture();
  const QColor atTop = shot.pixelColor(600, 5);
  if (k.skinned) {
    const QColor band = f.Skin.GetPicture().Image().pixelColor(12, 5);
    EXPECT_NEAR(atTop.red(), band.red(), 8);
    EXPECT_NEAR(atTop.green(), band.green(), 8);
    EXPECT_NEAR(atTop.blue(), band.blue(), 8);
  } else {
    const QImage surface = f.Pic1.Widget()->grab().toImage();
    EXPECT_EQ(atTop, surface.pixelColor(600 - k.pic1.x(), 5 - k.pic1.y()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SkinScreenTest,
    ::testing::Values(
        // Frame on both axes: the table picture starts at pixel (8, 20).
        ScreenCase{{1280, 1024}, true, 15290, {8, 20, 1024, 768}, {1040, 796}},
        // Exactly the table: no frame, the table fills the window.
        ScreenCase{{1024, 768}, false, 0, {0, 0, 1024, 768}, {1024, 768}},
        // Only wider: the frame is painted for the width, the table covers its top.
        ScreenCase{{1280, 768}, false, 15290, {8, 0, 1024, 768}, {1040, 768}},
        // Only taller: the frame is painted for the designed width of 1024 pixels.
        ScreenCase{{1024, 1024}, true, 15050, {0, 20, 1024, 768}, {1024, 796}}),
    [](const auto& info) {
      return std::to_string(info.param.screen.width()) + "x" +
             std::to_string(info.param.screen.height());
    });

class SkinTest : public ::testing::Test {
 protected:
  bool CloseShows(int picture) { return Same(f.ImgClose[0], f.ImgClose[picture]); }
  bool MinShows(int picture) { return Same(f.ImgMin[0], f.ImgMin[picture]); }
  static bool Same(const forms::Image& a, const forms::Image& b) {
    return a.GetPicture().Image() == b.GetPicture().Image();
  }

  WindowClient wc;
  table::MainForm& f = wc.f();
  core::Client& c = wc.c();
};

TEST_F(SkinTest, TheButtonsShowHoverAndPressedPicturesUntilTheFrameRestoresThem) {
  using window::kChromeHover;
  using window::kChromeNormal;
  using window::kChromePressed;
  ASSERT_TRUE(CloseShows(kChromeNormal));
  wc.Hover(f.ImgClose[0]);
  EXPECT_TRUE(CloseShows(kChromeHover));
  // From one button to the other without crossing the frame: nothing repaints.
  wc.Hover(f.ImgMin[0]);
  EXPECT_TRUE(MinShows(kChromeNormal));
  wc.Hover(f.LbMove);
  EXPECT_TRUE(CloseShows(kChromeNormal));
  EXPECT_EQ(f.LbMove.MousePointer(), forms::kPointerArrow);

  // Pressed, released elsewhere: the hover picture stays until the frame is crossed.
  wc.Hover(f.ImgMin[0]);
  QWidget* min = f.ImgMin[0].Widget();
  QTest::mousePress(min, Qt::LeftButton, {}, min->rect().center());
  EXPECT_TRUE(MinShows(kChromePressed));
  QTest::mouseRelease(min, Qt::LeftButton, {}, QPoint(-300, 40));
  wc.h.Settle();
  EXPECT_TRUE(MinShows(kChromeHover));
  EXPECT_EQ(f.WindowState(), forms::kStateNormal) << "a release outside is no click";
  QTest::mouseMove(f.Window(), QPoint(3, 400));  // the left frame
  wc.h.Settle();
  EXPECT_TRUE(MinShows(kChromeNormal));
}

TEST_F(SkinTest, OnlyTheLeftButtonOnTheStripStartsADrag) {
  window::TalkWindow(c).Show();
  window::QuickPhraseWindow(c).Show();
  window::LbMove_MouseDown(c, forms::kRightButton);
  EXPECT_TRUE(window::TalkWindow(c).Visible());
  EXPECT_TRUE(window::QuickPhraseWindow(c).Visible());

  QWidget* strip = f.LbMove.Widget();
  QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(400, 10));
  EXPECT_FALSE(window::TalkWindow(c).Visible());
  EXPECT_FALSE(window::QuickPhraseWindow(c).Visible());
  EXPECT_EQ(f.LbMove.MousePointer(), forms::kPointerSizeAll);
  QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(400, 10));
  wc.h.Settle();
}

TEST_F(SkinTest, TheCloseButtonOpensAndClosesTheLeaveDialog) {
  wc.Click(f.ImgClose[0]);
  EXPECT_TRUE(c.frmExit().Visible());
  wc.Click(f.ImgClose[0]);
  EXPECT_FALSE(c.frmExit().Visible());
}

TEST_F(SkinTest, TheSkinnedWindowAt1280x1024) {
  ExpectWindowLooksLike(wc.WindowPicture(), QStringLiteral("skin_1280x1024"));
}

}  // namespace
}  // namespace tobrin::test
