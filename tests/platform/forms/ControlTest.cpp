/*
 * Checks the form controls that FormsFixture builds. Positions are kept exactly in each
 * container's scale units and rounded only for Qt. Images take their size from pictures, and
 * loaded array elements start as copies of element zero. Stacking works within light and windowed
 * layers. The tests also cover label and picture box painting, skipped repaints for unchanged
 * properties, focus rules and an embedded self-sizing widget. Most tests paint through ShowForm
 * and read pixels back with Grab and At.
 */
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/Embedded.h"
#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

using ControlTest = FormsFixture;

// A QColor built from a QRgb ignores its alpha, so these comparisons look at the colour channels
// alone.
QColor At(const QImage& img, int x, int y) {
  return QColor(img.pixel(x, y));
}

// Surface's unit here is the pixel: the exact 54.6875 and 93.75 are kept, and only PixelRect
// rounds them, to 55 and 94, with 48.4375 becoming 48.
TEST_F(ControlTest, PositionsStayExactInTheContainersUnitsAndOnlyQtSeesWholePixels) {
  form.Load();
  Image& card = form.Card[0];
  card.Move(54.6875, 25, 48.4375, 0.78125 * 120);
  EXPECT_DOUBLE_EQ(card.Left(), 54.6875);
  EXPECT_DOUBLE_EQ(card.Height(), 93.75);
  EXPECT_EQ(card.PixelRect(), QRect(55, 25, 48, 94));

  // On the form itself the unit is the twip.
  form.Direct.Move(150, 75, 300, 37);
  // At 15 twips per pixel, 150, 75 and 300 give 10, 5 and 20, and 37 / 15 = 2.47 rounds to 2.
  EXPECT_EQ(form.Direct.PixelRect(), QRect(10, 5, 20, 2));
  EXPECT_DOUBLE_EQ(form.Surface.ScaleWidth(), 200);
  EXPECT_DOUBLE_EQ(form.ScaleHeight(), 200 * 15);

  // A negative width throws app::RuntimeError before anything is stored.
  EXPECT_THROW(card.SetWidth(-1), app::RuntimeError);
  EXPECT_DOUBLE_EQ(card.Width(), 48.4375) << "a refused value changes nothing";

  // Changing a container's unit keeps its children where they are on the screen.
  form.Surface.SetScaleMode(kScaleTwips);
  // Switching Surface to twips rescales each child, so its left becomes 54.6875 * 15 = 820.3125
  // while its pixel column stays 55.
  EXPECT_DOUBLE_EQ(card.Left(), 54.6875 * 15);
  EXPECT_EQ(card.PixelRect().left(), 55);
}

TEST_F(ControlTest, ImageWithoutStretchTakesItsPicturesSizeInTheContainersUnits) {
  form.Load();
  form.Direct.SetPicture(Solid(16, 12, Qt::blue));
  EXPECT_DOUBLE_EQ(form.Direct.Width(), 240);  // twips
  EXPECT_DOUBLE_EQ(form.Direct.Height(), 180);

  Image& card = form.Card[0];  // stretched: keeps its size
  card.SetPicture(Solid(30, 30, Qt::blue));
  EXPECT_DOUBLE_EQ(card.Width(), 40);
  // With Stretch off the image takes its picture's 30-pixel width at once; a later empty Picture
  // leaves any width as it is.
  card.SetStretch(false);
  EXPECT_DOUBLE_EQ(card.Width(), 30);
  card.SetWidth(12);  // a set size stays until the next picture
  EXPECT_DOUBLE_EQ(card.Width(), 12);
  card.SetPicture(Picture());
  EXPECT_DOUBLE_EQ(card.Width(), 12) << "no picture, no new size";
}

