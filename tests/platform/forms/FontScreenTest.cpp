/*
 * Checks font mapping and screen size. Face names resolve to installed Chinese families, and point
 * sizes become pixels at 96 dpi within 1 to 2048. The screen size comes from a "WxH" text in
 * TOBRIN_SCREEN when that parses, and otherwise from Qt.
 */
#include <QFontInfo>
#include <vector>

#include "platform/forms/Font.h"
#include "platform/forms/Screen.h"
#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

TEST(FontTest, OriginalFaceNamesResolveToTheInstalledChineseFamilies) {
  struct Case {
    const char* face;
    const char* family;
  };
  const std::vector<Case> cases = {
      {"宋体", "AR PL UMing CN"},       {"楷体_GB2312", "AR PL UKai CN"},
      {"隶书", "AR PL UKai CN"},        {"华文新魏", "WenQuanYi Micro Hei"},
      {"Arial", "WenQuanYi Micro Hei"},
  };
  for (const Case& c : cases) {
    FontSpec spec;
    spec.name = QString::fromUtf8(c.face);
    EXPECT_EQ(QFontInfo(ToQFont(spec)).family(), QString::fromUtf8(c.family)) << c.face;
  }
}

// Pixels are points * 96 / 72 rounded to nearest: 10.5 gives 14, and 8 gives 10.67 and so 11;
// zero, negative and huge sizes clamp to 1 and 2048.
TEST(FontTest, PointSizesBecomePixelsAt96Dpi) {
  const std::vector<std::pair<double, int>> sizes = {{9, 12},  {10.5, 14},  {12, 16}, {14.25, 19},
                                                     {15, 20}, {15.75, 21}, {18, 24}, {8, 11}};
  for (auto [points, pixels] : sizes) {
    EXPECT_EQ(PointsToPixels(points), pixels) << points;
    FontSpec spec;
    spec.size = points;
    spec.bold = true;
    const QFont f = ToQFont(spec);
    EXPECT_EQ(f.pixelSize(), pixels);
    EXPECT_TRUE(f.bold());
  }
  EXPECT_EQ(PointsToPixels(0), 1);
  EXPECT_EQ(PointsToPixels(-3), 1);
  EXPECT_EQ(PointsToPixels(1e300), 2048);
}

TEST(ScreenTest, OverrideTextIsWidthByHeightAndAnythingElseIsIgnored) {
  EXPECT_EQ(Screen::Parse(QStringLiteral("800x600")), QSize(800, 600));
  EXPECT_EQ(Screen::Parse(QStringLiteral(" 1280X1024 ")), QSize(1280, 1024));
  for (const char* bad :
       {"", "800", "800x", "x600", "0x600", "-800x600", "800x600x2", "8e2x600", "9999999x600"}) {
    EXPECT_FALSE(Screen::Parse(QString::fromUtf8(bad)).has_value()) << bad;
  }
}

TEST(ScreenTest, SizeComesFromTheEnvironmentOrTheOverride) {
  setenv("TOBRIN_SCREEN", "800x600", 1);
  // The variable is read when the Screen is built, so unsetting it straight afterwards keeps 800 x
  // 600; a value that does not parse falls back to Qt's non-empty screen size.
  Screen small;
  unsetenv("TOBRIN_SCREEN");
  EXPECT_EQ(small.WidthPx(), 800);
  EXPECT_DOUBLE_EQ(small.Height(), 600 * 15);
  small.SetOverride(QSize(1280, 1024));
  EXPECT_EQ(small.Size(), QSize(1280, 1024));
  setenv("TOBRIN_SCREEN", "nonsense", 1);
  Screen fromQt;
  unsetenv("TOBRIN_SCREEN");
  EXPECT_FALSE(fromQt.Size().isEmpty());
}

}  // namespace
}  // namespace tobrin::forms::test
