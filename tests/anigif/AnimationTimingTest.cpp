/*
 * Tests the frame timing of the animated GIF control on a fixture loop whose clock moves only when
 * advanced. The tests cover per-frame delays, the minimum delay, loop counts, the Action state
 * machine, pausing while hidden, and the forwarder's argument checks. Animation builds a 4x4 GIF
 * in which frame i is filled with colour index i & 3. Watch steps the clock one millisecond at a
 * time and records each change of the shown frame.
 */
#include <gtest/gtest.h>

#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;

struct AnimationTimingTest : test::ControlFixture {
  int loopsEnded = 0;
  AnimationTimingTest() {
    gif.LoopsEnded = [this] { ++loopsEnded; };
  }

  // Frames with the given delays in milliseconds (multiples of 10), no extension for -1.
  static QByteArray Animation(const std::vector<int>& delays, int loops = 0) {
    GifBuilder b("GIF89a", 4, 4);
    if (loops >= 0) b.Netscape(loops);
    for (size_t i = 0; i < delays.size(); ++i) {
      if (delays[i] >= 0) b.Gce(1, delays[i] / 10);
      b.Flat(0, 0, 4, 4, static_cast<uint8_t>(i & 3));
    }
    return b.Trailer().Bytes();
  }

  // The times (relative to now) at which the shown frame changed, with the frame then shown,
  // watched for the given milliseconds.
  std::vector<std::pair<int, int>> Watch(int ms) {
    std::vector<std::pair<int, int>> changes;
    const int64_t t0 = loop.NowMs();
    int shown = gif.CurrentFrame();
    // The clock moves in 1 ms steps, so each change time is exact to the millisecond.
    for (int t = 1; t <= ms; ++t) {
      loop.Advance(1);
      if (gif.CurrentFrame() != shown) {
        shown = gif.CurrentFrame();
        changes.emplace_back(static_cast<int>(loop.NowMs() - t0), shown);
      }
    }
    return changes;
  }
};

using Changes = std::vector<std::pair<int, int>>;

TEST_F(AnimationTimingTest, EachFrameLastsItsDelayButNeverLessThanMinFrameDelay) {
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100, 500, 50, -1, 20})));
  // The 20 ms covers the deferred build.
  loop.Advance(20);  // deferred build; frame 1's timer starts now
  // Frames 1 to 3 last 100, 500 and 50 ms. Frame 4 has no delay and frame 5 asks for 20 ms, yet
  // each lasts 50 ms, which is the default floor these expectations show.
  EXPECT_EQ(Watch(750), (Changes{{100, 2}, {600, 3}, {650, 4}, {700, 5}, {750, 1}}));
  gif.SetMinFrameDelay(200);
  gif.SetAction(4);
  // With a floor of 200, the delays 100, 500, 50, none and 20 become 200, 500, 200, 200 and 200.
  // Frame 1 restarts at 0, so the changes fall at 200, 700, 900 and 1100.
  EXPECT_EQ(Watch(1200), (Changes{{200, 2}, {700, 3}, {900, 4}, {1100, 5}}));
}

TEST_F(AnimationTimingTest, LoopsOneShowsEveryFrameOnceThenBlanks) {
  // The banner's shape: eight frames, the file says loop for ever, the table asks for one pass.
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100, 500, 50, 50, 50, 50, 50, 2000}, 0)));
  // One pass overrides the file's endless looping.
  gif.SetLoops(1);
  int lastReported = -1;
  gif.reportOver = [&](int32_t frame) { lastReported = frame; };
  loop.Advance(20);
  const Changes changes = Watch(3000);
  EXPECT_EQ(
      changes,
      (Changes{{100, 2}, {600, 3}, {650, 4}, {700, 5}, {750, 6}, {800, 7}, {850, 8}, {2850, 0}}));
  EXPECT_EQ(loopsEnded, 1);
  EXPECT_EQ(gif.LoopsRemaining(), -1);
  EXPECT_EQ(gif.FrameCount(), 0);
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.TimerArmed());
  EXPECT_EQ(lastReported, 8) << "the last frame's paint was reported";
}

TEST_F(AnimationTimingTest, LoopsCountPassesAndZeroRepeatsForEver) {
  // Two 50 ms frames make one pass per 100 ms, so one pass is left after the first 100 ms and the
  // loops end after the second.
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({50, 50}, 2)));
  EXPECT_EQ(gif.Loops(), 2);
  loop.Advance(20);
  loop.Advance(100);
  EXPECT_EQ(gif.LoopsRemaining(), 1);
  loop.Advance(100);
  EXPECT_EQ(loopsEnded, 1);
  // Without a loop extension, Loops is 0 and the animation repeats for ever, so the count of ended
  // loops stays 1.
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({50, 50}, -1)));
  EXPECT_EQ(gif.Loops(), 0);
  loop.Advance(10'000);
  EXPECT_EQ(loopsEnded, 1);
  EXPECT_EQ(gif.LoopsRemaining(), 0);
  EXPECT_EQ(gif.Action(), 1);
}

