/*
 * Checks the banner GIF resource at every layer: the block parser reads its header and eight frame
 * control blocks, the control loads it by resource id and plays one pass on the virtual clock, and
 * the external anigif-dump tool writes its composed frames as images with their delays. A second
 * tool run builds a tiny file whose frame offsets imply a huge animation and expects the tool to
 * refuse it before writing anything. The tool tests find the binary through the TOBRIN_BINARY_DIR
 * environment variable.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "anigif/GifParser.h"
#include "anigif/LoadAnimatedGif.h"
#include "resources/Resources.h"
#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

constexpr int kBanner = 520;
// Per-frame delays in milliseconds, in file order. Both the parser test and the dump test compare
// against this list, so it must keep eight entries.
const std::vector<int> kDelays = {100, 500, 50, 50, 50, 50, 50, 2000};

TEST(BannerResourceTest, ParsesAsEightTransparentFrames) {
  GifDocument doc;
  ASSERT_EQ(ParseGifBlocks(resources::GifResource(kBanner), doc), 8);
  EXPECT_EQ(doc.actualWidth, 211);
  EXPECT_EQ(doc.actualHeight, 119);
  EXPECT_EQ(doc.loops, 0);
  for (int i = 0; i < 8; ++i) {
    // Only the first frame uses disposal 2; every later one uses disposal 1, which the dump test's
    // carry-over check relies on.
    EXPECT_EQ(doc.frames[i].Disposal, i == 0 ? 2 : 1) << i;
    EXPECT_EQ(doc.frames[i].Transparent, 1) << i;
    EXPECT_EQ(doc.frames[i].TransIndex, 255) << i;
    EXPECT_EQ(doc.frames[i].Delay, kDelays[i]) << i;
  }
}

using BannerControlTest = test::ControlFixture;

// The eight delays add up to 2850 ms. Counted from the end of the 20 ms build, 2849 ms still shows
// frame 8, and one more millisecond ends the pass. That wraps to frame 0 and fires LoopsEnded
// once, all before 3000 ms.
TEST_F(BannerControlTest, PlaysOnePassInsideTheThreeSecondWait) {
  EXPECT_FALSE(LoadAnimatedGif(99999, gif, 1)) << "not a 16-bit id";
  EXPECT_FALSE(LoadAnimatedGif(521, gif, 1)) << "no such resource";
  // A failed load leaves the loop count the control started with.
  EXPECT_EQ(gif.Loops(), 0);
  ASSERT_TRUE(LoadAnimatedGif(kBanner, gif, 1));
  EXPECT_EQ(gif.Loops(), 1);
  EXPECT_TRUE(gif.HoldsGifData()) << "frames 2 to 8 are built from the timer";
  loop.Advance(20);
  EXPECT_FALSE(gif.HoldsGifData());
  // The strip lays the frames side by side, so its width is the sum of the eight frame widths and
  // its height is the animation's.
  EXPECT_EQ(gif.Frames().strip.Width(), 211 + 211 + 1 + 98 + 151 + 153 + 114 + 140);
  EXPECT_EQ(gif.Frames().strip.Height(), 119);
  EXPECT_TRUE(gif.Frames().composition.HasMask());
  int ended = 0;
  gif.LoopsEnded = [&] { ++ended; };
  loop.Advance(2849);
  EXPECT_EQ(gif.CurrentFrame(), 8);
  loop.Advance(1);
  EXPECT_EQ(gif.CurrentFrame(), 0);
  EXPECT_EQ(ended, 1);
}

TEST(AniGifDumpTest, WritesTheEightComposedFramesWithTheirDelays) {
  QTemporaryDir dir;
  const QString file = test::WriteFile(dir.filePath("banner.gif"), resources::GifResource(kBanner));
  QProcess tool;
  tool.start(QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + "/bin/anigif-dump",
             {file, dir.filePath("out")});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(tool.readAllStandardOutput().trimmed(), "8 frames, 211 x 119, loops 0");
  QFile list(dir.filePath("out/frames.txt"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 8);
  QImage previous;
  for (int i = 0; i < 8; ++i) {
    const QStringList parts = lines[i].split(' ');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].toInt(), kDelays[i]) << i;
    const QImage frame(dir.filePath("out/" + parts[0]));
    ASSERT_EQ(frame.size(), QSize(211, 119)) << parts[0].toStdString();
    EXPECT_TRUE(frame.hasAlphaChannel());
    if (i >= 2) {
      // Disposal 1 from frame 2 on: each frame keeps what the one before showed, except where
      // it paints.
      int kept = 0;
      // Counts pixels that were opaque in the previous frame and are unchanged now; a frame that
      // cleared the canvas would leave none.
      for (int y = 0; y < 119; ++y)
        for (int x = 0; x < 211; ++x)
          if (qAlpha(previous.pixel(x, y)) == 255 && frame.pixel(x, y) == previous.pixel(x, y))
            ++kept;
      EXPECT_GT(kept, 0) << "frame " << i + 1 << " builds on frame " << i;
    }
    previous = frame;
  }
  QProcess bad;
  // A missing input file must end the tool with exit code 2.
  bad.start(QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + "/bin/anigif-dump",
            {dir.filePath("missing.gif"), dir.filePath("out2")});
  ASSERT_TRUE(bad.waitForFinished(60000));
  EXPECT_EQ(bad.exitCode(), 2);
}

TEST(AniGifDumpTest, RefusesACompositionBufferBeyondTheControlsLimits) {
  // About a kilobyte: eight small frames whose places make a 50000 x 52000 animation.
  test::GifBuilder b("GIF89a", 16, 16);
  // The first frame, at 49990 + 10 by 51990 + 10, sets the animation's extent to 50000 x 52000.
  // Later frames step up and left, so they stay inside it.
  for (int i = 0; i < 8; ++i) b.Gce(1, 2).Flat(49990 - 7 * i, 51990 - 5 * i, 10, 10, 1);
  const QByteArray bytes = b.Trailer().Bytes();
  ASSERT_LT(bytes.size(), 1200);
  QTemporaryDir dir;
  const QString file = test::WriteFile(dir.filePath("wide.gif"), bytes);
  QProcess tool;
  tool.start(QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + "/bin/anigif-dump",
             {file, dir.filePath("out")});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 2);
  const std::string message = tool.readAllStandardError().toStdString();
  EXPECT_NE(message.find("50000 x 52000"), std::string::npos) << message;
  // The refusal happens before any frame image is written.
  EXPECT_FALSE(QFile::exists(dir.filePath("out/frame-001.png")));
}

}  // namespace
}  // namespace tobrin::anigif
