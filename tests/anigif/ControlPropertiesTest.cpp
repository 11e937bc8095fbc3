/*
 * Exercises the control's properties: range clamps, change notifications, saving and reading
 * through a property bag, and each load path (byte arrays, raw memory arrays, files, pictures,
 * finished downloads and remote addresses through the network layer). The fixture records every
 * key that PropertyChanged reports, so tests can assert which setters notify and in what order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "anigif/StretchScale.h"

#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;

struct ControlPropertiesTest : test::ControlFixture {
  QStringList notified;
  ControlPropertiesTest() {
    gif.PropertyChanged = [this](const QString& key) { notified << key; };
  }
  // An 8 x 6 file whose first frame fills the canvas with index 1. A 3 x 3 second frame at (2, 1)
  // paints index 2, and both frames use disposal 1.
  static QByteArray TwoFrames() {
    return GifBuilder("GIF89a", 8, 6)
        .Gce(1, 10)
        .Flat(0, 0, 8, 6, 1)
        .Gce(1, 10)
        .Flat(2, 1, 3, 3, 2)
        .Trailer()
        .Bytes();
  }
};

TEST_F(ControlPropertiesTest, RangesClampsAndNotifications) {
  // Values below 10 are raised to 10 and values above 32700 are lowered to 32700. Setting the
  // value it already holds sends no notification, so three calls give two "Delay" entries.
  gif.SetMinFrameDelay(5);
  EXPECT_EQ(gif.MinFrameDelay(), 10);
  gif.SetMinFrameDelay(40000);
  EXPECT_EQ(gif.MinFrameDelay(), 32700);
  gif.SetMinFrameDelay(32700);
  EXPECT_EQ(notified, (QStringList{"Delay", "Delay"}));
  notified.clear();

  // Out-of-range stretch, mirror and delay-load values are ignored without notifying, as is
  // setting the stretch it already has.
  for (int bad : {5, -1}) gif.SetStretch(bad);
  gif.SetMirrored(4);
  gif.SetDelayAnimation(4);
  gif.SetStretch(1);  // the current value
  EXPECT_EQ(gif.Stretch(), 1);
  EXPECT_EQ(gif.Mirrored(), 0);
  EXPECT_EQ(gif.DelayAnimation(), 1);
  EXPECT_TRUE(notified.isEmpty());

  // A negative loop count is stored as its absolute value; of these three calls only two notify.
  gif.SetLoops(-3);
  EXPECT_EQ(gif.Loops(), 3);
  gif.SetLoops(-3);
  gif.SetLoops(3);
  EXPECT_EQ(notified, (QStringList{"Loops", "Loops"}));
  notified.clear();
  gif.SetMirrored(2);
  gif.SetEnabled(false);
  EXPECT_FALSE(gif.Enabled());
  EXPECT_EQ(notified, (QStringList{"Mirrored", "Enabled"}));
}

TEST_F(ControlPropertiesTest, NothingLoaded) {
  EXPECT_EQ(gif.FrameCount(), 0);
  // With nothing loaded, LoopsRemaining reports -1 and a request to play leaves Action at 0.
  EXPECT_EQ(gif.LoopsRemaining(), -1);
  EXPECT_TRUE(gif.AnimatedGIF().IsNull());
  gif.SetAction(1);
  EXPECT_EQ(gif.Action(), 0);
  std::vector<int> reported;
  gif.reportOver = [&](int32_t f) { reported.push_back(f); };
  Render();
  Render();
  // Each paint reports frame 0 through reportOver, even with no frames.
  EXPECT_EQ(reported, (std::vector<int>{0, 0}));
}

TEST_F(ControlPropertiesTest, StretchChangeKeepsPlayingOrPausedOrShown) {
  ASSERT_TRUE(
      gif.LoadAnimatedGIF_Array(GifBuilder("GIF89a", 8, 4).Flat(0, 0, 8, 4, 1).Trailer().Bytes()));
  // Fit scales the 8 x 4 picture by 300 / 8 = 37.5, giving 300 x 150 inside the 300 x 200 control.
  EXPECT_EQ(gif.size(), QSize(300, 150)) << "fit keeps the picture's aspect";
  gif.SetStretch(kStretchControlFollows);
  EXPECT_EQ(gif.size(), QSize(8, 4));
  EXPECT_EQ(gif.Action(), 0);
  // A single frame does not play (Action 0), yet frame 1 remains current.
  EXPECT_EQ(gif.CurrentFrame(), 1) << "a one-frame picture stays shown";
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(TwoFrames()));
  loop.Advance(20);
  gif.SetStretch(kStretchActualSize);
  // Changing the stretch keeps a playing animation playing (Action 1) and a paused one paused
  // (Action 2).
  EXPECT_EQ(gif.Action(), 1);
  gif.SetAction(2);
  gif.SetStretch(kStretchFill);
  EXPECT_EQ(gif.Action(), 2);
}

TEST_F(ControlPropertiesTest, PropertyBagKeepsOnlyValuesOtherThanTheirDefaults) {
  PropertyBag defaults;
  gif.UserControl_WriteProperties(defaults);
  EXPECT_TRUE(defaults.Keys().isEmpty());

  gif.SetDelayAnimation(0);  // keep the bytes: nothing is built into them yet
  gif.SetMinFrameDelay(70);
  gif.SetStretch(kStretchFill);
  gif.SetMirrored(1);
  gif.SetMousePointer(11);
  PropertyBag bag;
  gif.UserControl_WriteProperties(bag);
  // Only the five properties changed from their defaults are written, in this key order.
  EXPECT_EQ(bag.Keys(), (QStringList{"Delay", "Stretch", "DelayLoad", "Mirror", "MousePointer"}));
  bag.WriteProperty("GIF", TwoFrames(), QByteArray());
  bag.WriteProperty("Loops", int32_t{4}, int32_t{0});
  bag.WriteProperty("DelayLoad", int32_t{-1}, int32_t{1});
  bag.WriteProperty("Delay", int32_t{5}, int32_t{50});

  ucAniGIF other(app, &container);
  other.UserControl_ReadProperties(bag);
  // Values read from a bag skip the setter's clamp, so 5 stays below the usual minimum of 10.
  EXPECT_EQ(other.MinFrameDelay(), 5) << "read without clamping";
  EXPECT_EQ(other.DelayAnimation(), 1) << "-1 reads as 1";
  EXPECT_EQ(other.Stretch(), kStretchFill);
  EXPECT_EQ(other.Mirrored(), 1);
  EXPECT_EQ(other.MousePointer(), 11);
  EXPECT_EQ(other.Frames().Count(), 2) << "the saved GIF is loaded";
  EXPECT_EQ(other.Loops(), 4);
}

TEST_F(ControlPropertiesTest, ArraysOfOneOrTwoDimensionsAreTakenAsRawMemory) {
  const QByteArray file = TwoFrames();
  // Rounds up to whole 16-bit words; the extra byte of an odd-sized file is zero.
  std::vector<uint16_t> words((file.size() + 1) / 2, 0);
  memcpy(words.data(), file.constData(), file.size());
  // The array is read as element size times length bytes, here 2 bytes per word.
  EXPECT_TRUE(gif.LoadAnimatedGIF_Array(RawArray{words.data(), 2, {words.size()}}));
  QByteArray padded = file;
  padded.resize(300, '\0');
  // A two-dimensional array of 3 x 100 one-byte elements spans all 300 padded bytes. The zeros
  // after the trailer do not stop the load.
  EXPECT_TRUE(gif.LoadAnimatedGIF_Array(RawArray{padded.constData(), 1, {3, 100}}));
  EXPECT_EQ(gif.Frames().Count(), 2);
  loop.Advance(20);  // the build finishes and lets go of the bytes
  // Three dimensions or no array leave the held bytes, which at run time are already gone.
  EXPECT_FALSE(gif.LoadAnimatedGIF_Array(RawArray{padded.constData(), 1, {3, 10, 10}}));
  EXPECT_FALSE(gif.LoadAnimatedGIF_Array(RawArray{}));
  EXPECT_EQ(gif.FrameCount(), 0);
}

TEST_F(ControlPropertiesTest, FilesPicturesAndTheCurrentFrameAsAPicture) {
  QTemporaryDir scratch;
  const QString dir = scratch.path();
  test::WriteFile(dir + "/a.gif", TwoFrames());
  EXPECT_TRUE(gif.LoadAnimatedGIF_File(dir + "/a.gif"));
  loop.Advance(20);
  EXPECT_FALSE(gif.LoadAnimatedGIF_File(dir + "/missing.gif"));
  // A directory fails to load just as a missing file does.
  EXPECT_FALSE(gif.LoadAnimatedGIF_File(dir));
  EXPECT_TRUE(gif.LoadAnimatedGIF_File(dir + "/a.gif"));
  const forms::Picture current = gif.AnimatedGIF();
  ASSERT_FALSE(current.IsNull());
  // The current-frame picture has the frame's own size: 8 x 6 for frame 1, then 3 x 3 once frame 2
  // shows.
  EXPECT_EQ(current.Size(), QSize(8, 6));
  // The 20 ms build plus the first frame's 100 ms wait moves playback to frame 2.
  loop.Advance(20 + 100);
  ASSERT_EQ(gif.CurrentFrame(), 2);
  EXPECT_EQ(gif.AnimatedGIF().Size(), QSize(3, 3));

  gif.SetAnimatedGIF(forms::Picture::FromBytes(TwoFrames()));
  EXPECT_EQ(gif.Frames().Count(), 2);
  EXPECT_EQ(notified.back(), "AnimatedGIF");
  // A null picture clears the loaded frames.
  gif.SetAnimatedGIF(forms::Picture());
  EXPECT_EQ(gif.Frames().Count(), 0);
}

TEST_F(ControlPropertiesTest, DownloadsNeedFifteenBytesAndASignature) {
  int failures = 0;
  std::vector<std::pair<float, float>> completes;
  gif.RemoteLoadFailure = [&] { ++failures; };
  gif.RemoteLoadComplete = [&](float w, float h, bool&) { completes.emplace_back(w, h); };
  QByteArray header = GifBuilder("GIF89a", 300, 20, {}).Bytes();
  // The header is 13 bytes, so one extra byte makes 14, one short of the 15 a download needs, and
  // reports a failure.
  gif.UserControl_AsyncReadComplete(header + QByteArray(1, '\0'));
  EXPECT_EQ(failures, 1) << "14 bytes";
  gif.UserControl_AsyncReadComplete(header + QByteArray(2, '\0'));
  EXPECT_EQ(failures, 1);
  // RemoteLoadComplete receives the width and height from the header as floats.
  EXPECT_EQ(completes, (std::vector<std::pair<float, float>>{{300.0f, 20.0f}}));
  EXPECT_EQ(gif.FrameCount(), 0) << "loaded, and having no frames left empty";
  // Setting the cancel flag in RemoteLoadComplete stops the frames from loading.
  gif.RemoteLoadComplete = [&](float, float, bool& cancel) { cancel = true; };
  gif.UserControl_AsyncReadComplete(TwoFrames());
  EXPECT_EQ(gif.Frames().Count(), 0) << "cancelled";
  // Enough bytes without a GIF signature still count as a failure.
  gif.UserControl_AsyncReadComplete(QByteArray("NOTAGIF89a12345678"));
  EXPECT_EQ(failures, 2);
}

TEST_F(ControlPropertiesTest, RemoteLoadGoesThroughTheNetworkLayer) {
  QTemporaryDir scratch;
  const QString dir = scratch.path();
  test::WriteFile(dir + "/r.gif", TwoFrames());
  int failures = 0, completes = 0;
  gif.RemoteLoadFailure = [&] { ++failures; };
  gif.RemoteLoadComplete = [&](float, float, bool&) { ++completes; };
  // An empty address raises neither event; the counts below come from the two file addresses.
  gif.LoadAnimatedGIF_Remote("");
  gif.LoadAnimatedGIF_Remote(QUrl::fromLocalFile(dir + "/r.gif").toString());
  gif.LoadAnimatedGIF_Remote(QUrl::fromLocalFile(dir + "/none.gif").toString());
  // Settles until both events have arrived, with at most 5000 rounds so a lost event cannot hang
  // the test.
  for (int i = 0; i < 5000 && completes + failures < 2; ++i) loop.Settle();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(gif.Frames().Count(), 2);
  {
    ucAniGIF gone(app, &container);
    gone.RemoteLoadFailure = [&] { ++failures; };
    gone.LoadAnimatedGIF_Remote(QUrl::fromLocalFile(dir + "/none.gif").toString());
  }
  // The destroyed control's download must not call back into its handlers.
  for (int i = 0; i < 20; ++i) loop.Settle();
  EXPECT_EQ(failures, 1) << "a control that is gone hears nothing of its download";
}

}  // namespace
}  // namespace tobrin::anigif
