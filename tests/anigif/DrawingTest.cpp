#include <gtest/gtest.h>

#include "anigif/StretchScale.h"
#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;

TEST(StretchScaleTest, FiveModesGiveScalesAndDrawnSize) {
  const struct {
    int mode, width, height;
    float scaleX, scaleY;
    int drawnW, drawnH;
  } cases[] = {
      {1, 100, 100, 100.0f / 211, 100.0f / 211, 100, 56},
      {3, 400, 300, 1, 1, 211, 119},
      {3, 400, 100, 100.0f / 119, 100.0f / 119, 177, 100},
      {0, 100, 300, 1, 1, 100, 119},
      {2, 422, 119, 2, 1, 422, 119},
      {4, 5, 5, 1, 1, 211, 119},
      {1, 422, 1000, 2, 2, 422, 238},
  };
  for (const auto& c : cases) {
    const ScaleResult r = CalcScale(c.mode, c.width, c.height, 211, 119, 0, 0);
    EXPECT_FLOAT_EQ(r.scaleX, c.scaleX) << c.mode << " " << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(r.scaleY, c.scaleY) << c.mode;
    EXPECT_EQ(r.width, c.drawnW) << c.mode;
    EXPECT_EQ(r.height, c.drawnH) << c.mode;
  }
  const ScaleResult unknown = CalcScale(7, 50, 60, 211, 119, 0.5f, 0.25f);
  EXPECT_EQ(unknown.scaleX, 0.5f);
  EXPECT_EQ(unknown.width, 50);
  const ScaleResult empty = CalcScale(1, 50, 60, 0, 119, 0, 0);
  EXPECT_EQ(empty.scaleX, 1.0f) << "an empty animation has no ratio to take";
}

struct DrawingTest : test::ControlFixture {
  const std::vector<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                     qRgb(200, 200, 0)};
  const QRgb bg = qRgb(10, 20, 30);
  DrawingTest() { gif.SetStretch(kStretchControlFollows); }

  void Load(const QByteArray& file) {
    ASSERT_TRUE(gif.LoadAnimatedGIF_Array(file));
    loop.Advance(20);  // the deferred build
    gif.SetAction(2);
  }
  void Show(int frame) {
    while (gif.CurrentFrame() != frame) gif.SetAction(3);
  }
};

TEST_F(DrawingTest, TransparentIndexLeavesTheTargetAndOtherIndicesShowTheirColour) {
  std::vector<QRgb> table(256, qRgb(1, 1, 1));
  table[0] = qRgb(255, 0, 0);
  table[7] = qRgb(0, 0, 255);
  Load(GifBuilder("GIF89a", 3, 1, table)
           .Gce(1, 0, 255)
           .Image(0, 0, 3, 1, {0, 255, 7})
           .Trailer()
           .Bytes());
  const QImage img = Render(bg);
  ASSERT_EQ(img.size(), QSize(3, 1)) << "the control follows the picture";
  EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(1, 0), bg);
  EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 255));
}

TEST_F(DrawingTest, DisposalsShapeWhatTheNextFrameIsDrawnOn) {
  // Frame 1 red everywhere; frame 2 paints green in the middle and is disposed of as the case
  // says; frame 3 paints nothing (only its transparent index) so it shows the canvas.
  const struct {
    int disposal;
    QRgb middleAfter;
  } cases[] = {{1, qRgb(0, 255, 0)}, {2, qRgb(10, 20, 30)}, {3, qRgb(255, 0, 0)}};
  for (const auto& c : cases) {
    Load(GifBuilder("GIF89a", 4, 4, palette)
             .Gce(1, 5, 3)
             .Flat(0, 0, 4, 4, 0)
             .Gce(c.disposal, 5, 3)
             .Flat(1, 1, 2, 2, 1)
             .Gce(1, 5, 3)
             .Flat(0, 0, 4, 4, 3)
             .Trailer()
             .Bytes());
    Show(1);
    Render();
    Show(2);
    EXPECT_EQ(Render(bg).pixel(1, 1), qRgb(0, 255, 0));
    Show(3);
    const QImage after = Render(bg);
    EXPECT_EQ(after.pixel(1, 1), c.middleAfter) << "disposal " << c.disposal;
    EXPECT_EQ(after.pixel(0, 0), qRgb(255, 0, 0));
  }
}

TEST_F(DrawingTest, RepaintingFrameOneStartsTheCanvasAfresh) {
  Load(GifBuilder("GIF89a", 4, 4, palette)
           .Gce(1, 5, 3)
           .Flat(0, 0, 2, 2, 0)
           .Gce(1, 5, 3)
           .Flat(2, 2, 2, 2, 1)
           .Trailer()
           .Bytes());
  Show(1);
  const QImage first = Render(bg);
  Show(2);
  const QImage second = Render(bg);
  EXPECT_EQ(second.pixel(0, 0), qRgb(255, 0, 0)) << "frame 2 builds on frame 1";
  EXPECT_EQ(second.pixel(3, 3), qRgb(0, 255, 0));
  Show(1);
  EXPECT_EQ(Render(bg), first);
  EXPECT_EQ(Render(bg), first);
  EXPECT_EQ(first.pixel(3, 3), bg) << "uncovered canvas with a mask stays transparent";
}

TEST_F(DrawingTest, MirroringTwiceFlipsOnlyTheBitsThatChange) {
  Load(GifBuilder("GIF89a", 3, 2, palette).Image(0, 0, 3, 2, {0, 1, 2, 3, 3, 3}).Trailer().Bytes());
  const QImage plain = Render();
  gif.SetMirrored(1);
  EXPECT_EQ(Render(), plain.mirrored(true, false));
  gif.SetMirrored(3);
  EXPECT_EQ(Render(), plain.mirrored(true, true));
  gif.SetMirrored(2);
  EXPECT_EQ(Render(), plain.mirrored(false, true));
  gif.SetMirrored(0);
  EXPECT_EQ(Render(), plain);
}

TEST_F(DrawingTest, FitStretchScalesSmoothlyAndResizesTheControl) {
  gif.SetStretch(kStretchFit);
  gif.setGeometry(0, 0, 100, 100);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(
      GifBuilder("GIF89a", 211, 119, palette).Flat(0, 0, 211, 119, 2).Trailer().Bytes()));
  EXPECT_EQ(gif.size(), QSize(100, 56));
  const QImage img = Render(bg);
  EXPECT_EQ(img.pixel(50, 28), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(99, 55), qRgb(0, 0, 255)) << "the whole drawn size is covered";
  gif.SetStretch(kStretchFill);
  gif.resize(30, 80);
  gif.UserControl_Resize();
  EXPECT_EQ(gif.size(), QSize(30, 80));
  EXPECT_EQ(Render(bg).pixel(29, 79), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace tobrin::anigif