TEST_F(ControlTest, LoadedElementIsAHiddenCopyOfElementZeroAndUnloadRemovesIt) {
  form.Load();
  Image& first = form.Card[0];
  first.SetVisible(true);
  first.SetTag(QStringLiteral("tag"));
  first.SetToolTipText(QStringLiteral("tip"));
  form.Caption[0].SetFont(FontSpec{QStringLiteral("隶书"), 14.25, true});
  form.Caption[0].SetAlignment(kAlignCenter);

  // Load copies element zero, yet each loaded element starts hidden; Count counts the elements
  // present, 0 and 5, while UBound is the highest index, 5.
  form.Card.Load(5);
  form.Caption.Load(2);
  Image& copy = form.Card[5];
  EXPECT_FALSE(copy.Visible());
  EXPECT_TRUE(copy.Stretch());
  EXPECT_EQ(copy.PixelRect(), first.PixelRect());
  EXPECT_EQ(copy.GetPicture().Image(), first.GetPicture().Image());
  EXPECT_EQ(copy.Tag(), QStringLiteral("tag"));
  EXPECT_EQ(copy.Index(), 5);
  Label& label = form.Caption[2];
  EXPECT_EQ(label.Caption(), QStringLiteral("九"));
  EXPECT_EQ(label.Font(), form.Caption[0].Font());
  EXPECT_EQ(label.ForeColor(), Rgb(255, 255, 0));
  EXPECT_EQ(label.Alignment(), kAlignCenter);
  EXPECT_EQ(label.BackStyle(), kBackTransparent);
  EXPECT_EQ(form.Card.Count(), 2);
  EXPECT_EQ(form.Card.UBound(), 5);

  // The copy is independent of its source afterwards.
  copy.Move(1, 2);
  EXPECT_DOUBLE_EQ(first.Left(), 10);

  form.Card.Unload(5);
  EXPECT_FALSE(form.Card.Exists(5));
}

TEST_F(ControlTest, ArrayMisuseRaisesTheOriginalErrors) {
  form.Load();
  form.Card.Load(1);
  struct Case {
    const char* what;
    std::function<void()> act;
    int number;
  };
  const std::vector<Case> cases = {
      {"missing element", [&] { form.Card[2].Left(); }, 340},
      {"load twice", [&] { form.Card.Load(1); }, 360},
      {"negative index", [&] { form.Card.Load(-1); }, 340},
      {"unload a layout element", [&] { form.Card.Unload(0); }, 362},
      {"unload a missing element", [&] { form.Card.Unload(7); }, 340},
  };
  // Each action must throw app::RuntimeError with the listed Number; an action that throws nothing
  // adds a failure, and the loop goes on to the next case.
  for (const Case& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const app::RuntimeError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.what;
    }
  }
}

// Card images lie in the light layer and Lines in the windowed one. At (40, 40), where a and b
// overlap, ZOrder(0) brings a forward and ZOrder(1) sends it back. At (65, 65) the list covers b
// whatever the order.
TEST_F(ControlTest, ZOrderActsWithinALayerAndWindowedControlsStayAboveLightOnes) {
  ShowForm();
  form.Card.Load(1);
  Image& a = form.Card[0];
  Image& b = form.Card[1];
  a.SetPicture(Solid(4, 4, Qt::red));
  b.SetPicture(Solid(4, 4, Qt::blue));
  a.Move(10, 10, 40, 40);
  b.Move(30, 30, 40, 40);
  b.SetVisible(true);
  form.Lines.Move(60, 60, 40, 40);
  form.Lines.SetBackColor(Rgb(255, 255, 255));
  form.Lines.SetBorderStyle(0);

  auto colourAt = [&](int x, int y) { return At(Grab(form.Surface.Widget()), x, y); };
  EXPECT_EQ(colourAt(40, 40), QColor(0, 0, 255)) << "the later element lies on top";
  a.ZOrder(0);
  EXPECT_EQ(colourAt(40, 40), QColor(255, 0, 0));
  EXPECT_EQ(colourAt(65, 65), QColor(255, 255, 255)) << "a light control stays under the list";
  a.ZOrder(1);
  EXPECT_EQ(colourAt(40, 40), QColor(0, 0, 255));
  form.Lines.ZOrder(1);
  EXPECT_EQ(colourAt(65, 65), QColor(255, 255, 255)) << "even sent to the back";

  // The container's order is the widgets' stacking order, light layer first.
  const auto& stack = form.Surface.Children();
  EXPECT_EQ(stack.front(), &a);
  std::vector<QWidget*> expected, actual;
  bool windowedSeen = false;
  // windowedSeen flips at the first windowed control, so any light control after it breaks the
  // light-first order.
  for (Control* c : stack) {
    if (c->ControlLayer() == Layer::Windowed) windowedSeen = true;
    EXPECT_FALSE(windowedSeen && c->ControlLayer() == Layer::Light);
    expected.push_back(c->Widget());
  }
  for (QObject* o : form.Surface.Widget()->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w != nullptr && std::find(expected.begin(), expected.end(), w) != expected.end()) {
      actual.push_back(w);
    }
  }
  EXPECT_EQ(actual, expected);
}

