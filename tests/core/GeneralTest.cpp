/*
 * Tests the small helpers of General: bit index and power of two, the single-byte character check,
 * left padding, line wrapping at a column width, and the waits. WaitTest runs the waits on a
 * VirtualLoop owned by an App, with a 10 ms timer counting ticks. Elapsed measures the virtual
 * milliseconds a wait takes, so pumping shows as ticks and the end time can be checked exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/General.h"
#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "platform/app/Timer.h"
#include "platform/app/VirtualLoop.h"
#include "tests/platform/text/ErrorKindOf.h"

namespace tobrin::core {
namespace {

using app::ErrorKind;

TEST(GeneralTest, BitIndexAndPowerOfTwo) {
  struct Case {
    int16_t mask;
    uint8_t index;
  } bits[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {0, 0}, {3, 1}, {12, 3}, {-4, 0}, {32767, 14}};
  for (const Case& c : bits) EXPECT_EQ(BitIndex(c.mask), c.index) << c.mask;
  struct Power {
    int16_t n;
    int16_t value;
  } powers[] = {{0, 1}, {3, 8}, {-2, 1}, {14, 16384}};
  for (const Power& p : powers) EXPECT_EQ(PowerOfTwo(p.n), p.value) << p.n;
  EXPECT_EQ(test::ErrorKindOf([] { PowerOfTwo(15); }), ErrorKind::Overflow);
}

TEST(GeneralTest, SingleByteCharactersAndPadding) {
  // A single-byte text gives -1, "中a" gives 0, and a character outside the code page counts as
  // single-byte. Empty text raises InvalidProcedureCall.
  EXPECT_EQ(IsSingleByteChar("A"), -1);
  EXPECT_EQ(IsSingleByteChar(QStringLiteral("中a")), 0);
  EXPECT_EQ(IsSingleByteChar(QString::fromUtf8("\u0E01")), -1) << "not in the code page";
  EXPECT_EQ(test::ErrorKindOf([] { IsSingleByteChar(""); }), ErrorKind::InvalidProcedureCall);

  // The width counts characters: "7" is padded to 12, and longer text is returned unchanged.
  EXPECT_EQ(PadLeft("7", 12), QString(11, u' ') + "7");
  EXPECT_EQ(PadLeft("1234567890123", 12), "1234567890123");
  EXPECT_EQ(PadLeft(QStringLiteral("中文"), 3), QStringLiteral(" 中文")) << "characters, not bytes";
}

TEST(GeneralTest, WrappedLinesFollowTheColumnRule) {
  const QString a100 = QString::fromLatin1("0123456789").repeated(10);
  const QString cn30 = QStringLiteral("中").repeated(30);
  struct Case {
    QString text;
    std::vector<QString> lines;
  } cases[] = {
      {a100, {a100.mid(0, 45), " " + a100.mid(45, 43), " " + a100.mid(88)}},
      {a100.left(45), {a100.left(45)}},
      {a100.left(46), {a100.left(45), " " + a100.mid(45, 1)}},
      {a100.left(1), {a100.left(1)}},
      {cn30, {cn30.left(23), " " + cn30.left(7)}},
      // A double-byte character that passes the width still ends its line.
      {QString(45, u'a') + QString(42, u'b') + QStringLiteral("中") + "cd",
       {QString(45, u'a'), " " + QString(42, u'b') + QStringLiteral("中"), " cd"}},
      {"", {}},
      {QString(QChar(0)) + "abc", {}},
      {"ab" + QString(QChar(0)) + "cd", {"ab"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, 44), c.lines) << c.text.toStdString();
}

TEST(GeneralTest, AddWrappedTextAppendsToAnyList) {
  struct List {
    std::vector<QString> items;
    void AddItem(const QString& s) { items.push_back(s); }
  } list;
  list.AddItem("before");
  AddWrappedText(list, QString(46, u'x'), 44);
  EXPECT_EQ(list.items, (std::vector<QString>{"before", QString(45, u'x'), " x"}));
}

struct WaitTest : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  // The App owns the loop as a base type, so it is cast back to reach NowMs and Advance.
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  // A 10 ms timer, enabled in SetUp, counts ticks to show when a wait pumps events.
  app::Timer timer{loop, 10};
  int ticks = 0;
  void SetUp() override {
    timer.OnTimer = [this] { ++ticks; };
    timer.SetEnabled(true);
  }
  int64_t Elapsed(const std::function<void()>& wait) {
    int64_t start = loop.NowMs();
    wait();
    return loop.NowMs() - start;
  }
};

TEST_F(WaitTest, WaitSecondsPumpsUntilStrictlyMoreThanTheTimeHasPassed) {
  // A wait must pass strictly more than the time asked for, so 0.25 s ends at 251 ms, and the
  // timer fires 25 times along the way.
  EXPECT_EQ(Elapsed([&] { WaitSeconds(loop, 0.25f); }), 251);
  EXPECT_EQ(ticks, 25) << "timers run inside the wait";
  EXPECT_EQ(Elapsed([&] { WaitSeconds(loop, 3); }), 3001);
  EXPECT_EQ(Elapsed([&] { WaitSeconds(loop, -1); }), 0);
}

TEST_F(WaitTest, DelayMsPumpsOnlyWhenAskedAndEndsAtTheDeadline) {
  // Only the -1 call pumps. The count is 2 after it and is still 2 after the 1 and 0 calls, though
  // 55 more ms have passed.
  EXPECT_EQ(Elapsed([&] { DelayMs(loop, 20, -1); }), 20);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(Elapsed([&] { DelayMs(loop, 20, 1); }), 20);
  EXPECT_EQ(Elapsed([&] { DelayMs(loop, 35, 0); }), 35);
  EXPECT_EQ(ticks, 2) << "nothing runs without pumping";
  EXPECT_EQ(Elapsed([&] { DelayMs(loop, 0, -1); }), 0);
  EXPECT_EQ(Elapsed([&] { DelayMs(loop, -5, 0); }), 0);
  // Advance(0) lets the timer that fell due during the unpumped delays fire, but only once.
  loop.Advance(0);
  EXPECT_EQ(ticks, 3) << "the due timer waited in the queue";
}

TEST_F(WaitTest, SleepSecondsBlocksWithoutHandlingEvents) {
  // SleepSeconds ends at the exact millisecond, with none of WaitSeconds's extra millisecond, and
  // runs no timer.
  EXPECT_EQ(Elapsed([&] { SleepSeconds(loop, 2); }), 2000);
  EXPECT_EQ(Elapsed([&] { SleepSeconds(loop, 0.0004f); }), 0) << "to the nearest millisecond";
  EXPECT_EQ(Elapsed([&] { SleepSeconds(loop, -1); }), 0);
  EXPECT_EQ(ticks, 0);
}

TEST_F(WaitTest, PumpingWaitEndsWhenTheProcessEndsInsideIt) {
  // The 10 ms timer now ends the app. The 5 ms outer handler starts a 10 s wait, and the wait must
  // return without running the rest of that handler.
  timer.OnTimer = [this] { app.End(); };
  bool after = false;
  app::Timer outer(loop, 5);
  outer.OnTimer = [&] {
    outer.SetEnabled(false);
    WaitSeconds(loop, 10);
    after = true;
  };
  outer.SetEnabled(true);
  loop.Advance(20);
  EXPECT_TRUE(app.Ended());
  EXPECT_FALSE(after) << "nothing of the waiting handler runs after the end";
  EXPECT_EQ(Elapsed([&] { WaitSeconds(loop, 1); }), 0) << "no wait on a stopped loop";
}

}  // namespace
}  // namespace tobrin::core
