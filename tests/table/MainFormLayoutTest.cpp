// The table window as it stands before any code runs: every control of the design layout with its
// kind, nesting, rectangle, visibility, stretch, picture, colours and fonts, the timers, and the
// rendered window compared with stored reference pictures (regenerated on purpose only, with
// TOBRIN_UPDATE_REFERENCE=1).

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/forms/Forms.h"
#include "table/MainForm.h"
#include "tests/support/TestPaths.h"

namespace tobrin::table {
namespace {

using forms::Control;
using forms::Rgb;

// Members are built in declaration order: the app owns a VirtualLoop and recording message boxes,
// then the forms and the table form are built on it. SetUp only loads the form, so each test sees
// the design state before any table code runs.
struct MainFormLayoutTest : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(0),
               std::make_unique<app::RecordingMessageBoxes>(), "/tmp"};
  // The cast holds because the loop handed to app above is a VirtualLoop; the tests settle it
  // before grabbing pictures.
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  forms::Forms forms{app};
  MainForm form{forms};

  void SetUp() override { form.Load(); }

  // Searches linearly by name and index, where -1 matches a control that is not in an array.
  // Returns nullptr when nothing matches, and the layout test asserts against that.
  Control* Find(const QString& name, int index) {
    for (Control* c : form.Controls()) {
      if (c->Name() == name && c->Index() == index) return c;
    }
    return nullptr;
  }
};

// The control classes a row of kOnTable may name; IsKind maps each one to a dynamic_cast.
enum Kind { kImage, kLabel, kPictureBox, kListBox, kTextBox, kCustom };

struct Expected {
  const char* name;
  int index;  // -1: not an array
  Kind kind;
  double left, top, width, height;
  bool visible;
  bool stretch;  // images only
  bool picture;  // images and picture boxes: has a layout picture
};

// Pic1's children, in pixels (the design table of the window).
const std::vector<Expected> kOnTable = {
    {"Tou", 0, kImage, 6, 12, 70, 62, true, true, false},
    {"AnNiu", 0, kImage, 40, 424, 65, 33, true, true, false},
    {"Operation", 0, kImage, 376, 320, 65, 41, false, true, false},
    {"cardImage0", 0, kImage, 352, 280, 81, 97, false, true, false},
    {"cardImage1", 0, kImage, 512, 328, 81, 97, true, true, false},
    {"cardImage2", 0, kImage, 562, 280, 81, 97, true, true, false},
    {"cardImage3", 0, kImage, 664, 280, 81, 97, true, true, false},
    {"Dianpai0", 0, kImage, 360, 448, 73, 97, true, false, false},
    {"Dianpai1", 0, kImage, 480, 448, 73, 97, true, false, false},
    {"Dianpai2", 0, kImage, 584, 448, 73, 89, true, false, false},
    {"Dianpai3", 0, kImage, 680, 448, 73, 89, true, false, false},
    {"kouPai", 0, kImage, 136, 592, 65, 81, true, false, false},
    {"shanImage", 0, kImage, 472, 160, 81, 89, false, true, false},
    {"shanImage", 1, kImage, 568, 160, 81, 89, false, false, false},
    {"shanImage", 2, kImage, 680, 160, 73, 89, false, false, false},
    {"imgVezrakuang", 0, kImage, 272, 312, 5, 5, false, true, true},
    {"OK", 0, kImage, 152, 280, 70, 29, false, false, true},
    {"Time_Img", -1, kImage, 16, 240, 81, 38, false, true, true},
    {"Bird", -1, kImage, 936, 680, 82, 80, true, true, true},
    {"imgDinglan", -1, kImage, 0, 0, 1024, 90, true, false, true},
    {"imgDilan", -1, kImage, 0, 656, 1024, 117, true, false, true},
    {"imgLocation", -1, kImage, 632, 664, 394, 39, true, false, true},
    {"imgword1", -1, kImage, 640, 672, 57, 13, true, true, false},
    {"imgword2", -1, kImage, 640, 688, 57, 13, true, true, false},
    {"Bank", -1, kImage, 416, 424, 55, 31, true, false, true},
    {"Imgwealth", -1, kImage, 8, 504, 80, 29, false, false, true},
    {"ImgShuffle", -1, kImage, 176, 552, 185, 35, true, false, true},
    {"ImgProp", 0, kImage, 280, 408, 75, 35, false, false, false},
    {"Nid", 0, kLabel, 160, 8, 161, 25, true, false, false},
    {"Cash", 0, kLabel, 160, 40, 161, 17, true, false, false},
    {"Level", 0, kLabel, 160, 56, 161, 17, true, false, false},
    {"Location", -1, kLabel, 760, 664, 161, 25, true, false, false},
    {"Number", -1, kLabel, 64, 248, 24, 24, false, false, false},
    {"Label3", -1, kLabel, 300, 112, 129, 33, false, false, false},
    {"Label4", -1, kLabel, 660, 112, 137, 33, false, false, false},
    {"lbfont", 0, kLabel, 432, 296, 179, 27, false, false, false},
    {"lbfont", 1, kLabel, 440, 320, 179, 27, false, false, false},
    {"lbfont", 2, kLabel, 432, 352, 179, 27, false, false, false},
    {"lbwealth", -1, kLabel, 56, 504, 60, 28, false, false, false},
    {"Lbchat", -1, kLabel, 594, 695, 25, 33, true, false, false},
    {"LblShuffle", -1, kLabel, 248, 592, 185, 25, false, false, false},
    {"Proponeself", -1, kLabel, 320, 312, 113, 121, true, false, false},
    {"Sysmsg", 0, kListBox, 312, 696, 281, 14, false, false, false},
    {"Sysmsg", 1, kListBox, 312, 712, 281, 14, false, false, false},
    {"Chat", -1, kTextBox, 314, 732, 250, 29, false, false, false},
    {"Pic2", -1, kPictureBox, 840, 780, 804, 604, false, false, true},
    {"GIFplayer", -1, kCustom, 440, 312, 169, 89, false, false, false},
};

