#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

using FormTest = FormsFixture;

TEST_F(FormTest, FirstUseLoadsOnceAndUnloadReturnsEverythingToTheLayout) {
  int loads = 0, unloads = 0;
  form.Form_Load = [&] { ++loads; };
  form.Form_Unload = [&](int&) { ++unloads; };
  EXPECT_FALSE(form.Loaded());

  EXPECT_DOUBLE_EQ(form.Card[0].Left(), 10);  // reading a control loads its form
  form.Show();
  form.Show();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(form.designs, 1);

  form.Card.Load(3);
  form.Card[0].Move(1, 2, 3, 4);
  form.Caption[0].SetCaption(QStringLiteral("changed"));
  form.Box.SetText(QStringLiteral("abc"));
  form.Lines.AddItem(QStringLiteral("x"));
  form.SetTag(QStringLiteral("t"));
  form.Tick.SetEnabled(true);
  ASSERT_TRUE(form.Unload());
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(form.Window()->isVisible());
  EXPECT_FALSE(form.Tick.LoopTimer().Enabled()) << "unloading stops the form's timers";

  // The next use loads again, from the layout.
  EXPECT_FALSE(form.Card.Exists(3));
  EXPECT_EQ(form.Card[0].Left(), 10);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(form.Caption[0].Caption(), QStringLiteral("九"));
  EXPECT_EQ(form.Box.Text(), QString());
  EXPECT_EQ(form.Lines.ListCount(), 0);
  EXPECT_EQ(form.Tag(), QString());
  EXPECT_FALSE(form.Tick.Enabled());
  EXPECT_EQ(form.Tick.Interval(), 100);
  EXPECT_FALSE(form.Visible()) << "a reloaded form starts hidden";
}

TEST_F(FormTest, QueryUnloadOrUnloadCancelKeepsTheFormAndUnloadInsideUnloadIsIgnored) {
  form.Show();
  int cancelWith = 1;
  std::vector<int> modes;
  form.Form_QueryUnload = [&](int& cancel, int mode) {
    modes.push_back(mode);
    cancel = cancelWith;
  };
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(form.Window()->isVisible());

  cancelWith = 0;
  form.Form_Unload = [&](int& cancel) { cancel = -1; };
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.Loaded());

  int inner = 0;
  form.Form_Unload = [&](int&) { inner += form.Unload() ? 1 : 0; };
  EXPECT_TRUE(form.Unload());
  EXPECT_EQ(inner, 1);
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(modes, (std::vector<int>{kUnloadByCode, kUnloadByCode, kUnloadByCode}));
}

TEST_F(FormTest, ClosingTheWindowUnloadsThroughTheControlMenuMode) {
  form.Show();
  int mode = -1;
  form.Form_QueryUnload = [&](int&, int m) { mode = m; };
  form.Window()->close();
  loop.Settle();
  EXPECT_EQ(mode, kUnloadFromMenu);
  EXPECT_FALSE(form.Loaded());
}

TEST_F(FormTest, RegistryListsLoadedFormsInLoadOrderAndDropsRunTimeInstancesAfterUnload) {
  TestForm second(forms, QStringLiteral("Second"));
  second.Load();
  form.Load();
  std::vector<QString> names;
  for (Form* f : forms.LoadedForms()) names.push_back(f->Name());
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Second"), QStringLiteral("TestForm")}));

  // Two bubbles of one window class, found by Tag as the table reset does.
  for (int seat : {0, 2}) {
    Form& bubble = forms.Adopt(std::make_unique<TestForm>(forms, QStringLiteral("bubble")));
    bubble.SetCaption(QStringLiteral("speakbox"));
    bubble.SetTag(QString::number(seat) + QStringLiteral("speak"));
  }
  int unloaded = 0;
  for (Form* f : forms.LoadedForms()) {
    if (f->Tag() == QStringLiteral("2speak")) unloaded += f->Unload() ? 1 : 0;
  }
  EXPECT_EQ(unloaded, 1);
  int bubbles = 0;
  for (Form* f : forms.LoadedForms()) bubbles += f->Caption() == QStringLiteral("speakbox");
  EXPECT_EQ(bubbles, 1);
  forms.Collect();  // the unloaded instance is destroyed; nothing refers to it
  EXPECT_EQ(forms.LoadedForms().size(), 3u);
}

