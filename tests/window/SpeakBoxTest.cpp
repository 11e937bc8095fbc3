// Speech bubbles: the shape from the picture, where each position's bubble waits and shows at
// both scales, the fade on its timer, and the reuse of a position's window.
#include <gtest/gtest.h>

#include <QWidget>

#include "table/TableProcedures.h"
#include "tests/window/ChatKit.h"
#include "window/SpeakBox.h"
#include "window/frmSpeakBox.h"

namespace tobrin::test {
namespace {

constexpr int kTwips = 15;
const QByteArray kPhrases =
    text::ToGbk(QStringLiteral("[Phrase2]\r\nnum=2\r\n1=谢谢\r\n2=加油\r\n"));

TEST(SpeakBoxTest, TheRegionIsEveryPixelThatIsNotTheKeyColour) {
  const QRgb k = qRgb(1, 2, 3);
  const QRgb x = qRgb(250, 250, 200);
  const QRgb pixels[3][6] = {{k, k, x, x, k, k}, {k, x, k, x, x, x}, {k, k, k, k, k, k}};
  QImage image(6, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int i = 0; i < 6; ++i) image.setPixel(i, y, pixels[y][i]);
  }
  int32_t key = 0;
  QRegion expected;
  expected += QRect(2, 0, 2, 1);
  expected += QRect(1, 1, 1, 1);
  expected += QRect(3, 1, 3, 1);  // the rightmost column stays inside
  EXPECT_EQ(window::BubbleRegion(image, key), expected);
  EXPECT_EQ(key, 0x030201) << "the top-left pixel's colour, written back";
  // A key given by the caller is used as it is.
  int32_t given = 0xC8FAFA;  // x, as 0x00BBGGRR
  QRegion inverse;
  for (QRect r : {QRect(0, 0, 2, 1), QRect(4, 0, 2, 1), QRect(0, 1, 1, 1), QRect(2, 1, 1, 1),
                  QRect(0, 2, 6, 1)}) {
    inverse += r;
  }
  EXPECT_EQ(window::BubbleRegion(image, given), inverse);
}

// What a table of twips expects of each position's bubble.
struct Place {
  double parkedLeft, parkedTop;  // a negative value: minus the bubble's width or height
  double shownLeft, shownTop;
  double labelLeft, labelTop;
  int widthPx, heightPx;
};
const Place kPlaces[4] = {
    {-1, 8550, 1500, 8550, 260, 180, 174, 92},
    {-1, 3000, 1050, 3000, 570, 350, 198, 92},
    {6150, -1, 6150, 1050, 450, 620, 208, 104},
    {11400, -1, 11400, 3000, 270, 470, 208, 104},
};

TEST(SpeakBoxTest, EachPositionsBubbleWaitsOffTheScreenThenShowsBesideItsSeat) {
  for (bool small : {false, true}) {
    ChatClient cc(small ? QSize(800, 600) : QSize(1280, 1024));
    const double s = small ? 0.78125 : 1.0;
    const table::MainForm& f = cc.f();
    for (int seat = 0; seat < 4; ++seat) {
      const Place& p = kPlaces[seat];
      const std::string at = (small ? "small " : "large ") + std::to_string(seat);
      window::CreateSpeakBox(cc.c(), static_cast<int16_t>(seat));
      window::frmSpeakBox* box = window::FindSpeakBox(cc.c(), seat);
      ASSERT_NE(box, nullptr) << at;
      EXPECT_EQ(box->Caption(), QStringLiteral("speakbox"));
      EXPECT_EQ(box->Tag(), QString::number(seat) + QStringLiteral("speak"));
      EXPECT_TRUE(box->Visible()) << at;
      EXPECT_TRUE(box->TopMost()) << at;
      EXPECT_EQ(box->Width(), p.widthPx * kTwips) << at;
      EXPECT_EQ(box->Height(), p.heightPx * kTwips) << at;
      EXPECT_DOUBLE_EQ(box->Left(), p.parkedLeft < 0 ? -box->Width() : f.Left() + p.parkedLeft * s)
          << at;
      EXPECT_DOUBLE_EQ(box->Top(), p.parkedTop < 0 ? -box->Height() : f.Top() + p.parkedTop * s)
          << at;
      EXPECT_DOUBLE_EQ(box->labPhrase.Left(), p.labelLeft * s) << at;
      EXPECT_DOUBLE_EQ(box->labPhrase.Top(), p.labelTop * s) << at;
      EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("  "));
      // Shaped: the corner is outside, the middle inside.
      EXPECT_FALSE(box->Shape().contains(QPoint(0, 0))) << at;
      EXPECT_TRUE(box->Shape().contains(QPoint(p.widthPx / 2, p.heightPx / 2))) << at;
      box->showMe(static_cast<int16_t>(seat), QStringLiteral("谢谢"), 210, 8, 4, 2000);
      EXPECT_DOUBLE_EQ(box->Left(), f.Left() + p.shownLeft * s) << at;
      EXPECT_DOUBLE_EQ(box->Top(), f.Top() + p.shownTop * s) << at;
      EXPECT_EQ(box->labPhrase.Caption(), QStringLiteral("谢谢"));
    }
  }
}