// True when c is of the named forms class or derives from it; the final return is reached only for
// a value outside the enum.
bool IsKind(Control* c, Kind k) {
  switch (k) {
    case kImage:
      return dynamic_cast<forms::Image*>(c) != nullptr;
    case kLabel:
      return dynamic_cast<forms::Label*>(c) != nullptr;
    case kPictureBox:
      return dynamic_cast<forms::PictureBox*>(c) != nullptr;
    case kListBox:
      return dynamic_cast<forms::ListBox*>(c) != nullptr;
    case kTextBox:
      return dynamic_cast<forms::TextBox*>(c) != nullptr;
    case kCustom:
      return dynamic_cast<forms::CustomControl*>(c) != nullptr;
  }
  return false;
}

// The window is measured in twips: 15360 x 11520 at 15 twips per pixel is 1024 x 768, the same as
// Pic1's pixel rectangle.
TEST_F(MainFormLayoutTest, WindowAndSurfacesAreMeasuredAsTheLayoutSays) {
  EXPECT_EQ(form.BorderStyle(), forms::kBorderNone);
  EXPECT_EQ(form.ScaleMode(), forms::kScaleTwips);
  EXPECT_DOUBLE_EQ(form.Width(), 15360);
  EXPECT_DOUBLE_EQ(form.Height(), 11520);
  EXPECT_EQ(&form.Pic1.Parent(), &form);
  EXPECT_EQ(form.Pic1.ScaleMode(), forms::kScalePixels);
  EXPECT_EQ(form.Pic1.PixelRect(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(form.Pic1.BackColor(), Rgb(0, 128, 0));
  EXPECT_EQ(form.Pic1.GetPicture().Size(), QSize(1024, 768));
  EXPECT_EQ(form.Pic2.GetPicture().Size(), QSize(800, 600));
  for (forms::PictureBox* p : {&form.pic3, &form.pic4}) {
    EXPECT_EQ(&p->Parent(), &form);
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->GetPicture().Size(), QSize(1024, 768));
  }
  // The two hidden tables must hold distinct pictures, not one picture shared.
  EXPECT_NE(form.pic3.GetPicture().Image(), form.pic4.GetPicture().Image())
      << "green and blue tables";
}

TEST_F(MainFormLayoutTest, EveryControlOfTheTableHasItsKindRectVisibilityStretchAndPicture) {
  for (const Expected& e : kOnTable) {
    // The trace names the row, so a failure shows which control and index it came from.
    SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
    Control* c = Find(QString::fromUtf8(e.name), e.index);
    // An ASSERT ends the whole test, so when one control is missing, the rows after it are not
    // checked.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(IsKind(c, e.kind));
    // Every row is a child of Pic1, so its rectangle is in Pic1's pixel scale rather than the
    // window's twips.
    EXPECT_EQ(&c->Parent(), &form.Pic1);
    EXPECT_DOUBLE_EQ(c->Left(), e.left);
    EXPECT_DOUBLE_EQ(c->Top(), e.top);
    EXPECT_DOUBLE_EQ(c->Width(), e.width);
    EXPECT_DOUBLE_EQ(c->Height(), e.height);
    EXPECT_EQ(c->Visible(), e.visible);
    // The stretch column counts only for images, and the picture column only for images and
    // picture boxes; other kinds ignore both.
    if (auto* image = dynamic_cast<forms::Image*>(c)) {
      EXPECT_EQ(image->Stretch(), e.stretch);
      EXPECT_EQ(!image->GetPicture().IsNull(), e.picture);
    }
    if (auto* box = dynamic_cast<forms::PictureBox*>(c)) {
      EXPECT_EQ(!box->GetPicture().IsNull(), e.picture);
    }
  }
  // The arrays hold only their layout elements.
  EXPECT_EQ(form.cardImage0.Count(), 1);
  EXPECT_EQ(form.shanImage.Count(), 3);
  EXPECT_EQ(form.lbfont.Count(), 3);
  EXPECT_EQ(form.Sysmsg.Count(), 2);
  // The self-sizing labels take their text's size, whatever the layout's rectangle.
  EXPECT_DOUBLE_EQ(form.Label2.Left(), 8);
  EXPECT_TRUE(form.Label2.AutoSize());
  EXPECT_TRUE(form.LbProp.AutoSize());
  EXPECT_FALSE(form.Proponeself.Enabled());
  // These controls carry a custom 32 x 32 mouse icon. cardImage1[0], checked after the loop, keeps
  // the default pointer as the contrast case.
  const std::vector<forms::Control*> custom = {&form.cardImage0[0], &form.AnNiu[0],
                                               &form.Bank,          &form.Lbchat,
                                               &form.imgword1,      &form.ImgProp[0]};
  for (forms::Control* c : custom) {
    EXPECT_EQ(c->MousePointer(), forms::kPointerCustom) << c->Name().toStdString();
    EXPECT_EQ(c->MouseIcon().picture.Size(), QSize(32, 32));
  }
  EXPECT_EQ(form.cardImage1[0].MousePointer(), forms::kPointerDefault);
}

TEST_F(MainFormLayoutTest, LabelsListsAndTheChatBoxHaveTheirCaptionsColoursAndFonts) {
  struct LabelCase {
    forms::Label* label;
    QString caption;
    forms::OleColor fore;
    QString font;
    double size;
    bool bold;
    int alignment;
  };
  const QString song = QStringLiteral("宋体");
  const QString covered = QStringLiteral("扣牌张数：0");
  const std::vector<LabelCase> cases = {
      {&form.Nid[0], QString(), Rgb(128, 255, 255), song, 9, false, forms::kAlignLeft},
      {&form.Level[0], QString(), Rgb(128, 255, 255), song, 10.5, false, forms::kAlignLeft},
      {&form.Location, QString(), Rgb(0, 255, 0), song, 12, false, forms::kAlignLeft},
      {&form.Number, QStringLiteral("9"), Rgb(0, 255, 0), song, 18, false, forms::kAlignCenter},
      {&form.Label2, covered, Rgb(255, 255, 0), song, 15, true, forms::kAlignLeft},
      {&form.Label4, covered, Rgb(255, 255, 0), song, 15, true, forms::kAlignLeft},
      {&form.lbfont[1], QStringLiteral("最少金币定倍数"), Rgb(255, 255, 0),
       QStringLiteral("楷体_GB2312"), 14.25, true, forms::kAlignCenter},
      {&form.lbwealth, QStringLiteral("10"), Rgb(0, 255, 0), song, 18, false, forms::kAlignLeft},
      {&form.Lbchat, QString(), forms::kSysWindowText, song, 9, false, forms::kAlignLeft},
      {&form.LblShuffle, QStringLiteral("正在进入游戏......."), Rgb(192, 0, 0), song, 14.25, false,
       forms::kAlignCenter},
      {&form.LbProp, QStringLiteral("LbProp"), Rgb(0, 0, 192), song, 15, true, forms::kAlignLeft},
  };
  // Besides caption, colour, font and alignment, every listed label must also have a transparent
  // background.
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.label->Name().toStdString());
    EXPECT_EQ(c.label->Caption(), c.caption);
    EXPECT_EQ(c.label->ForeColor(), c.fore);
    EXPECT_EQ(c.label->Font().name, c.font);
    EXPECT_DOUBLE_EQ(c.label->Font().size, c.size);
    EXPECT_EQ(c.label->Font().bold, c.bold);
    EXPECT_EQ(c.label->Alignment(), c.alignment);
    EXPECT_EQ(c.label->BackStyle(), forms::kBackTransparent);
  }
  // The three lbfont labels show their own caption as a tooltip.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form.lbfont[i].ToolTipText(), form.lbfont[i].Caption());

  // Both system message lists and the chat box share a black background but differ in text colour;
  // the chat box also limits input to 100 characters.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(form.Sysmsg[i].BackColor(), Rgb(0, 0, 0));
    EXPECT_EQ(form.Sysmsg[i].ForeColor(), Rgb(128, 255, 128));
  }
  EXPECT_EQ(form.Chat.BackColor(), Rgb(0, 0, 0));
  EXPECT_EQ(form.Chat.ForeColor(), Rgb(128, 255, 255));
  EXPECT_EQ(form.Chat.MaxLength(), 100);
  EXPECT_DOUBLE_EQ(form.Chat.Font().size, 15.75);
}