TEST_F(FormTest, GeometryInTwipsAndResizeOnSizeChangesFirstShowAndWindowState) {
  int resizes = 0;
  std::vector<int> statesSeen;
  form.Form_Resize = [&] {
    ++resizes;
    statesSeen.push_back(form.WindowState());
  };
  form.Load();
  resizes = 0;
  statesSeen.clear();

  form.Move(150, 300, 15600, 11940);
  EXPECT_EQ(form.Window()->size(), QSize(1040, 796));
  EXPECT_EQ(form.Window()->pos(), QPoint(10, 20));
  EXPECT_EQ(resizes, 1);
  form.SetHeight(11941);  // the same pixel size
  EXPECT_EQ(resizes, 1);
  EXPECT_DOUBLE_EQ(form.Height(), 11941);
  EXPECT_DOUBLE_EQ(form.ScaleWidth(), 15600);

  form.Show();
  EXPECT_EQ(resizes, 2) << "the first show raises Resize";
  form.Hide();
  form.Show();
  EXPECT_EQ(resizes, 2);

  form.SetWindowState(kStateMinimized);
  form.SetWindowState(kStateMinimized);
  form.SetWindowState(kStateNormal);
  EXPECT_EQ(statesSeen.back(), kStateNormal);
  EXPECT_EQ(resizes, 4);
  EXPECT_EQ(statesSeen[2], kStateMinimized);
  EXPECT_TRUE(form.Visible()) << "a minimised form stays visible";

  TestForm other(forms, QStringLiteral("Other"));
  other.Load();
  other.Move(0, 0, 3000, 1500);
  other.CenterOn(form);
  EXPECT_DOUBLE_EQ(other.Left(), 150 + (15600 - 3000) / 2.0);
  EXPECT_DOUBLE_EQ(other.Top(), 300 + (11941 - 1500) / 2.0);

  EXPECT_THROW(form.SetWidth(-1), app::RuntimeError);
}

TEST_F(FormTest, TheFormKnowsWhereTheWindowSystemPutItAndKeepsItsOwnMovesToTheTwip) {
  ShowForm();
  form.Move(1237.5, 307.5);
  form.Move(2002.5, 907.5);  // asked before the window system reported the first move
  loop.Settle();
  EXPECT_DOUBLE_EQ(form.Left(), 2002.5);
  EXPECT_DOUBLE_EQ(form.Top(), 907.5);

  // Moved by the window system itself, as a window manager's drag does.
  form.Window()->windowHandle()->setFramePosition(QPoint(200, 210));
  loop.Settle();
  EXPECT_DOUBLE_EQ(form.Left(), 3000);
  EXPECT_DOUBLE_EQ(form.Top(), 3150);
  TestForm other(forms, QStringLiteral("Other"));
  other.Load();
  other.Move(0, 0, 3000, 1500);
  other.CenterOn(form);
  EXPECT_DOUBLE_EQ(other.Left(), 3000 + (form.Width() - 3000) / 2);
}

TEST_F(FormTest, TheFocusOfAFormGoesToItsActiveControl) {
  ShowForm();
  int boxGot = 0, boxLost = 0;
  form.Box.GotFocus = [&] { ++boxGot; };
  form.Box.LostFocus = [&] { ++boxLost; };
  form.Box.SetFocus();
  form.SetFocus();
  loop.Settle();
  EXPECT_TRUE(form.Box.HasFocus());
  EXPECT_EQ(boxGot, 1);
  EXPECT_EQ(boxLost, 0);

  // A form whose controls never had the focus gives it to the first that can take it.
  TestForm other(forms, QStringLiteral("Other"));
  other.Show();
  other.SetFocus();
  loop.Settle();
  EXPECT_TRUE(other.Surface.HasFocus());
  EXPECT_TRUE(other.Window()->isActiveWindow());
}

