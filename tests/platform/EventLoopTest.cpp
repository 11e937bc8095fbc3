/*
 * Exercises the event-loop layer the program runs on: timers on a virtual clock, ending the app
 * from inside nested waits, overflow-checked arithmetic, and descriptor watches on both the
 * virtual loop and the Qt loop. Each fixture test builds an App whose clock starts at 0 ms, so
 * every expected time is exact and can be traced by hand. Advance moves virtual time and runs
 * whatever falls due. Block moves time without running handlers, and PumpUntil is a wait that
 * keeps dispatching. The Qt test instead runs the real loop and watches Qt's own warnings.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "platform/app/QtLoop.h"
#include "platform/app/RuntimeError.h"
#include "platform/app/Timer.h"
#include "platform/app/VirtualLoop.h"

namespace tobrin::app {
namespace {

struct Fixture : ::testing::Test {
  // The loop starts at 0 ms and message boxes are recorded rather than shown; loop and boxes are
  // downcast views of the app's own objects so tests can drive time and read the boxes.
  App app{std::make_unique<VirtualLoop>(0), std::make_unique<RecordingMessageBoxes>(), "/tmp"};
  VirtualLoop& loop = static_cast<VirtualLoop&>(app.Loop());
  RecordingMessageBoxes& boxes = static_cast<RecordingMessageBoxes&>(app.Boxes());
};

using TimerTest = Fixture;

// 500000 / 50 gives exactly 10000 runs; the 10001st needs the full next 50 ms, so at 500049 it has
// not run and at 500050 it has.
TEST_F(TimerTest, FiftyMillisecondTimerRunsExactlyTenThousandTimes) {
  Timer tick(loop, 50);
  int runs = 0;
  tick.OnTimer = [&] { ++runs; };
  tick.SetEnabled(true);
  loop.Advance(500'000);
  EXPECT_EQ(runs, 10'000);
  loop.Advance(49);
  EXPECT_EQ(runs, 10'000);
  loop.Advance(1);
  EXPECT_EQ(runs, 10'001);
}

// Trace: enabled at 0 it is due at 100; SetInterval at 60 moves it to 160; SetEnabled(true) at 120
// on a running timer keeps 160, so by 160 it fired once.
TEST_F(TimerTest, EnablingAndChangingTheIntervalRestartIt) {
  Timer t(loop, 100);
  std::vector<int64_t> fired;
  t.OnTimer = [&] { fired.push_back(loop.NowMs()); };
  t.SetEnabled(true);  // due at 100
  loop.Advance(60);
  t.SetInterval(100);  // restarted: due at 160
  loop.Advance(60);
  t.SetEnabled(true);  // already on: no restart
  loop.Advance(40);
  ASSERT_EQ(fired, (std::vector<int64_t>{160}));
  t.SetEnabled(false);
  loop.Advance(1000);
  EXPECT_EQ(fired.size(), 1u);
  // A zero interval stays silent even when enabled, as the next 1000 ms show.
  t.SetInterval(0);
  t.SetEnabled(true);
  loop.Advance(1000);
  EXPECT_EQ(fired.size(), 1u) << "an interval of 0 never fires";
}

// Runs at 50 and 100; the second run blocks 30 ms, so re-enabling at 130 makes the next due 130 +
// 50 = 180, not 150.
TEST_F(TimerTest, HandlerThatSwitchesItselfOffAndOnRestartsFromTheEndOfItsRun) {
  Timer tick(loop, 50);
  std::vector<int64_t> fired;
  tick.OnTimer = [&] {
    tick.SetEnabled(false);
    fired.push_back(loop.NowMs());
    if (fired.size() == 2) loop.Block(30);  // a run that takes 30 ms
    tick.SetEnabled(true);
  };
  tick.SetEnabled(true);
  loop.Advance(200);
  EXPECT_EQ(fired, (std::vector<int64_t>{50, 100, 180}));
}

// Block(60) lets all three fall due without running them; DoEvents then runs b (due 20), then a
// and c, both due 30, in the order they were created.
TEST_F(TimerTest, DueTimersFireInDeadlineOrderTiesInCreationOrder) {
  Timer a(loop, 30), b(loop, 20), c(loop, 30);
  std::string order;
  a.OnTimer = [&] { order += 'a'; };
  b.OnTimer = [&] { order += 'b'; };
  c.OnTimer = [&] { order += 'c'; };
  a.SetEnabled(true);
  b.SetEnabled(true);
  c.SetEnabled(true);
  loop.Block(60);  // all overdue at once
  loop.DoEvents();
  EXPECT_EQ(order, "bac");
}

// Outer fires at 100 and pumps to 350; inside, inner runs every 10 ms from 10 to 350 (35 runs),
// and outer, still enabled, fires at 200 and 300, so Advance(100) only returns at 350.
TEST_F(TimerTest, PumpingWaitInsideAHandlerLetsOtherTimersAndItselfRun) {
  Timer outer(loop, 100), inner(loop, 10);
  int innerRuns = 0, outerRuns = 0, innerRunsSeenInside = -1;
  inner.OnTimer = [&] { ++innerRuns; };
  outer.OnTimer = [&] {
    ++outerRuns;
    if (outerRuns == 1) {
      loop.PumpUntil(loop.NowMs() + 250);  // outer stays enabled: it fires again inside
      innerRunsSeenInside = innerRuns;
    }
  };
  inner.SetEnabled(true);
  outer.SetEnabled(true);
  loop.Advance(100);
  EXPECT_EQ(loop.NowMs(), 350);
  EXPECT_EQ(innerRunsSeenInside, 35);
  EXPECT_EQ(outerRuns, 3);  // at 100, then at 200 and 300 inside the wait
}

// Both are due at 10 and killer, created first, runs first; resetting victim destroys it before
// its turn, and the loop must not call it.
TEST_F(TimerTest, TimerDestroyedByAnEarlierHandlerDoesNotFire) {
  Timer killer(loop, 10);  // created first: fires first on a tie
  auto victim = std::make_unique<Timer>(loop, 10);
  bool victimFired = false;
  killer.OnTimer = [&] { victim.reset(); };
  victim->OnTimer = [&] { victimFired = true; };
  killer.SetEnabled(true);
  victim->SetEnabled(true);
  loop.Advance(10);
  EXPECT_FALSE(victimFired);
}

using EndTest = Fixture;

// Outer fires at 10 and waits until 1010; ender calls End(3) at 50 inside that wait, which unwinds
// outer's handler before its next line and stops the loop, so after (due 500) never runs despite
// Advance(2000).
TEST_F(EndTest, EndInsideANestedWaitUnwindsTheWholeHandlerAndStopsTheLoop) {
  Timer outer(loop, 10), ender(loop, 50), after(loop, 500);
  bool ranPastTheWait = false, afterFired = false;
  outer.OnTimer = [&] {
    outer.SetEnabled(false);
    loop.PumpUntil(loop.NowMs() + 1000);
    ranPastTheWait = true;
  };
  ender.OnTimer = [&] { app.End(3); };
  after.OnTimer = [&] { afterFired = true; };
  outer.SetEnabled(true);
  ender.SetEnabled(true);
  after.SetEnabled(true);
  loop.Advance(2000);
  EXPECT_TRUE(app.Ended());
  EXPECT_EQ(app.ExitCode(), 3);
  EXPECT_FALSE(ranPastTheWait);
  EXPECT_FALSE(afterFired);
}

// 40000 does not fit I16, so the handler raises; nothing catches it, so the app shows exactly one
// runtime-error box and ends.
TEST_F(EndTest, UntrappedRunTimeErrorShowsTheRuntimeBoxAndEnds) {
  Timer t(loop, 10);
  t.OnTimer = [&] { (void)I16(40000); };
  t.SetEnabled(true);
  loop.Advance(100);
  EXPECT_TRUE(app.Ended());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("运行时错误 '6'"));
}

// Exact edges: -32768 fits 16 bits and 2147483646 + 1 reaches the 32-bit maximum, while one more
// raises Overflow; 200 * 200 = 40000 exceeds 16 bits, 256 exceeds 8 bits, division by zero raises,
// and -7 / 2 truncates toward zero to -3.
TEST(CheckedTest, NarrowingAndArithmeticRaiseOverflowOutsideTheType) {
  EXPECT_EQ(I16(-32768), -32768);
  EXPECT_EQ(Add32(2147483646, 1), 2147483647);
  try {
    Add32(2147483647, 1);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Overflow);
  }
  EXPECT_THROW(Mul16(200, 200), RuntimeError);
  EXPECT_THROW(U8(256), RuntimeError);
  EXPECT_THROW(IntDiv(1, 0), RuntimeError);
  EXPECT_EQ(IntDiv(-7, 2), -3);
}

using FdTest = Fixture;

// Watched for reading only: no call while nothing is readable; after "abc" the callback reads
// those 3 bytes and unwatches itself, so the later "def" brings no second call.
TEST_F(FdTest, ReadableDescriptorIsDeliveredAndMayUnwatchItself) {
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  int calls = 0;
  int id = 0;
  id = loop.WatchFd(sv[0], true, false, [&](bool readable, bool) {
    ++calls;
    char buf[8];
    EXPECT_TRUE(readable);
    EXPECT_EQ(::read(sv[0], buf, sizeof buf), 3);
    loop.Unwatch(id);
  });
  loop.Advance(10);
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(::write(sv[1], "abc", 3), 3);
  loop.Advance(10);
  ASSERT_EQ(::write(sv[1], "def", 3), 3);
  loop.Advance(10);
  EXPECT_EQ(calls, 1);
  ::close(sv[0]);
  ::close(sv[1]);
}

// Qt's complaints, collected while it lives.
struct QtWarnings {
  // Static because the handler passed to qInstallMessageHandler is a captureless lambda; it points
  // at the live instance's lines, and the destructor restores the previous handler before clearing
  // it.
  static inline std::vector<std::string>* seen = nullptr;
  QtMessageHandler previous;
  std::vector<std::string> lines;
  QtWarnings() {
    seen = &lines;
    previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      seen->push_back(m.toStdString());
    });
  }
  ~QtWarnings() {
    qInstallMessageHandler(previous);
    seen = nullptr;
  }
};

// The program's loop: a descriptor is closed as soon as its watch is gone (from outside, or from
// inside the watch's own callback once the peer has closed), and Qt must not poll it afterwards.
TEST(QtLoopTest, DescriptorClosedRightAfterItsWatchIsRemovedIsNotPolledAgain) {
  // One descriptor is unwatched and closed from outside; the other unwatches and closes itself
  // inside its own callback once its peer has closed, and no later pass may make Qt warn about an
  // invalid socket.
  QtLoop loop;
  QtWarnings warnings;
  int outside[2], inside[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, outside), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, inside), 0);
  int outsideId = loop.WatchFd(outside[0], true, true, [](bool, bool) {});
  int insideId = 0;
  bool closedInside = false;
  insideId = loop.WatchFd(inside[0], true, false, [&](bool, bool) {
    char scrap[8];
    // Data returns early; a read of 0 (peer closed) or an error falls through to unwatch and
    // close.
    if (::read(inside[0], scrap, sizeof scrap) > 0) return;
    loop.Unwatch(insideId);
    ::close(inside[0]);
    closedInside = true;
  });
  loop.DoEvents();
  loop.Unwatch(outsideId);
  ::close(outside[0]);
  ::close(inside[1]);  // the peer closes
  // Up to 20 passes for the peer's close to be seen; five more passes then give Qt the chance to
  // touch a closed descriptor.
  for (int i = 0; i < 20 && !closedInside; ++i) loop.DoEvents();
  ASSERT_TRUE(closedInside);
  for (int i = 0; i < 5; ++i) loop.DoEvents();
  for (const std::string& line : warnings.lines) {
    EXPECT_EQ(line.find("Invalid socket"), std::string::npos) << line;
  }
  ::close(outside[1]);
}

}  // namespace
}  // namespace tobrin::app