TEST_F(MainFormLayoutTest, ChromeLiesOnTheWindowUnderTheTableAndTheTimersAreOff) {
  EXPECT_FALSE(form.Skin.Visible());
  EXPECT_EQ(form.Skin.GetPicture().Size(), QSize(46, 220));
  EXPECT_DOUBLE_EQ(form.Skin.Width(), 690);
  // Close and minimise each have four elements. Element 0 is 240 twips (16 pixels) wide and has no
  // picture yet; elements 1 to 3 are hidden 16 x 16 pictures.
  for (auto* arr : {&form.ImgClose, &form.ImgMin}) {
    EXPECT_EQ(arr->Count(), 4);
    EXPECT_DOUBLE_EQ((*arr)[0].Width(), 240);
    EXPECT_TRUE((*arr)[0].GetPicture().IsNull()) << "the frame routine gives it picture 1";
    for (int i = 1; i < 4; ++i) {
      EXPECT_FALSE((*arr)[i].Visible());
      EXPECT_EQ((*arr)[i].GetPicture().Size(), QSize(16, 16));
    }
  }
  EXPECT_EQ(form.ImgClose[0].ToolTipText(), QStringLiteral("关闭"));
  EXPECT_EQ(form.ImgMin[0].ToolTipText(), QStringLiteral("最小化"));
  EXPECT_EQ(form.lcaption.Caption(), QStringLiteral("Tobrin"));
  // Light controls of the window always lie under the windowed table surface.
  const auto& stack = form.Children();
  // Pic1 must come last in the window's child list.
  EXPECT_EQ(stack.back(), &form.Pic1);

  struct TimerCase {
    forms::Timer* timer;
    int interval;
  };
  // Intervals are in milliseconds, and every timer must be off when the form has only been loaded.
  for (const TimerCase& t : std::vector<TimerCase>{{&form.TimerBong, 50},
                                                   {&form.TimerProp, 50},
                                                   {&form.TimerChat, 800},
                                                   {&form.Timerformer, 3000},
                                                   {&form.TimerShuffle, 1000},
                                                   {&form.TimerKeepAlive, 5000},
                                                   {&form.TimerMusic, 500}}) {
    EXPECT_EQ(t.timer->Interval(), t.interval) << t.timer->Name().toStdString();
    EXPECT_FALSE(t.timer->Enabled()) << t.timer->Name().toStdString();
  }
  // The socket must not be opened by loading the form.
  EXPECT_EQ(form.Winsock1.State(), net::TcpSocket::kClosed);
}

