/*
 * Checks how the player turns a GIF into a strip that holds every frame's colour indices side by
 * side, along with an optional composition buffer, with or without a mask. Files are made with
 * GifBuilder and loaded through the fixture's gif object, whose event loop the tests advance by
 * hand in milliseconds. A single frame is built at load, while frames after the first come from a
 * 20 ms timer pass. Strips are compared with expected indices and with what giflib decodes, and
 * mirroring and delayed starts are checked in both build modes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "resources/Resources.h"
#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"
#include "tests/anigif/GiflibDecode.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;
using test::StripPixels;
using FrameBuildTest = test::ControlFixture;

// Indices 0 to 3 in a diagonal pattern, so they fit the builder's default four-entry table and
// neighbouring rows differ; salt shifts the pattern so frames can be told apart, e.g. x = 1, y =
// 1, salt 1 gives (3 + 7 + 1) & 3 = 3.
std::vector<uint8_t> Ramp(int w, int h, int salt) {
  std::vector<uint8_t> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back(static_cast<uint8_t>((x * 3 + y * 7 + salt) & 3));
  return p;
}

// Reverses each row of the w x h copy, giving the left-right flip a mirrored strip is expected to
// hold.
std::vector<uint8_t> Mirror(std::vector<uint8_t> p, int w, int h) {
  for (int y = 0; y < h; ++y) std::reverse(p.begin() + y * w, p.begin() + (y + 1) * w);
  return p;
}

TEST_F(FrameBuildTest, OneFrameFileIsBuiltAtOnceWithoutCompositionBufferOrTimer) {
  // The canvas is 40 x 40 but the image is 7 x 5 at (3, 4): the strip is expected to take the
  // image's size, not the screen's.
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(GifBuilder("GIF89a", 40, 40)
                                            .Gce(2, 10, 0)
                                            .Image(3, 4, 7, 5, Ramp(7, 5, 1))
                                            .Trailer()
                                            .Bytes()));
  const AnimationFrames& a = gif.Frames();
  EXPECT_EQ(a.strip.Width(), 7);
  EXPECT_EQ(a.strip.Height(), 5);
  EXPECT_FALSE(a.composition.Exists());
  EXPECT_FALSE(gif.TimerArmed());
  // Action 0 and no armed timer: one frame leaves nothing to animate, and HoldsGifData false means
  // the loaded bytes are not kept after the build.
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.HoldsGifData());
  EXPECT_EQ(gif.FrameCount(), 1);
  EXPECT_EQ(StripPixels(a, 1), Ramp(7, 5, 1)) << "the strip holds the file's colour indices";
}

TEST_F(FrameBuildTest, CompositionBuffersAndMaskFollowDisposalAndTransparency) {
  // Each row sets both frames' disposal and transparent index (-1 for none) and frame 1's width,
  // with the expected buffer and mask; only the all-disposal-2 row needs no buffer, and a later
  // transparent frame needs a mask only when frame 1 leaves part of the 8 x 8 canvas uncovered.
  const struct {
    const char* name;
    int disposal1, disposal2;
    int trans1, trans2;
    int width1;  // frame 2 is always the full 8 x 8
    bool composition, mask;
  } cases[] = {
      {"all disposal 2", 2, 2, 0, 0, 8, false, false},
      {"disposal 1, opaque, small first frame", 1, 1, -1, -1, 4, true, false},
      {"transparent first frame", 1, 1, 0, -1, 8, true, true},
      {"disposal 3 later", 1, 3, -1, -1, 8, true, true},
      {"disposal 2 first", 2, 1, -1, -1, 8, true, true},
      {"transparent later, full first frame", 1, 1, -1, 0, 8, true, false},
      {"transparent later, small first frame", 1, 1, -1, 0, 4, true, true},
  };
  for (const auto& c : cases) {
    // The fixture's gif is reused, so each load must replace the previous case's frames for these
    // expectations to hold.
    ASSERT_TRUE(gif.LoadAnimatedGIF_Array(GifBuilder("GIF89a", 8, 8)
                                              .Gce(c.disposal1, 5, c.trans1)
                                              .Flat(0, 0, c.width1, 8, 1)
                                              .Gce(c.disposal2, 5, c.trans2)
                                              .Flat(0, 0, 8, 8, 2)
                                              .Trailer()
                                              .Bytes()))
        << c.name;
    EXPECT_EQ(gif.Frames().composition.Exists(), c.composition) << c.name;
    EXPECT_EQ(gif.Frames().composition.HasMask(), c.mask) << c.name;
  }
}

TEST_F(FrameBuildTest, LaterFramesAreDecodedFromTheTwentyMillisecondTimer) {
  // Three frames of 6 x 6, 4 x 4 and 3 x 2 with delays of 30, 40 and 50 hundredths of a second.
  const QByteArray file = GifBuilder("GIF89a", 6, 6)
                              .Gce(1, 30)
                              .Image(0, 0, 6, 6, Ramp(6, 6, 0))
                              .Gce(1, 40)
                              .Image(1, 1, 4, 4, Ramp(4, 4, 1))
                              .Gce(1, 50)
                              .Image(2, 2, 3, 2, Ramp(3, 2, 2))
                              .Trailer()
                              .Bytes();
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(file));
  // The strip is sized for all frames at load time, 6 + 4 + 3 = 13 columns, although only frame 1
  // is decoded then.
  EXPECT_EQ(gif.Frames().strip.Width(), 6 + 4 + 3);
  EXPECT_EQ(gif.CurrentFrame(), 1);
  EXPECT_EQ(gif.Action(), 1) << "the deferred build counts as running";
  EXPECT_TRUE(gif.HoldsGifData());
  EXPECT_EQ(gif.TimerInterval(), 20);
  EXPECT_EQ(StripPixels(gif.Frames(), 1), Ramp(6, 6, 0));
  // Column 6 is frame 2's first column; it still holds 0 because no decode has written it.
  EXPECT_EQ(gif.Frames().strip.Row(0)[6], 0) << "frame 2 not decoded yet";
  // One millisecond short of the 20 ms interval nothing has run, so the data is still held; the
  // next millisecond fires the timer, which decodes both remaining frames at once and then drops
  // the data.
  loop.Advance(19);
  EXPECT_TRUE(gif.HoldsGifData());
  loop.Advance(1);
  EXPECT_FALSE(gif.HoldsGifData());
  EXPECT_EQ(StripPixels(gif.Frames(), 2), Ramp(4, 4, 1));
  EXPECT_EQ(StripPixels(gif.Frames(), 3), Ramp(3, 2, 2));
  // Frame 3 starts after frame 1's and frame 2's columns: 6 + 4 = 10.
  EXPECT_EQ(gif.Frames().Frame(3).Start, 10);
  // Frame 1's 30 hundredths become a 300 ms interval once the build is done.
  EXPECT_EQ(gif.TimerInterval(), 300) << "the animation runs with frame 1's delay";
  EXPECT_EQ(gif.Action(), 1);
}

TEST_F(FrameBuildTest, DelayAnimationTwoBuildsButDoesNotStart) {
  // Mode 2 still builds the later frames on the 20 ms timer but leaves the animation stopped until
  // SetAction(1).
  gif.SetDelayAnimation(2);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(GifBuilder()
                                            .Gce(1, 10)
                                            .Flat(0, 0, 4, 4, 1)
                                            .Gce(1, 10)
                                            .Flat(0, 0, 4, 4, 2)
                                            .Trailer()
                                            .Bytes()));
  loop.Advance(20);
  EXPECT_FALSE(gif.HoldsGifData());
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.TimerArmed());
  gif.SetAction(1);
  EXPECT_EQ(gif.Action(), 1);
  // Frame 1's delay of 10 hundredths is 100 ms, so advancing that far is expected to reach frame
  // 2.
  loop.Advance(100);
  EXPECT_EQ(gif.CurrentFrame(), 2);
}

TEST_F(FrameBuildTest, MirroredFramesAreFlippedExactlyOnceWhicheverWayTheyAreBuilt) {
  // Mode 0 builds every frame at load and mode 1 through the timer; either way each frame must end
  // up flipped once, not twice or never.
  for (int delayMode : {0, 1}) {
    gif.SetDelayAnimation(delayMode);
    gif.SetMirrored(1);
    ASSERT_TRUE(gif.LoadAnimatedGIF_Array(GifBuilder("GIF89a", 10, 4)
                                              .Image(0, 0, 5, 4, Ramp(5, 4, 0))
                                              .Image(2, 1, 3, 2, Ramp(3, 2, 1))
                                              .Trailer()
                                              .Bytes()));
    // Needed for mode 1, where frame 2 comes from the timer pass.
    loop.Advance(20);
    EXPECT_EQ(StripPixels(gif.Frames(), 1), Mirror(Ramp(5, 4, 0), 5, 4)) << delayMode;
    EXPECT_EQ(StripPixels(gif.Frames(), 2), Mirror(Ramp(3, 2, 1), 3, 2)) << delayMode;
    // The extent is 5 wide because both frames end at column 5, so frame 2 at left 2 with width 3
    // moves to 5 - (3 + 2) = 0.
    EXPECT_EQ(gif.Frames().Frame(2).Left, 5 - (3 + 2)) << "positions flip within the extent";
    EXPECT_EQ(gif.Mirrored(), 1);
  }
}

TEST_F(FrameBuildTest, StripHoldsWhatGiflibDecodesForFilesOfOtherMakers) {
  // Mode 0 builds all frames at load, so no timer advance is needed before comparing.
  gif.SetDelayAnimation(0);
  // Resource 520 always takes part, and every .gif under the corpus folder named by
  // TOBRIN_SOURCE_DIR is added when it opens.
  std::vector<std::pair<QString, QByteArray>> files = {
      {"resource 520", resources::GifResource(520)}};
  const QDir corpus(QString::fromLocal8Bit(std::getenv("TOBRIN_SOURCE_DIR")) + "/fuzz/corpus/gif");
  for (const QString& name : corpus.entryList({"*.gif"}, QDir::Files)) {
    QFile f(corpus.filePath(name));
    if (f.open(QIODevice::ReadOnly)) files.emplace_back(name, f.readAll());
  }
  int compared = 0;
  for (const auto& [name, bytes] : files) {
    const std::vector<test::DecodedImage> reference = test::GiflibDecodeAll(bytes);
    if (reference.empty()) continue;  // a cut file: giflib gives up where we keep what is there
    ASSERT_TRUE(gif.LoadAnimatedGIF_Array(bytes)) << name.toStdString();
    // The frame count must equal giflib's image count before any strip is compared.
    ASSERT_EQ(gif.Frames().Count(), static_cast<int>(reference.size())) << name.toStdString();
    for (int i = 1; i <= gif.Frames().Count(); ++i) {
      EXPECT_EQ(StripPixels(gif.Frames(), i), reference[i - 1].indices)
          << name.toStdString() << " frame " << i;
    }
    ++compared;
  }
  // At least five files must be compared, so an empty or unreadable corpus does not pass silently.
  EXPECT_GE(compared, 5) << "the interlaced, transparent and disposal files are among them";
}

// The first index where two images differ, as "frame f (x, y): a != b"; empty when equal.
std::string FirstDifference(int frame, const std::vector<uint8_t>& ours,
                            const test::DecodedImage& reference) {
  // Runs to the longer of the two, so a size mismatch is reported at the first missing index,
  // shown as -1 on the short side.
  const size_t n = std::max(ours.size(), reference.indices.size());
  for (size_t i = 0; i < n; ++i) {
    const int a = i < ours.size() ? ours[i] : -1;
    const int b = i < reference.indices.size() ? reference.indices[i] : -1;
    if (a == b) continue;
    // Positions come from giflib's width; the max with 1 keeps the modulo and division defined for
    // a zero width.
    const int w = std::max(1, reference.width);
    return "frame " + std::to_string(frame) + " (" + std::to_string(int(i) % w) + ", " +
           std::to_string(int(i) / w) + "): " + std::to_string(a) + " != " + std::to_string(b);
  }
  return {};
}

// Heights 1 to 8 cover every mix of the four interlace passes at each of four row lengths, giving
// 32 images in one file for each pairing of interlacing and table kind.
TEST_F(FrameBuildTest, ImagesOfEveryHeightUpToEightHoldGiflibsIndicesInterlacedOrNot) {
  const int widths[] = {1, 3, 8, 13};
  for (bool interlaced : {false, true}) {
    for (bool localTables : {false, true}) {
      // Indices are kept below the table size: a local table has 16 entries and the global one
      // 256.
      const int colours = localTables ? 16 : 256;
      // With local tables the file has no global table, so every image must bring its own.
      GifBuilder b("GIF89a", 13, 8, localTables ? std::vector<QRgb>{} : GifBuilder::Grey(256));
      std::vector<std::vector<uint8_t>> written;
      for (int w : widths) {
        for (int h = 1; h <= 8; ++h) {
          std::vector<uint8_t> p;
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              p.push_back(static_cast<uint8_t>((y * 5 + x * 3 + w) % colours));
          b.Gce(1, 2).Image(0, 0, w, h, p, localTables ? GifBuilder::Grey(16) : std::vector<QRgb>{},
                            interlaced);
          written.push_back(p);
        }
      }
      const QByteArray file = b.Trailer().Bytes();
      const std::string name = std::string(interlaced ? "interlaced" : "plain") +
                               (localTables ? ", local tables" : ", global table");
      const std::vector<test::DecodedImage> reference = test::GiflibDecodeAll(file);
      ASSERT_EQ(reference.size(), written.size()) << name;
      ASSERT_TRUE(gif.LoadAnimatedGIF_Array(file)) << name;
      loop.Advance(20);  // frames 2 on come from the second pass
      ASSERT_EQ(gif.Frames().Count(), static_cast<int>(written.size())) << name;
      for (int i = 1; i <= gif.Frames().Count(); ++i) {
        // The builder is checked against giflib first, so a difference on the next check points at
        // the player's strip and not the test data.
        ASSERT_EQ(reference[i - 1].indices, written[i - 1]) << name << ": giflib reads " << i;
        EXPECT_EQ(FirstDifference(i, StripPixels(gif.Frames(), i), reference[i - 1]), "")
            << name << ", " << reference[i - 1].width << " x " << reference[i - 1].height;
      }
    }
  }
}

}  // namespace
}  // namespace tobrin::anigif