TEST_F(FormTest, AWindowThatNeverTakesTheKeyboardLeavesItWithTheActiveOne) {
  ShowForm();
  form.Box.SetFocus();
  TestForm bubble(forms, QStringLiteral("Bubble"));
  bubble.SetNoActivate(true);
  EXPECT_TRUE(bubble.Window()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  int activations = 0;
  bubble.Form_Activate = [&] { ++activations; };
  // This platform activates every window it shows: the bubble hands the activation back.
  bubble.Show();
  bubble.SetFocus();
  loop.Settle();
  EXPECT_TRUE(form.Active());
  EXPECT_TRUE(form.Box.HasFocus());
  EXPECT_FALSE(bubble.Active());
  EXPECT_EQ(activations, 0);
  ASSERT_TRUE(bubble.Unload());
  EXPECT_FALSE(bubble.NoActivate()) << "the layout's windows are ordinary ones";
}

TEST_F(FormTest, AWindowShownWithoutActivationLeavesTheKeyboardUntilThePlayerTurnsToIt) {
  ShowForm();
  form.Box.SetFocus();
  loop.Settle();
  TestForm sheet(forms, QStringLiteral("Sheet"));
  int activations = 0;
  sheet.Form_Activate = [&] { ++activations; };
  // This platform activates every window it shows: the sheet hands that activation back.
  sheet.ShowWithoutActivation();
  loop.Settle();
  EXPECT_TRUE(sheet.Visible());
  EXPECT_TRUE(form.Active());
  EXPECT_TRUE(form.Box.HasFocus());
  EXPECT_EQ(activations, 0);
  sheet.ShowWithoutActivation();  // brought forward only
  loop.Settle();
  EXPECT_TRUE(form.Box.HasFocus());
  EXPECT_EQ(activations, 0);

  // Once the mouse has come into it, an activation is the player's (a click).
  sheet.Hide();
  sheet.ShowWithoutActivation();
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(sheet.Window(), &enter);
  loop.Settle();
  EXPECT_TRUE(sheet.Active());
  EXPECT_EQ(activations, 1);

  // A window of ours asked for the keyboard meanwhile: that one has it.
  form.SetFocus();
  sheet.Hide();
  loop.Settle();
  sheet.ShowWithoutActivation();
  TestForm dialog(forms, QStringLiteral("Dialog"));
  dialog.Show();
  loop.Settle();
  EXPECT_TRUE(dialog.Active());
  EXPECT_EQ(activations, 1);

  // Shown as usual, it takes the keyboard.
  sheet.Hide();
  sheet.Show();
  loop.Settle();
  EXPECT_TRUE(sheet.Active());
  EXPECT_EQ(activations, 2);
}

// Turned to by the program, or by the player's click, before the window system's activation of
// the quiet show arrives: that activation is the window's own.
TEST_F(FormTest, AWindowShownWithoutActivationTakesTheKeyboardOnceTurnedTo) {
  struct Case {
    const char* name;
    std::function<void(TestForm&)> turn;
    int buttonClicks;
  };
  const Case cases[] = {
      {"shown as usual", [](TestForm& sheet) { sheet.Show(); }, 0},
      {"given the focus", [](TestForm& sheet) { sheet.SetFocus(); }, 0},
      {"its button clicked",
       [](TestForm& sheet) {
         QTest::mouseClick(sheet.Window()->windowHandle(), Qt::LeftButton, {}, QPoint(30, 45));
       },
       1},
  };
  ShowForm();
  for (const Case& k : cases) {
    form.SetFocus();
    loop.Settle();
    ASSERT_TRUE(form.Active()) << k.name;
    TestForm sheet(forms, QStringLiteral("Sheet"));
    int activations = 0, clicks = 0;
    sheet.Form_Activate = [&] { ++activations; };
    sheet.Card.Click = [&](int) { ++clicks; };
    sheet.ShowWithoutActivation();
    k.turn(sheet);
    loop.Settle();
    EXPECT_TRUE(sheet.Active()) << k.name;
    EXPECT_EQ(activations, 1) << k.name;
    EXPECT_FALSE(form.Active()) << k.name;
    EXPECT_EQ(clicks, k.buttonClicks) << k.name;
  }
}

TEST_F(FormTest, AnOwnedWindowIsATransientOfItsOwnersWindowAcrossUnloads) {
  ShowForm();
  TestForm card(forms, QStringLiteral("Card"));
  TestForm other(forms, QStringLiteral("Other"));
  card.SetOwner(&form);
  for (int round = 0; round < 2; ++round) {
    card.Show();
    other.Show();
    ASSERT_NE(card.Window()->windowHandle(), nullptr);
    EXPECT_EQ(card.Window()->windowHandle()->transientParent(), form.Window()->windowHandle());
    EXPECT_EQ(other.Window()->windowHandle()->transientParent(), nullptr);
    ASSERT_TRUE(card.Unload());
  }
}

TEST_F(FormTest, AWindowParkedOffTheScreenIsTakenOffItUntilItComesBack) {
  ShowForm();
  const double width = form.Width();
  form.SetLeft(-width);
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(form.Window()->isVisible()) << "no window manager may pull a part of it back";
  form.Hide();
  form.Show();
  EXPECT_FALSE(form.Window()->isVisible());
  form.SetLeft(-width + 15);  // one pixel of it on the screen
  EXPECT_TRUE(form.Window()->isVisible());
  form.SetLeft(-2 * width);
  EXPECT_FALSE(form.Window()->isVisible());
  form.Move(300, 300);
  EXPECT_TRUE(form.Window()->isVisible());
  EXPECT_EQ(form.Window()->pos(), QPoint(20, 20));
}

TEST_F(FormTest, WindowStateGoesThroughTheReplaceableMinimiser) {
  std::vector<int> applied;
  forms.applyWindowState = [&](QWidget&, int state) { applied.push_back(state); };
  form.SetWindowState(kStateMinimized);  // hidden: nothing reaches the window yet
  EXPECT_TRUE(applied.empty());
  form.Show();
  form.SetWindowState(kStateNormal);
  EXPECT_EQ(applied, (std::vector<int>{kStateMinimized, kStateNormal}));
}

// The window system's reports, as the window manager makes them on the player's gestures.
TEST_F(FormTest, AReportOfAStateAskedBeforeTheLastRequestIsLateUntilTheWindowSystemConfirmsIt) {
  std::vector<int> applied;
  forms.applyWindowState = [&](QWidget&, int state) { applied.push_back(state); };
  std::vector<int> statesSeen;
  form.Form_Resize = [&] { statesSeen.push_back(form.WindowState()); };
  form.Show();
  form.SetWindowState(kStateMinimized);
  form.SetWindowState(kStateNormal);
  form.SetWindowState(kStateMinimized);
  ASSERT_EQ(applied.size(), 3u);
  statesSeen.clear();

  // Still "normal" from the request before the last: no change of ours.
  form.Window()->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(form.WindowState(), kStateMinimized);
  EXPECT_TRUE(statesSeen.empty());

  // Once the last request is confirmed, the player's restore at once after it is the player's.
  form.Window()->setWindowState(Qt::WindowMinimized);
  form.Window()->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(form.WindowState(), kStateNormal);
  EXPECT_EQ(statesSeen, (std::vector<int>{kStateNormal}));
}

struct HideCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++count;
    return false;
  }
};

