// The two web panels' answers to their browsers' events, the seat-change caption on the virtual
// clock, and the wealth display's value and tooltip.
#include "core/TableEvents.h"
#include "tests/window/WindowKit.h"
#include "window/WindowProcedures.h"

namespace tobrin::test {
namespace {

class WebPanelsTest : public ::testing::Test {
 protected:
  WindowClient wc;
  table::MainForm& f = wc.f();
  core::Client& c = wc.c();
};

TEST_F(WebPanelsTest, TheAdvertisementPanelShowsInItsFrameUntilANavigationFails) {
  f.WebBrowser1.SetVisible(false);
  f.WebBrowser1.DocumentComplete(QStringLiteral("http://127.0.0.1/ad"));
  EXPECT_TRUE(f.WebBrowser1.Visible());
  EXPECT_EQ(f.WebBrowser1.Left(), f.Bird.Left() + 2);
  EXPECT_EQ(f.WebBrowser1.Top(), f.Bird.Top() + 2);

  f.WebBrowser1.NavigateError(QStringLiteral("http://127.0.0.1/ad"), 404);
  EXPECT_FALSE(f.WebBrowser1.Visible());
  EXPECT_TRUE(c.window.g_vWeb1Failed);
  // Another frame of the page completes later: the panel stays hidden.
  f.WebBrowser1.DocumentComplete(QStringLiteral("http://127.0.0.1/frame"));
  EXPECT_FALSE(f.WebBrowser1.Visible());
}

TEST_F(WebPanelsTest, TheSeatChangePanelHidesAtEveryCompleteAfterAFailure) {
  f.WebBrowser2.SetVisible(false);
  f.WebBrowser2.DocumentComplete(QStringLiteral("http://127.0.0.1/ad.gamead"));
  EXPECT_TRUE(f.WebBrowser2.Visible());
  f.WebBrowser2.NavigateError(QStringLiteral("http://127.0.0.1/ad.gamead"), 500);
  EXPECT_FALSE(f.WebBrowser2.Visible());
  EXPECT_TRUE(c.window.g_bWeb2Failed);
  // The next show makes it visible until its page completes.
  core::ShowSeatShuffle(c);
  EXPECT_TRUE(f.WebBrowser2.Visible());
  f.WebBrowser2.DocumentComplete(QStringLiteral("http://127.0.0.1/ad.gamead"));
  EXPECT_FALSE(f.WebBrowser2.Visible());
  // The advertisement panel is not touched by the other's failure.
  EXPECT_FALSE(c.window.g_vWeb1Failed);
}

TEST_F(WebPanelsTest, TheSeatChangeCaptionGrowsEvery300Milliseconds) {
  core::ShowSeatShuffle(c);
  const std::array<QString, 4>& texts = c.window.g_strShuffleText;
  // The first caption stands for two steps.
  const int expected[] = {0, 0, 1, 2, 3, 0, 1};
  for (int step = 0; step < 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(f.LblShuffle.Caption(), texts[expected[step]]);
    wc.h.Advance(300);
  }
  EXPECT_EQ(texts[3], QStringLiteral("正在随机换座中....."));
}

TEST(MinWealthMultipleTest, TheSmallestPositiveMultipleOrZero) {
  WindowClient wc(QSize(1280, 1024), false);
  struct Case {
    std::array<int32_t, 4> seats;
    int32_t smallest;
  };
  for (const Case& k : {Case{{0, 3, 2, 0}, 2}, Case{{5, 0, 0, 0}, 5}, Case{{0, 0, 0, 0}, 0},
                        Case{{-4, 7, -1, 9}, 7}, Case{{0, 0, 0, -3}, 0}}) {
    wc.c().profiles.g_lngSeatWealth = k.seats;
    EXPECT_EQ(window::MinWealthMultiple(wc.c()), k.smallest);
  }
}

TEST_F(WebPanelsTest, TheWealthTooltipNamesTheMultipleShown) {
  Profile p;
  p.receiverSeat = kOwnBit;
  p.seat = kTopBit;
  p.nickname = QStringLiteral("对家");
  p.wealth = 3;
  wc.Deliver({UserInfo(p)});
  ASSERT_TRUE(f.lbwealth.Visible());
  ASSERT_EQ(f.lbwealth.Caption(), QStringLiteral("3"));
  wc.Hover(f.lbwealth);
  EXPECT_EQ(f.lbwealth.ToolTipText(), QStringLiteral("财富加倍 ×3"));
  EXPECT_EQ(f.Imgwealth.ToolTipText(), QStringLiteral("财富加倍 ×3"));

  // Without a wealth multiple the tooltips stay as they are.
  c.profiles.isWealthMutiple = 0;
  f.lbwealth.SetCaption(QStringLiteral("9"));
  wc.Hover(f.Imgwealth);
  EXPECT_EQ(f.Imgwealth.ToolTipText(), QStringLiteral("财富加倍 ×3"));
}

}  // namespace
}  // namespace tobrin::test