TEST_F(AnimationTimingTest, ActionStateMachine) {
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100, 100, 100})));
  loop.Advance(20);
  gif.SetAction(1);  // already playing: nothing changes
  EXPECT_EQ(gif.TimerInterval(), 100);
  loop.Advance(100);
  ASSERT_EQ(gif.CurrentFrame(), 2);
  // Action 3 steps one frame and pauses (Action 2). Stepping again from frame 3 wraps to frame 1.
  gif.SetAction(3);
  EXPECT_EQ(gif.CurrentFrame(), 3);
  EXPECT_EQ(gif.Action(), 2);
  gif.SetAction(3);
  EXPECT_EQ(gif.CurrentFrame(), 1) << "stepping past the last frame counts no pass";
  loop.Advance(1000);
  EXPECT_EQ(gif.CurrentFrame(), 1);
  gif.SetAction(1);
  loop.Advance(100);
  EXPECT_EQ(gif.CurrentFrame(), 2);
  // Action 2 pauses, Action 4 restarts at frame 1 playing, and Action 0 stops with no current
  // frame.
  gif.SetAction(2);
  EXPECT_EQ(gif.Action(), 2);
  gif.SetAction(4);
  EXPECT_EQ(gif.CurrentFrame(), 1);
  EXPECT_EQ(gif.Action(), 1);
  gif.SetAction(0);
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_EQ(gif.FrameCount(), 0);
  gif.SetAction(2);  // stopped, and nothing current: ignored
  gif.SetAction(1);
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.TimerArmed());
  EXPECT_EQ(gif.Frames().Count(), 3) << "the frames remain";
}

TEST_F(AnimationTimingTest, HidingPausesAndShowingResumesFromTheSameFrame) {
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100, 100, 100})));
  // Frame 2 is shown, since 150 ms passes the first frame's 100 ms.
  loop.Advance(20 + 150);
  ASSERT_EQ(gif.CurrentFrame(), 2);
  // Hiding pauses (Action 2), and showing resumes (Action 1) with the next change a full delay
  // later.
  gif.hide();
  EXPECT_EQ(gif.Action(), 2);
  loop.Advance(1000);
  EXPECT_EQ(gif.CurrentFrame(), 2);
  gif.show();
  EXPECT_EQ(gif.Action(), 1);
  loop.Advance(100);
  EXPECT_EQ(gif.CurrentFrame(), 3);
}

TEST_F(AnimationTimingTest, HidingBeforeTheDeferredBuildStillBuildsEveryFrame) {
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100, 100})));
  gif.hide();
  EXPECT_FALSE(gif.HoldsGifData()) << "the build finished instead of being dropped";
  // The frames lie side by side in a strip four pixels wide, so pixel 4 of row 0 is frame 2's
  // first pixel, filled with index 1.
  EXPECT_EQ(gif.Frames().strip.Row(0)[4], 1) << "frame 2 has its pixels";
  gif.show();
  loop.Advance(100);
  EXPECT_EQ(gif.CurrentFrame(), 2);
}

// A single frame stays stopped even when asked to play.
TEST_F(AnimationTimingTest, OneFrameNeverArmsATimer) {
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(Animation({100})));
  gif.SetAction(1);
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.TimerArmed());
  loop.Advance(1000);
  EXPECT_EQ(loopsEnded, 0);
}

TEST_F(AnimationTimingTest, ForwarderNamesOnlyItsTwoMethodsOnForwarderZero) {
  // A non-zero third argument, or a first argument other than 1 or 2, fails with a message box.
  // The calls (1, 4, 0) and (2, 4, 0) succeed without one.
  EXPECT_FALSE(gif.Forwarder().Build(1, 4, 1));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("nThunkNo doesn't exist."));
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error in ucAniGIF.cb_Callback"));
  EXPECT_FALSE(gif.Forwarder().Build(3, 4, 0));
  EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Callback address not found."));
  EXPECT_TRUE(gif.Forwarder().Build(1, 4, 0));
  EXPECT_TRUE(gif.Forwarder().Build(2, 4, 0));
  EXPECT_EQ(boxes.shown.size(), 2u);
}

}  // namespace
}  // namespace tobrin::anigif