// Pixels further apart than a little font-hinting noise, as a share of the picture.
double DifferentShare(const QImage& a, const QImage& b) {
  // Pictures of different sizes count as wholly different, so they fail any threshold.
  if (a.size() != b.size()) return 1.0;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    // Scan lines are read as QRgb, so both pictures must be 32-bit; the callers convert to RGB32
    // first.
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d =
          std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      // A pixel counts when its largest channel difference exceeds 48 of 255: (100, 100, 100)
      // against (130, 160, 100) differs by 60 and is counted.
      if (d > 48) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

void CompareWithReference(const QImage& actual, const QString& name) {
  const QString reference = test::SourceDir() + "/tests/table/reference/" + name;
  // With the variable set, the picture overwrites the reference and the test passes without
  // comparing.
  if (std::getenv("TOBRIN_UPDATE_REFERENCE") != nullptr) {
    ASSERT_TRUE(actual.save(reference)) << reference.toStdString();
    return;
  }
  QImage expected(reference);
  ASSERT_FALSE(expected.isNull()) << "missing " << reference.toStdString();
  expected = expected.convertToFormat(QImage::Format_RGB32);
  const double share = DifferentShare(actual, expected);
  // The limit is 0.2% of the pixels: on a 1024 x 768 shot, up to 1572 of 786432 may differ.
  if (share > 0.002) {
    // ScratchDir empties its folder first, so only this run's picture is left for inspection.
    const QString out = test::ScratchDir("layout_" + QFileInfo(name).baseName()) + "/" + name;
    actual.save(out);
    FAIL() << name.toStdString() << ": " << share * 100 << "% of the pixels differ; see "
           << out.toStdString();
  }
}

TEST_F(MainFormLayoutTest, DesignLayoutLooksAsItsReference) {
  form.Show();
  // Settling the loop first lets pending layout and painting finish before the window is grabbed.
  loop.Settle();
  const QImage shot = form.Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(1024, 768));
  CompareWithReference(shot, QStringLiteral("mainform_design.png"));
}

// The small layout's table: Pic2's picture painted into the cleared Pic1 at Pic2's size, on an
// 800 x 600 window (the rest of the small layout is start-up's).
TEST_F(MainFormLayoutTest, SmallTableLooksAsItsReference) {
  // Moves are given in twips: 800 * 15 = 12000 twips makes an 800-pixel-wide window and table.
  form.Move(0, 0, 800 * 15, 600 * 15);
  form.Pic1.Move(0, 0, 800 * 15, 600 * 15);
  // Clearing Pic1's picture first means only Pic2's picture, drawn at Pic2's scale size, shows on
  // the table.
  form.Pic1.SetPicture(forms::Picture());
  form.Pic1.PaintPicture(form.Pic2.GetPicture(), 0, 0, form.Pic2.ScaleWidth(),
                         form.Pic2.ScaleHeight());
  form.Show();
  loop.Settle();
  const QImage shot = form.Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(800, 600));
  CompareWithReference(shot, QStringLiteral("mainform_small.png"));
}

}  // namespace
}  // namespace tobrin::table