TEST_F(FormTest, WindowPropertiesReachTheQtWindow) {
  form.Show();
  QWidget* w = form.Window();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Test window"));
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);

  form.SetAlpha(200);
  EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
  form.SetAlpha(300);  // outside 0..255: kept as it was
  EXPECT_EQ(form.Alpha(), 200);

  HideCounter hides;
  w->installEventFilter(&hides);
  form.SetTopMost(true);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(hides.count, 0) << "the window is never taken off the screen for it";
  form.SetTopMost(false);
  EXPECT_FALSE(w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);

  QRegion bubble(QRect(0, 0, 50, 20));
  bubble += QRect(10, 20, 5, 5);
  form.SetShape(bubble);
  EXPECT_EQ(w->mask(), bubble);
  form.SetShape(QRegion());
  EXPECT_TRUE(w->mask().isEmpty());

  form.SetKeyPreview(true);
  EXPECT_TRUE(form.KeyPreview());

  // Only a sizable border lets the window manager resize the window.
  EXPECT_EQ(w->minimumSize(), QSize(300, 200));
  EXPECT_EQ(w->maximumSize(), QSize(300, 200));
  form.SetBorderStyle(kBorderSizable);
  EXPECT_EQ(w->minimumSize(), QSize(0, 0));
  EXPECT_EQ(w->size(), QSize(300, 200));
}

