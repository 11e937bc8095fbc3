/*
 * Tests how frames reach the screen. CalcScale is checked on its own for each stretch mode. A
 * control sized to its picture is then checked pixel by pixel for transparency, disposals, the
 * composition buffer, mirroring, scaling and very large frames. The fixture loads a file, waits
 * out the deferred build and pauses, then steps frames one at a time. The broad equivalence test
 * draws its expected image independently, from the composition buffer or from a single frame built
 * from the strip, and compares it with what the control paints.
 */
#include <gtest/gtest.h>

#include "anigif/FrameDrawing.h"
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
  // An unknown mode returns the scales passed in and the control's own size.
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
  // The control follows the picture, so every render below has the animation's size.
  DrawingTest() { gif.SetStretch(kStretchControlFollows); }

  void Load(const QByteArray& file) {
    ASSERT_TRUE(gif.LoadAnimatedGIF_Array(file));
    // The 20 ms advance finishes the deferred build; Action 2 then pauses playback so frames
    // change only when the test steps them.
    loop.Advance(20);  // the deferred build
    gif.SetAction(2);
  }
  // Action 3 advances one frame per call, wrapping around, until the wanted frame is current.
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

TEST_F(DrawingTest, EveryIndexOfAnOpaqueFrameShowsItsOwnColourInTheCompositionBufferOrAlone) {
  // 256 colours of their own; frame 2 starts at an odd column and is 21 wide, so its rows are
  // read from any byte position and end in a part of fewer than eight pixels.
  std::vector<QRgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
  auto indices = [](int width, int height, int seed) {
    std::vector<uint8_t> v;
    for (int i = 0; i < width * height; ++i) v.push_back(static_cast<uint8_t>(i * 37 + seed));
    return v;
  };
  for (int disposal : {1, 2}) {  // through the composition buffer, and each frame on its own
    Load(GifBuilder("GIF89a", 40, 20, table)
             .Gce(disposal, 5)
             .Image(0, 0, 40, 20, indices(40, 20, 0))
             .Gce(disposal, 5)
             .Image(13, 4, 21, 9, indices(21, 9, 101))
             .Trailer()
             .Bytes());
    // Only disposal 1 needs a composition buffer; with disposal 2 each frame is drawn on its own.
    ASSERT_EQ(gif.Frames().composition.Exists(), disposal == 1);
    Show(2);
    const QImage img = Render(bg);
    ASSERT_EQ(img.size(), QSize(40, 20));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool inFrame2 = x >= 13 && x < 34 && y >= 4 && y < 13;
        // Each index is the pixel's position within its frame times 37 plus the seed, cut to 8
        // bits. For example, frame 2's top-left pixel at (13, 4) has position 0 and index 101.
        // Outside frame 2, disposal 1 still shows frame 1 and disposal 2 shows the background.
        const QRgb expected = inFrame2        ? table[uint8_t(((y - 4) * 21 + x - 13) * 37 + 101)]
                              : disposal == 1 ? table[uint8_t((y * 40 + x) * 37)]
                                              : bg;
        ASSERT_EQ(img.pixel(x, y), expected) << "disposal " << disposal << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(DrawingTest, DisposalsShapeWhatTheNextFrameIsDrawnOn) {
  // Frame 1 red everywhere; frame 2 paints green in the middle and is disposed of as the case
  // says; frame 3 paints nothing (only its transparent index) so it shows the composition buffer.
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
    // Frame 1 is painted first so the composition buffer holds it before frame 2 is drawn on top.
    Render();
    Show(2);
    EXPECT_EQ(Render(bg).pixel(1, 1), qRgb(0, 255, 0));
    Show(3);
    const QImage after = Render(bg);
    EXPECT_EQ(after.pixel(1, 1), c.middleAfter) << "disposal " << c.disposal;
    EXPECT_EQ(after.pixel(0, 0), qRgb(255, 0, 0));
  }
}

TEST_F(DrawingTest, RepaintingFrameOneStartsTheCompositionBufferAfresh) {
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
  // Pixel (3, 3) was painted only by frame 2. Going back to frame 1 clears it, and the buffer's
  // mask leaves it transparent rather than black.
  EXPECT_EQ(first.pixel(3, 3), bg) << "an uncovered buffer with a mask stays transparent";
}

TEST_F(DrawingTest, MirroringTwiceFlipsOnlyTheBitsThatChange) {
  Load(GifBuilder("GIF89a", 3, 2, palette).Image(0, 0, 3, 2, {0, 1, 2, 3, 3, 3}).Trailer().Bytes());
  // Mirror bit 1 flips left to right and bit 2 flips top to bottom. The order 1, 3, 2, 0 changes
  // one bit at each step.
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
  // Fit shrinks 211 x 119 into 100 x 100, and the control takes the drawn size 100 x 56.
  EXPECT_EQ(gif.size(), QSize(100, 56));
  const QImage img = Render(bg);
  EXPECT_EQ(img.pixel(50, 28), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(99, 55), qRgb(0, 0, 255)) << "the whole drawn size is covered";
  gif.SetStretch(kStretchFill);
  gif.resize(30, 80);
  // Under fill the control keeps whatever size it is given, and the picture stretches to cover it
  // to the last pixel.
  gif.UserControl_Resize();
  EXPECT_EQ(gif.size(), QSize(30, 80));
  EXPECT_EQ(Render(bg).pixel(29, 79), qRgb(0, 0, 255));
}

// Frame i as one picture of its whole size, and the picture drawn the way painting drew it when
// it took the whole frame or composition buffer: plainly, or smoothly scaled when the sizes differ.
QImage WholeFrame(const AnimationFrames& a, int i) {
  const GifFrame& f = a.Frame(i);
  QImage image(f.Width, f.Height, QImage::Format_ARGB32_Premultiplied);
  const auto colours = FrameColours(a, f);
  for (int y = 0; y < f.Height; ++y) {
    for (int x = 0; x < f.Width; ++x) {
      image.setPixel(x, y,
                     y < a.strip.Height() ? colours[a.strip.Row(y)[f.Start + x]] : colours[0]);
    }
  }
  return image;
}

void DrawWhole(QPainter& target, const QImage& picture, const QRect& r, bool scaled) {
  // An empty target rectangle draws nothing.
  if (r.width() <= 0 || r.height() <= 0) return;
  // Scales smoothly, ignoring aspect, only when scaling is on and the sizes differ; otherwise it
  // draws the picture's top-left part cut to the rectangle.
  if (scaled && r.size() != picture.size()) {
    target.drawImage(r.topLeft(),
                     picture.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    target.drawImage(r.topLeft(), picture, QRect(QPoint(0, 0), r.size()));
  }
}

TEST_F(DrawingTest,
       DrawsWhatTheWholeFrameOrCompositionBufferWouldForEveryStretchMirrorAndTransparency) {
  std::vector<uint8_t> pattern;
  // Indices 0 to 3 only, matching the four-colour palette; the i / 30 term shifts the pattern on
  // each row of 30.
  for (int i = 0; i < 30 * 20; ++i) pattern.push_back(static_cast<uint8_t>((i * 7 + i / 30) % 4));
  const struct {
    const char* name;
    QByteArray file;
  } files[] = {
      {"one transparent frame", GifBuilder("GIF89a", 23, 17, palette)
                                    .Gce(1, 5, 3)
                                    .Image(0, 0, 23, 17, pattern)
                                    .Trailer()
                                    .Bytes()},
      {"frames on their own (every disposal 2)", GifBuilder("GIF89a", 30, 20, palette)
                                                     .Gce(2, 5)
                                                     .Image(0, 0, 30, 20, pattern)
                                                     .Gce(2, 5, 2)
                                                     .Image(7, 5, 12, 9, pattern)
                                                     .Trailer()
                                                     .Bytes()},
      {"canvas without a mask", GifBuilder("GIF89a", 30, 20, palette)
                                    .Image(0, 0, 30, 20, pattern)
                                    .Gce(1, 5, 2)
                                    .Image(5, 4, 12, 9, pattern)
                                    .Gce(1, 5)
                                    .Image(20, 10, 10, 10, pattern)
                                    .Trailer()
                                    .Bytes()},
      {"canvas with a mask", GifBuilder("GIF89a", 30, 20, palette)
                                 .Gce(1, 5, 0)
                                 .Image(3, 2, 20, 15, pattern)
                                 .Gce(1, 5, 1)
                                 .Image(10, 5, 20, 15, pattern)
                                 .Trailer()
                                 .Bytes()},
  };
  const struct {
    int stretch, width, height;
  } controls[] = {{kStretchActualSize, 15, 10},
                  {kStretchFit, 50, 40},
                  {kStretchFit, 12, 9},
                  {kStretchFill, 37, 11},
                  {kStretchFitNoEnlarge, 100, 100},
                  {kStretchControlFollows, 5, 5},
                  // Shrinking to a fifth and less, along one axis or both.
                  {kStretchFit, 6, 6},
                  {kStretchFill, 60, 4},
                  {kStretchFill, 4, 40},
                  {kStretchFill, 3, 2}};
  for (const auto& file : files) {
    for (const auto& c : controls) {
      for (int mirrored = 0; mirrored < 4; ++mirrored) {
        gif.SetStretch(c.stretch);
        gif.SetMirrored(mirrored);
        gif.resize(c.width, c.height);
        // Loading can change the control's size under some stretch modes, so the size is set again
        // afterwards.
        Load(file.file);
        gif.resize(c.width, c.height);
        for (int i = 1; i <= gif.Frames().Count(); ++i) {
          Show(i);
          const QImage drawn = Render(bg);
          const AnimationFrames& a = gif.Frames();
          const GifInfo& info = a.info;
          // Any scale other than 1 means the picture is drawn smoothly resized.
          const bool scaled = info.ScaleX != 1.0f || info.ScaleY != 1.0f;
          QImage expected(drawn.size(), QImage::Format_RGB32);
          expected.fill(bg);
          QPainter p(&expected);
          // With a composition buffer the whole canvas is drawn at the origin. Without one, only
          // the frame is drawn, at its scaled offset.
          if (a.composition.Exists()) {
            DrawWhole(p, a.composition.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      QRect(0, 0, RoundProduct(info.ScaleX, info.ActualWidth),
                            RoundProduct(info.ScaleY, info.ActualHeight)),
                      scaled);
          } else {
            const GifFrame& f = a.Frame(i);
            DrawWhole(
                p, WholeFrame(a, i),
                QRect(RoundProduct(info.ScaleX, f.Left), RoundProduct(info.ScaleY, f.Top),
                      RoundProduct(info.ScaleX, f.Width), RoundProduct(info.ScaleY, f.Height)),
                scaled);
          }
          p.end();
          EXPECT_EQ(drawn, expected)
              << file.name << ", stretch " << c.stretch << " in " << c.width << " x " << c.height
              << ", mirrored " << mirrored << ", frame " << i;
        }
      }
    }
  }
}

TEST_F(DrawingTest, AFrameFarLargerThanTheTargetShowsEachOfItsPartsInPlace) {
  // Eight blocks of 200 x 500 (two columns, four rows), each in a colour of its own, drawn at a
  // fiftieth of the size: a block becomes 4 x 10 target pixels.
  std::vector<QRgb> colours;
  for (int i = 0; i < 8; ++i) colours.push_back(qRgb(30 * i, 255 - 30 * i, i % 2 ? 200 : 40));
  std::vector<uint8_t> blocks;
  for (int y = 0; y < 2000; ++y)
    for (int x = 0; x < 400; ++x) blocks.push_back(static_cast<uint8_t>((y / 500) * 2 + x / 200));
  for (int frames : {1, 2}) {  // alone, and through a composition buffer
    for (int mirrored : {0, 1, 2}) {
      gif.SetStretch(kStretchFill);
      gif.SetMirrored(mirrored);
      GifBuilder b("GIF89a", 400, 2000, colours);
      for (int k = 0; k < frames; ++k) b.Gce(1, 5).Image(0, 0, 400, 2000, blocks);
      Load(b.Trailer().Bytes());
      // 400 / 8 and 2000 / 40 both give a fiftieth, so each 200 x 500 block becomes 4 x 10 pixels.
      gif.resize(8, 40);
      gif.UserControl_Resize();
      // Two frames with disposal 1 need a composition buffer; a single frame is drawn directly.
      ASSERT_EQ(gif.Frames().composition.Exists(), frames == 2);
      const QImage img = Render(bg);
      for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
          const int shownRow = mirrored & 2 ? 3 - row : row;
          const int shownColumn = mirrored & 1 ? 1 - column : column;
          // Samples the centre of each 4 x 10 block, at column × 4 + 2 and row × 10 + 5, after
          // mirroring has moved the block.
          EXPECT_EQ(img.pixel(shownColumn * 4 + 2, shownRow * 10 + 5), colours[row * 2 + column])
              << frames << " frames, mirrored " << mirrored << ", block " << row << ", " << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tobrin::anigif