TEST_F(ControlTest, LabelPaintsNoBackgroundWhenTransparentAndSizesItselfToItsText) {
  ShowForm();
  form.Card[0].SetPicture(Solid(4, 4, Qt::red));
  form.Card[0].Move(100, 10, 60, 20);
  Label& l = form.Caption[0];
  // An empty transparent caption lets the red card under it show at (150, 25); once opaque with a
  // black back colour, the label covers that pixel.
  l.SetCaption(QString());
  EXPECT_EQ(At(Grab(form.Surface.Widget()), 150, 25), QColor(255, 0, 0));
  l.SetBackStyle(kBackOpaque);
  l.SetBackColor(Rgb(0, 0, 0));
  EXPECT_EQ(At(Grab(form.Surface.Widget()), 150, 25), QColor(0, 0, 0));

  l.SetFont(FontSpec{QStringLiteral("宋体"), 15, true});
  l.SetCaption(QStringLiteral("扣牌张数：0"));
  l.SetAutoSize(true);
  const double oneLine = l.Height();
  EXPECT_GT(l.Width(), 60);
  // 15 points at 96 dpi is 15 * 96 / 72 = 20 pixels; AutoSize then widens the label with longer
  // text, keeps one line's height and doubles it for CR LF.
  EXPECT_NEAR(oneLine, 20, 4);  // a 15-point font is 20 pixels
  l.SetCaption(QStringLiteral("扣牌张数：10"));
  EXPECT_GT(l.Width(), 100);
  EXPECT_DOUBLE_EQ(l.Height(), oneLine);
  l.SetCaption(QStringLiteral("扣牌\r\n张数"));
  EXPECT_NEAR(l.Height(), 2 * oneLine, 2) << "CR LF breaks the line";
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The filter stays installed until this object is destroyed, which the loop below does at the
  // end of each case, so each case counts on its own.
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(ControlTest, SettingAPropertyToTheValueItHasRepaintsNothing) {
  ShowForm();
  Label& label = form.Caption[0];
  Image& card = form.Card[0];
  card.SetVisible(true);
  const Picture red = Solid(8, 8, Qt::red);
  card.SetPicture(red);
  loop.Settle();
  const struct {
    const char* what;
    QWidget* widget;
    std::function<void()> same, changed;
  } cases[] = {
      {"caption", label.Widget(), [&] { label.SetCaption(QStringLiteral("九")); },
       [&] { label.SetCaption(QStringLiteral("十")); }},
      {"fore colour", label.Widget(), [&] { label.SetForeColor(label.ForeColor()); },
       [&] { label.SetForeColor(Rgb(255, 0, 0)); }},
      {"font", label.Widget(), [&] { label.SetFont(label.Font()); },
       [&] { label.SetFontBold(!label.FontBold()); }},
      {"alignment", label.Widget(), [&] { label.SetAlignment(label.Alignment()); },
       [&] { label.SetAlignment(kAlignCenter); }},
      {"enabled", label.Widget(), [&] { label.SetEnabled(true); },
       [&] { label.SetEnabled(false); }},
      {"picture", card.Widget(), [&] { card.SetPicture(card.GetPicture()); },
       [&] { card.SetPicture(Solid(8, 8, Qt::blue)); }},
  };
  for (const auto& c : cases) {
    // Each case first sets the current value and must cause no paint once Settle has let pending
    // work run; a different value must then cause at least one.
    PaintCounter counter(c.widget);
    c.same();
    loop.Settle();
    EXPECT_EQ(counter.paints, 0) << c.what;
    c.changed();
    loop.Settle();
    EXPECT_GT(counter.paints, 0) << c.what << ": a change repaints";
  }
  // The picture set again still gives an image without Stretch its picture's size back.
  card.SetStretch(false);
  card.SetWidth(3);
  // Setting the same picture again still resizes a non-stretched image, here from 3 back to the
  // picture's 8 pixels.
  card.SetPicture(card.GetPicture());
  EXPECT_DOUBLE_EQ(card.Width(), 8);
}

TEST_F(ControlTest, PictureBoxPaintsPicturesIntoItsSurfaceAndStartsAgainOnANewPicture) {
  ShowForm();
  PictureBox& s = form.Surface;
  s.SetPicture(Solid(200, 150, Qt::gray));
  // The 80 x 60 copy covers pixels 0 to 79 and 0 to 59, so (79, 59) is yellow and (81, 61) is
  // still gray.
  s.PaintPicture(Solid(80, 60, Qt::yellow), 0, 0);
  QImage img = Grab(s.Widget());
  EXPECT_EQ(At(img, 79, 59), QColor(Qt::yellow));
  EXPECT_EQ(At(img, 81, 61), QColor(Qt::gray));
  // Stretched onto a given rectangle, from a part of the source.
  s.PaintPicture(Solid(10, 10, Qt::blue), 150, 110, 20, 20, 0, 0, 5, 5);
  img = Grab(s.Widget());
  EXPECT_EQ(At(img, 169, 129), QColor(Qt::blue));
  EXPECT_EQ(At(img, 171, 131), QColor(Qt::gray));

  s.SetPicture(Picture());
  img = Grab(s.Widget());
  EXPECT_EQ(At(img, 10, 10), QColor(0, 128, 0)) << "back to the background colour";
  EXPECT_EQ(At(img, 160, 120), QColor(0, 128, 0));
}

TEST_F(ControlTest, FocusGoesOnlyToAShownEnabledControl) {
  form.Load();
  // SetFocus throws while the form is hidden, and with kind InvalidProcedureCall while the control
  // itself is hidden.
  EXPECT_THROW(form.Box.SetFocus(), app::RuntimeError) << "the form is hidden";
  ShowForm();
  form.Box.SetVisible(false);
  try {
    form.Box.SetFocus();
    ADD_FAILURE();
  } catch (const app::RuntimeError& e) {
    EXPECT_EQ(e.Kind(), app::ErrorKind::InvalidProcedureCall);
  }
  form.Box.SetVisible(true);
  form.Box.SetFocus();
  EXPECT_TRUE(form.Box.HasFocus());
}

// A widget of another layer that sizes itself, as the animated picture control does.
class SelfSizing : public QWidget {
 public:
  explicit SelfSizing(int side, QWidget* parent) : QWidget(parent), side_(side) {}
  // Grow resizes the widget to twice its side by its side, 60 x 30 for a side of 30.
  void Grow() { resize(side_ * 2, side_); }

 private:
  int side_;
};

TEST_F(ControlTest, EmbeddedWidgetFillsItsControlAndResizesItWhenItSizesItself) {
  ShowForm();
  Embedded<SelfSizing> player(form.Surface, QStringLiteral("GIFplayer"), 30);
  player.Move(20, 30, 50, 40);
  // The embedded widget fills its control from (0, 0); when it resizes itself, the control takes
  // the new 60 x 30 in Surface's pixels and keeps its left of 20.
  EXPECT_EQ(player->geometry(), QRect(0, 0, 50, 40));
  player->Grow();
  EXPECT_DOUBLE_EQ(player.Width(), 60);
  EXPECT_DOUBLE_EQ(player.Height(), 30);
  EXPECT_DOUBLE_EQ(player.Left(), 20);
  EXPECT_EQ(player.ControlLayer(), Layer::Windowed);
}

}  // namespace
}  // namespace tobrin::forms::test