TEST_F(FormTest, PaintPictureDrawsIntoThePersistentBackgroundInTheFormsUnits) {
  form.Load();
  form.SetBackColor(Rgb(0, 0, 255));
  QImage skin(46, 220, QImage::Format_ARGB32);
  skin.fill(Qt::white);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 8; ++x) skin.setPixel(x, y, qRgb(255, 0, 0));
  }
  // The top-left corner of the skin (0, 0, 120, 300 twips) stretched onto 240 x 600 twips.
  form.PaintPicture(Picture::FromImage(skin), 4000, 0, 240, 600, 0, 0, 120, 300);
  const QImage bg = form.BackgroundImage().Image();
  EXPECT_EQ(QColor(bg.pixel(4000 / 15 + 1, 1)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(bg.pixel(4000 / 15 + 15, 39)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(bg.pixel(4000 / 15 + 17, 41)), QColor(0, 0, 255));
  form.Cls();
  EXPECT_EQ(QColor(form.BackgroundImage().Image().pixel(4000 / 15 + 1, 1)), QColor(0, 0, 255));
  EXPECT_THROW(form.PaintPicture(Picture(), 0, 0), app::RuntimeError);
}

TEST_F(FormTest, FormTimerFiresOnTheLoopClockAndReturnsToItsDesignInterval) {
  int ticks = 0;
  form.Tick.OnTimer = [&] { ++ticks; };
  form.Tick.SetEnabled(true);
  loop.Advance(350);
  EXPECT_EQ(ticks, 3);
  form.Tick.SetInterval(10);
  loop.Advance(50);
  EXPECT_EQ(ticks, 8);
  form.Unload();
  loop.Advance(1000);
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(form.Tick.Interval(), 100);
}

TEST_F(FormTest, EventsFromTheWindowSystemRunGuardedAndStopAfterTheEnd) {
  ShowForm();
  bool inside = false;
  form.Form_MouseDown = [&](int, int, double, double) {
    inside = app.Loop().InsideCallback();
    app.End(0);
  };
  QTest::mousePress(form.Window(), Qt::LeftButton, {}, QPoint(250, 180));
  EXPECT_TRUE(inside);
  EXPECT_TRUE(app.Ended()) << "End unwound to the guard, not through Qt";
  int after = 0;
  form.Form_MouseUp = [&](int, int, double, double) { ++after; };
  QTest::mouseRelease(form.Window(), Qt::LeftButton, {}, QPoint(250, 180));
  EXPECT_EQ(after, 0);
}

TEST_F(FormTest, ActivationIsReportedAndTheWindowFollowsTheMouseWhileDragged) {
  int activations = 0;
  form.Form_Activate = [&] { ++activations; };
  ShowForm();
  EXPECT_EQ(activations, 1);

  // Dragged by a control on it (the frame's drag strip): no window manager here, so the form
  // follows the mouse itself until the button is released; the moves are the drag's.
  QWindow* win = form.Window()->windowHandle();
  int moves = 0;
  form.Surface.MouseMove = [&](int, int, double, double) { ++moves; };
  form.Surface.MouseDown = [&](int, int, double, double) { form.StartDrag(); };
  const double left = form.Left(), top = form.Top();
  QTest::mousePress(win, Qt::LeftButton, {}, QPoint(150, 140));
  moves = 0;  // Qt moves the pointer onto the pressed point first
  QTest::mouseMove(win, QPoint(151, 141));
  QTest::mouseMove(win, QPoint(171, 131));
  // The window moved under the mouse: the same screen point is now 20 left and 10 lower in it.
  QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(151, 141));
  loop.Settle();
  EXPECT_DOUBLE_EQ(form.Left(), left + 20 * 15);
  EXPECT_DOUBLE_EQ(form.Top(), top - 10 * 15);
  EXPECT_EQ(moves, 0);
  QTest::mouseMove(win, QPoint(100, 140));
  EXPECT_EQ(moves, 1) << "the drag is over";
  // The control it was dragged by holds the mouse no longer: a move beside it reaches the form.
  int formMoves = 0;
  form.Form_MouseMove = [&](int, int, double, double) { ++formMoves; };
  QTest::mouseMove(win, QPoint(250, 100));
  EXPECT_EQ(formMoves, 1);
  EXPECT_EQ(moves, 1);
}

}  // namespace
}  // namespace tobrin::forms::test
