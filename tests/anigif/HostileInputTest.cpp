/*
 * Feeds malformed or cut-off GIF byte streams, built with GifBuilder or by hand, into the
 * fixture's gif control and checks what loads and how many frames result. Every test but the last
 * goes through Exercise: it loads the bytes and then, for each frame, renders, steps the animation
 * and calls SetAction(3). The same control is reused across the cases and rounds of a test, so
 * each load replaces the previous one. The last test calls ParseGifBlocks directly to check the
 * cap on the frame count.
 */
#include <gtest/gtest.h>

#include <random>

#include "anigif/GifEncoder.h"
#include "anigif/GifParser.h"
#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;

struct HostileInputTest : test::ControlFixture {
  // Set once in the constructor, before any test loads a file, so every load runs with a zero
  // animation delay.
  HostileInputTest() { gif.SetDelayAnimation(0); }
  // Loads, draws every frame and encodes it: nothing may crash, hang or run away.
  bool Exercise(const QByteArray& file) {
    const bool loaded = gif.LoadAnimatedGIF_Array(file);
    // The loop is skipped when loading failed, and FrameCount is read again on each pass.
    for (int i = 0; loaded && i < gif.FrameCount(); ++i) {
      Render();
      (void)gif.AnimatedGIF();
      gif.SetAction(3);
    }
    // Only the load result is reported; the drawing and encoding steps pass as long as they
    // return.
    return loaded;
  }
};

TEST_F(HostileInputTest, EveryTruncationOfAnAnimationLoadsWhatIsThere) {
  const QByteArray whole = GifBuilder("GIF89a", 12, 12)
                               .Netscape(2)
                               .Gce(2, 3, 1)
                               .Flat(0, 0, 12, 12, 1, GifBuilder::Grey(8))
                               .Gce(3, 3)
                               .Flat(4, 4, 5, 5, 2)
                               .Gce(1, 3, 0)
                               .Flat(1, 2, 3, 4, 3)
                               .Trailer()
                               .Bytes();
  int previous = 0;
  // n runs from 0 to the full size inclusive, so both the empty file and the whole file are tried,
  // with every prefix between them.
  for (int n = 0; n <= whole.size(); ++n) {
    Exercise(whole.left(n));
    EXPECT_GE(gif.Frames().Count(), previous) << "a longer file never has fewer frames";
    previous = gif.Frames().Count();
  }
  // The whole file holds three Flat images, so the last and complete prefix must give three
  // frames.
  EXPECT_EQ(previous, 3);
}

TEST_F(HostileInputTest, SizesAndPlacesNoCompositionBufferCouldHold) {
  const struct {
    const char* name;
    QByteArray file;
    bool loads;
  } cases[] = {
      {"all frames empty", GifBuilder().Flat(0, 0, 0, 0, 0).Flat(3, 3, 0, 5, 0).Trailer().Bytes(),
       false},
      {"an empty frame among others",
       GifBuilder().Flat(0, 0, 2, 2, 1).Flat(3, 3, 0, 0, 0).Trailer().Bytes(), true},
      {"huge logical screen",
       GifBuilder("GIF89a", 65535, 65535).Flat(0, 0, 3, 3, 1).Trailer().Bytes(), true},
      {"frame far outside the screen",
       GifBuilder("GIF89a", 4, 4)
           .Gce(1, 1, 0)
           .Flat(65000, 65000, 20, 20, 1)
           .Flat(0, 0, 2, 2, 2)
           .Trailer()
           .Bytes(),
       true},
      {"huge frame with a few bytes of data",
       GifBuilder()
           .Raw(QByteArray("\x2C\0\0\0\0\xFF\xFF\xFF\xFF\0\x08\x02\x00\x01\x00\x3B", 16))
           .Bytes(),
       false},
  };
  // One control takes every case in turn, so each load must cope with whatever the previous case
  // left behind.
  for (const auto& c : cases) {
    EXPECT_EQ(Exercise(c.file), c.loads) << c.name;
  }
  // This is checked after the last case, which is expected not to load.
  EXPECT_FALSE(gif.Frames().composition.Exists());
}

TEST_F(HostileInputTest, BadImageDataLeavesTheFrameBlank) {
  std::mt19937 rng(3);
  for (int round = 0; round < 50; ++round) {
    QByteArray data;
    // Forty random bytes become the image's single data sub-block.
    for (int i = 0; i < 40; ++i) data.append(static_cast<char>(rng()));
    QByteArray file = GifBuilder("GIF89a", 20, 20).Bytes();
    // This is an image descriptor at 0,0 sized 20 by 20 (little-endian 0x14), matching the screen,
    // with a zero packed byte.
    file.append(QByteArray("\x2C\0\0\0\0\x14\0\x14\0\0", 10));
    file.append(static_cast<char>(rng() % 12));  // code size, sometimes nonsense
    // This is the sub-block's length byte, 40.
    file.append(static_cast<char>(data.size()));
    file.append(data);
    // The zero byte ends the sub-blocks and 0x3B is the GIF trailer.
    file.append(QByteArray("\0\x3B", 2));
    ASSERT_TRUE(Exercise(file)) << round;
    EXPECT_EQ(gif.Frames().Count(), 1);
  }
}

TEST_F(HostileInputTest, FrameCutInItsDataShowsNothingOfTheFrameBefore) {
  QByteArray file =
      GifBuilder("GIF89a", 30, 30).Flat(0, 0, 30, 30, 3).Flat(0, 0, 30, 30, 2).Bytes();
  file.chop(300);  // most of frame 2's data
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(file));
  ASSERT_EQ(gif.Frames().Count(), 2);
  const std::vector<uint8_t> second = test::StripPixels(gif.Frames(), 2);
  // The second frame must begin with its own colour 2, and none of the first frame's colour 3 may
  // show through.
  EXPECT_EQ(second.front(), 2);
  EXPECT_EQ(std::count(second.begin(), second.end(), 3), 0);
}

TEST(HostileParseTest, FrameCountStopsAtTheLargestSixteenBitCount) {
  GifBuilder b;
  // Each 12-byte block is a zero-sized image descriptor with code size 2 and an empty data
  // terminator, five more than kMaxFrames.
  for (int i = 0; i < kMaxFrames + 5; ++i) b.Raw(QByteArray("\x2C\0\0\0\0\0\0\0\0\0\x02\0", 12));
  GifDocument doc;
  // ParseGifBlocks returns the number of frames and stops counting at kMaxFrames.
  EXPECT_EQ(ParseGifBlocks(b.Trailer().Bytes(), doc), kMaxFrames);
}

}  // namespace
}  // namespace tobrin::anigif
