#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/app/RuntimeError.h"
#include "platform/text/VbConvert.h"
#include "tests/platform/text/ErrorKindOf.h"

namespace tobrin::text {
namespace {

using app::ErrorKind;

TEST(VbConvertTest, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  // Tabs survive: only spaces count as blanks.
  EXPECT_EQ(Trim("\ta\t "), "\ta\t");
  EXPECT_EQ(LTrim("  a "), "a ");
  EXPECT_EQ(RTrim("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(VbConvertTest, ValReadsTheLeadingNumberAndNeverFails) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* in;
    double out;
  } cases[] = {
      {"1", 1},           {"  12abc", 12}, {"1 2 3", 123}, {"-3.5e2x", -350}, {"+.5", 0.5},
      {"1.2.3", 1.2},     {"abc", 0},      {"", 0},        {"1e", 1},         {"1d2", 100},
      {"\n\t7", 7},       {"&HFFFF", -1},  {"&h10", 16},   {"&O17", 15},      {"&H10000", 65536},
      {"&HFFFFFFFF", -1}, {"&", 0},        {"1e400", inf}, {"-1e400", -inf},  {"1e-400", 0},
      {"2$3", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.in), c.out) << c.in;
  EXPECT_EQ(Val(QStringLiteral("１")), 0) << "full-width digits are no digits";
}

TEST(VbConvertTest, ToInt16RoundsHalvesToEvenAndReportsMismatchAndOverflow) {
  struct Case {
    const char* in;
    int16_t out;
  } good[] = {
      {"7000", 7000}, {" 12 ", 12},   {"\t5", 5},       {"2.5", 2},
      {"3.5", 4},     {"-2.5", -2},   {"32767", 32767}, {"-32768.5", -32768},
      {"1e3", 1000},  {"&HFFFF", -1}, {"+0.49", 0},     {".5", 0},
      {"1.", 1},
  };
  for (const Case& c : good) EXPECT_EQ(ToInt16(c.in), c.out) << c.in;
  struct Bad {
    const char* in;
    ErrorKind kind;
  } bad[] = {
      {"", ErrorKind::TypeMismatch},    {"   ", ErrorKind::TypeMismatch},
      {"abc", ErrorKind::TypeMismatch}, {"12a", ErrorKind::TypeMismatch},
      {"1e", ErrorKind::TypeMismatch},  {"-", ErrorKind::TypeMismatch},
      {".", ErrorKind::TypeMismatch},   {"1 2", ErrorKind::TypeMismatch},
      {"40000", ErrorKind::Overflow},   {"32767.5", ErrorKind::Overflow},
      {"-32769", ErrorKind::Overflow},  {"1e400", ErrorKind::Overflow},
      {"&H10000", ErrorKind::Overflow},
  };
  // The lambda drops the result. If nothing is raised, ErrorKindOf yields nullopt, which fails the
  // comparison.
  for (const Bad& b : bad) EXPECT_EQ(test::ErrorKindOf([&] { ToInt16(b.in); }), b.kind) << b.in;
}

TEST(VbConvertTest, ToDoubleTakesTheWholeTextAsANumber) {
  EXPECT_EQ(ToDouble(" 42.25 "), 42.25);
  // Underflow is not an error and gives 0, while overflow past the double range is.
  EXPECT_EQ(ToDouble("1e-400"), 0.0);
  EXPECT_EQ(test::ErrorKindOf([] { ToDouble("42x"); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(test::ErrorKindOf([] { ToDouble("-1e999"); }), ErrorKind::Overflow);
}

TEST(VbConvertTest, RoundingToIntegersHalvesToEvenWithinRange) {
  struct Case {
    double in;
    double out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {-2.6, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RoundToInt16(c.in), c.out) << c.in;
  }
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  // -2147483648.5 rounds to the even -2147483648, which is exactly INT32_MIN, whereas 2147483647.5
  // rounds up to 2^31 and overflows.
  EXPECT_EQ(RoundToInt32(-2147483648.5), INT32_MIN);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN counts as out of range and reports Overflow.
  for (double v : {32767.5, -32768.6, nan}) {
    EXPECT_EQ(test::ErrorKindOf([&] { RoundToInt16(v); }), ErrorKind::Overflow) << v;
  }
  EXPECT_EQ(test::ErrorKindOf([] { RoundToInt32(2147483647.5); }), ErrorKind::Overflow);
}

}  // namespace
}  // namespace tobrin::text