TEST(SpeakBoxTest, TheBubbleFadesInHoldsAndFadesOutOnItsTimer) {
  ChatClient cc;
  window::CreateSpeakBox(cc.c(), 2);
  window::frmSpeakBox& box = *window::FindSpeakBox(cc.c(), 2);
  // Created, the timer runs without fields and changes nothing.
  const int before = box.Alpha();
  cc.h.Advance(10 * window::kFadeStepMs);
  EXPECT_EQ(box.Alpha(), before);
  box.showMe(2, QStringLiteral("加油"), 210, 8, 4, 2000);
  std::map<int, int> alphaAt;
  for (int tick = 1; tick <= 330; ++tick) {
    cc.h.Advance(window::kFadeStepMs);
    alphaAt[tick] = box.Alpha();
    if (tick == 328) {
      EXPECT_TRUE(box.tmrFadeIn.Enabled());
      EXPECT_TRUE(box.Window()->isVisible());
    }
  }
  EXPECT_EQ(alphaAt[1], 8);
  EXPECT_EQ(alphaAt[2], 16);
  EXPECT_EQ(alphaAt[26], 208);
  EXPECT_EQ(alphaAt[276], 208);
  EXPECT_EQ(alphaAt[277], 206);
  EXPECT_EQ(alphaAt[278], 202);
  EXPECT_EQ(alphaAt[328], 2);
  EXPECT_EQ(alphaAt[329], 2) << "-2 is not applied";
  EXPECT_FALSE(box.tmrFadeIn.Enabled());
  EXPECT_EQ(box.labPhrase.Caption(), QString());
  EXPECT_DOUBLE_EQ(box.Left(), -2 * box.Width());
  EXPECT_FALSE(box.Window()->isVisible())
      << "taken off the screen, where no window manager keeps a part of it";
  EXPECT_TRUE(box.Visible());
  EXPECT_TRUE(box.Loaded()) << "it waits off the screen for the next phrase";
}

int Bubbles(core::Client& c) {
  int n = 0;
  for (forms::Form* form : c.Forms().LoadedForms()) {
    n += form->Caption() == QStringLiteral("speakbox") ? 1 : 0;
  }
  return n;
}

TEST(SpeakBoxTest, APositionKeepsOneWindowUntilTheNextHand) {
  ChatClient cc;
  cc.LoadPhrases(kPhrases);
  cc.Deliver({ChatClient::Phrase(kTopBit, 2, 1)});
  window::frmSpeakBox* first = window::FindSpeakBox(cc.c(), 2);
  ASSERT_NE(first, nullptr);
  cc.h.Advance(1000);
  EXPECT_EQ(first->Alpha(), 208) << "holding";
  // A second phrase a second later restarts the fade in the same window.
  cc.Deliver({ChatClient::Phrase(kTopBit, 2, 2)});
  EXPECT_EQ(window::FindSpeakBox(cc.c(), 2), first);
  EXPECT_EQ(Bubbles(cc.c()), 1);
  EXPECT_EQ(first->labPhrase.Caption(), QStringLiteral("加油"));
  EXPECT_LT(first->Alpha(), 208) << "fading in again";
  // Faded out and parked, it is the one the next phrase brings back.
  cc.h.Advance(400 * window::kFadeStepMs);
  ASSERT_FALSE(first->tmrFadeIn.Enabled());
  cc.Deliver({ChatClient::Phrase(kTopBit, 2, 1)});
  EXPECT_EQ(window::FindSpeakBox(cc.c(), 2), first);
  EXPECT_DOUBLE_EQ(first->Left(), cc.f().Left() + 6150);
  // Phrases from the other positions at once: four bubbles, each on its own timer.
  cc.Deliver({ChatClient::Phrase(kOwnBit, 2, 1), ChatClient::Phrase(kLeftBit, 2, 1),
              ChatClient::Phrase(kRightBit, 2, 2)});
  EXPECT_EQ(Bubbles(cc.c()), 4);
  EXPECT_NE(window::FindSpeakBox(cc.c(), 0)->counter, first->counter);
  // A new hand unloads them; the next phrase makes its window again.
  table::InitTable(cc.c());
  cc.h.Settle();
  EXPECT_EQ(Bubbles(cc.c()), 0);
  cc.Deliver({ChatClient::Phrase(kTopBit, 2, 1)});
  ASSERT_NE(window::FindSpeakBox(cc.c(), 2), nullptr);
  EXPECT_TRUE(window::FindSpeakBox(cc.c(), 2)->tmrFadeIn.Enabled());
  EXPECT_EQ(Bubbles(cc.c()), 1);
}

}  // namespace
}  // namespace tobrin::test
