/*
 * Drives the shown test form with Qt's synthesized mouse, key and input-method events, sent to its
 * native window or to one control's widget, and checks which handlers fire, in what order and with
 * what arguments. Each test sets handlers as lambdas that append to a shared log, sends input, and
 * compares the log with the expected entries. Mouse handlers get button, shift, x and y in the
 * target's own scale: pixels on the surface and the controls on it, twips on the bare form. Keys
 * come as virtual key codes with shift bits.
 */
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QWindow>
#include <string>
#include <vector>

#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

struct InputTest : FormsFixture {
  std::vector<std::string> log;
  // This is the form's native window. SetUp fails the test before its body runs if Show gave no
  // handle, so every test may send events to it.
  QWindow* win = nullptr;

  void SetUp() override {
    ShowForm();
    win = form.Window()->windowHandle();
    ASSERT_NE(win, nullptr);
  }
  void Note(const std::string& s) { log.push_back(s); }
  // Formats one mouse event as "what button shift x,y". Coordinates are cut to int so that 5.0
  // prints as 5 and not as 5.000000.
  static std::string Mouse(const char* what, int b, int s, double x, double y) {
    return std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }
  // Hooks the four mouse and click events of the Card array. The first handler argument is the
  // element index, and it goes into the tag, so "down0" means Card(0).
  void LogCard() {
    form.Card.MouseDown = [&](int i, int b, int s, double x, double y) {
      Note(Mouse(("down" + std::to_string(i)).c_str(), b, s, x, y));
    };
    form.Card.MouseUp = [&](int i, int b, int s, double x, double y) {
      Note(Mouse(("up" + std::to_string(i)).c_str(), b, s, x, y));
    };
    form.Card.Click = [&](int i) { Note("click" + std::to_string(i)); };
    form.Card.DblClick = [&](int i) { Note("dbl" + std::to_string(i)); };
  }
};

TEST_F(InputTest, MouseEventsCarryButtonShiftAndCoordinatesInTheTargetsUnits) {
  LogCard();
  form.Direct.MouseDown = [&](int b, int s, double x, double y) {
    Note(Mouse("direct", b, s, x, y));
  };
  form.Surface.MouseDown = [&](int b, int s, double x, double y) {
    Note(Mouse("surface", b, s, x, y));
  };
  // Card(0) lies at 10, 20 on the surface (pixels); Direct at 10, 10 px on the form (twips).
  QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(15, 27));
  // Card(0) spans 10..50 by 20..70 on the surface, so 49,69 still hits it, at 39,49 inside. The
  // right button reports 2 and Shift reports 1.
  QTest::mouseClick(win, Qt::RightButton, Qt::ShiftModifier, QPoint(49, 69));
  // 150,140 misses the card and lands on the surface, which starts at the window origin, so it
  // gets the same point. Control reports 2. Only the surface's MouseDown is hooked, so the release
  // logs nothing.
  QTest::mousePress(win, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 140));
  QTest::mouseRelease(win, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 140));
  loop.Settle();
  EXPECT_EQ(log,
            (std::vector<std::string>{"down0 1 0 5,7", "up0 1 0 5,7", "click0", "down0 2 1 39,49",
                                      "up0 2 1 39,49", "click0", "surface 1 2 150,140"}));

  // The surface lies over Direct; on a bare form the same point comes in twips.
  log.clear();
  // With the surface hidden, Direct takes the point. It sits at 150,150 twips, which is 10,10 px
  // at 15 twips per pixel, so 12,13 px is 2,3 px inside it and is reported as 30,45 twips.
  form.Surface.SetVisible(false);
  loop.Settle();
  QTest::mousePress(win, Qt::LeftButton, {}, QPoint(12, 13));
  QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(12, 13));
  loop.Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"direct 1 0 30,45"}));
}

TEST_F(InputTest, ReleaseOutsideIsNoClickAndADoubleClickFollowsTheOriginalsOrder) {
  LogCard();
  QTest::mousePress(win, Qt::LeftButton, {}, QPoint(15, 27));
  QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(120, 130));  // still the card's release
  // The release at 120,130 still goes to the card that took the press, at 110,110 from its corner.
  // It brings no Click because it fell outside the card.
  EXPECT_EQ(log, (std::vector<std::string>{"down0 1 0 5,7", "up0 1 0 110,110"}));

  log.clear();
  // The second press of a double click comes as DblClick rather than MouseDown, so the order is
  // down, up, click, dbl, up.
  QTest::mouseDClick(win, Qt::LeftButton, {}, QPoint(15, 27));
  EXPECT_EQ(log, (std::vector<std::string>{"down0 1 0 5,7", "up0 1 0 5,7", "click0", "dbl0",
                                           "up0 1 0 5,7"}));
}

TEST_F(InputTest, MoveReportsTheButtonsHeldAndADisabledLabelLetsTheSurfaceHaveTheMouse) {
  std::vector<std::string> moves;
  form.Card.MouseMove = [&](int, int b, int, double x, double y) {
    moves.push_back(Mouse("card", b, 0, x, y));
  };
  form.Surface.MouseMove = [&](int b, int, double x, double y) {
    moves.push_back(Mouse("surface", b, 0, x, y));
  };
  // The first move, with no button held, reports 0 at 10,10 on the card. The move while the left
  // button is down reports 1 at 12,11.
  QTest::mouseMove(win, QPoint(20, 30));
  QTest::mousePress(win, Qt::LeftButton, {}, QPoint(20, 30));
  QTest::mouseMove(win, QPoint(22, 31));
  QTest::mouseRelease(win, Qt::LeftButton, {}, QPoint(22, 31));
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves.front(), "card 0 0 10,10");
  EXPECT_EQ(moves.back(), "card 1 0 12,11");

  // Caption(0) lies at 100, 10; disabled, its clicks reach the surface under it.
  int labelDowns = 0;
  std::vector<std::string> downs;
  form.Caption.MouseDown = [&](int, int, int, double, double) { ++labelDowns; };
  form.Surface.MouseDown = [&](int b, int s, double x, double y) {
    downs.push_back(Mouse("surface", b, s, x, y));
  };
  // While the label is enabled, the click reaches only the label. The surface logs a down only
  // after the label is disabled.
  QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(105, 15));
  form.Caption[0].SetEnabled(false);
  QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(105, 15));
  EXPECT_EQ(labelDowns, 1);
  EXPECT_EQ(downs, (std::vector<std::string>{"surface 1 0 105,15"}));
}

TEST_F(InputTest, AHandlerMayUnloadTheElementItsEventCameFrom) {
  // Card(1) is placed at 60..90 by 20..50 px, so 70,30 hits it and not Card(0).
  form.Card.Load(1);
  form.Card[1].SetVisible(true);
  form.Card[1].Move(60, 20, 30, 30);
  loop.Settle();
  int ups = 0;
  form.Card.MouseDown = [&](int i, int, int, double, double) {
    if (i == 1) form.Card.Unload(1);
  };
  form.Card.MouseUp = [&](int, int, int, double, double) { ++ups; };
  QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(70, 30));
  loop.Settle();
  EXPECT_FALSE(form.Card.Exists(1));
  // Unloading the element inside its own MouseDown drops the MouseUp that would follow. It shows
  // no error box and does not end the program.
  EXPECT_EQ(ups, 0);
  EXPECT_TRUE(static_cast<app::RecordingMessageBoxes&>(app.Boxes()).shown.empty());
  EXPECT_FALSE(app.Ended());
}

TEST_F(InputTest, KeysCarryVirtualKeyCodesAndTheFormSeesThemFirstWithKeyPreview) {
  form.Box.SetFocus();
  form.Box.KeyDown = [&](int& k, int s) {
    Note("down " + std::to_string(k) + " " + std::to_string(s));
  };
  form.Box.KeyPress = [&](int& a) { Note("press " + std::to_string(a)); };
  form.Box.KeyUp = [&](int& k, int) { Note("up " + std::to_string(k)); };
  form.Surface.KeyDown = [&](int& k, int) { Note("surface " + std::to_string(k)); };
  form.Form_KeyDown = [&](int& k, int) { Note("form " + std::to_string(k)); };
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::vector<std::string> expect;
  };
  // Each row lists what the box logs for one key click. F1 has no character, so it gives no
  // KeyPress. C gives KeyPress 99 for lowercase c, while KeyDown and KeyUp carry the key code 67.
  // Shift+F3 first logs the Shift key itself (16) with shift state 1.
  const std::vector<Key> keys = {
      {Qt::Key_F1, {}, {"down 112 0", "up 112"}},
      {Qt::Key_Escape, {}, {"down 27 0", "press 27", "up 27"}},
      {Qt::Key_Return, {}, {"down 13 0", "press 13", "up 13"}},
      {Qt::Key_C, {}, {"down 67 0", "press 99", "up 67"}},
      {Qt::Key_F3, Qt::ShiftModifier, {"down 16 1", "down 114 1", "up 114", "up 16"}},
  };
  for (const Key& k : keys) {
    log.clear();
    QTest::keyClick(form.Box.Widget(), k.key, k.mods);
    EXPECT_EQ(log, k.expect) << k.key;
  }
  log.clear();
  // Alt alone reports key 18 with shift state 4.
  QTest::keyClick(form.Box.Widget(), Qt::Key_Alt);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "down 18 4");

  // With KeyPreview on, Form_KeyDown runs before the focused box's KeyDown. The surface's handler
  // never runs because it does not have the focus.
  form.SetKeyPreview(true);
  log.clear();
  QTest::keyClick(form.Box.Widget(), Qt::Key_F2);
  EXPECT_EQ(log, (std::vector<std::string>{"form 113", "down 113 0", "up 113"}));
}

TEST_F(InputTest, KeyPressMayCancelOrChangeTheCharacterAndMaxLengthLimitsOnlyTyping) {
  form.Box.SetFocus();
  form.Box.KeyPress = [&](int& a) {
    if (a == 'x') a = 0;
    if (a == 'b') a = 'B';
  };
  // The limit is 5. x is cancelled by setting it to 0 and b becomes B. After a, B, c, d, e the box
  // is full, so f and g are refused.
  QTest::keyClicks(form.Box.Widget(), QStringLiteral("axbcdefg"));
  EXPECT_EQ(form.Box.Text(), QStringLiteral("aBcde")) << "x dropped, b changed, 5 at most";

  form.Box.SetText(QStringLiteral("12345678"));  // code may go past the limit
  EXPECT_EQ(form.Box.Text(), QStringLiteral("12345678"));
  form.Box.SetSelStart(8);
  // The caret sits at the end of 8 characters, already past the limit, so typing 9 adds nothing.
  QTest::keyClick(form.Box.Widget(), Qt::Key_9);
  EXPECT_EQ(form.Box.Text(), QStringLiteral("12345678"));
  // Four backspaces leave 1234. Then x is still cancelled, y fills the fifth place, and z and 9
  // are refused.
  for (int i = 0; i < 4; ++i) QTest::keyClick(form.Box.Widget(), Qt::Key_Backspace);
  QTest::keyClicks(form.Box.Widget(), QStringLiteral("xyz9"));
  EXPECT_EQ(form.Box.Text(), QStringLiteral("1234y"));

  // An input method's text goes through KeyPress and the limit as well.
  form.Box.SetText(QStringLiteral("你"));
  form.Box.SetSelStart(1);
  std::vector<int> typed;
  form.Box.KeyPress = [&](int& a) { typed.push_back(a); };
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("好吗朋友们啊"));
  // Six characters are committed after the one already there. KeyPress sees all six, starting with
  // 0x597D, but only four fit under the limit of 5.
  QApplication::sendEvent(form.Box.Widget(), &commit);
  EXPECT_EQ(form.Box.Text(), QStringLiteral("你好吗朋友"));
  EXPECT_EQ(typed.size(), 6u);
  EXPECT_EQ(typed.front(), 0x597D);
}

TEST_F(InputTest, ChangeFollowsEveryChangeOfTheTextAndSelectionIsInCharacters) {
  form.Box.SetMaxLength(0);
  std::vector<QString> changes;
  form.Box.Change = [&] { changes.push_back(form.Box.Text()); };
  form.Box.SetFocus();
  // Each typed character raises Change, giving "a" and then "ab". Setting the same text a second
  // time raises none.
  QTest::keyClicks(form.Box.Widget(), QStringLiteral("ab"));
  form.Box.SetText(QStringLiteral("你对某人说 ：x"));
  form.Box.SetText(QStringLiteral("你对某人说 ：x"));  // the same text: no change
  EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("ab"),
                                           QStringLiteral("你对某人说 ：x")}));
  // SelStart counts characters. The text holds 8: five CJK characters, a space, a full-width colon
  // and x. So 99 is cut back to 8, and start 2 with length 3 selects the three characters after
  // 你对.
  form.Box.SetSelStart(99);
  EXPECT_EQ(form.Box.SelStart(), 8);
  form.Box.SetSelStart(2);
  form.Box.SetSelLength(3);
  EXPECT_EQ(form.Box.SelText(), QStringLiteral("某人说"));

  // A Change handler that sets the text again sees its own change once more.
  changes.clear();
  form.Box.Change = [&] {
    changes.push_back(form.Box.Text());
    if (form.Box.Text().startsWith(QStringLiteral("你"))) form.Box.SetText(QStringLiteral("x"));
  };
  // Backspace deletes the selected 某人说. The handler sees "你对 ：x" and sets "x", and that nested
  // change calls it once more. There the startsWith test fails, so it stops.
  QTest::keyClick(form.Box.Widget(), Qt::Key_Backspace);
  EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("你对 ：x"), QStringLiteral("x")}));
}

// Typing delivered inside a pumping wait of another handler: an error of the Change handler ends
// the program through the guard and never travels through Qt's event delivery.
TEST_F(InputTest, UserEventsInsideAnotherHandlerRunGuarded) {
  form.Box.SetFocus();
  form.Box.Change = [&] { app::Raise(app::ErrorKind::Overflow, "in Change"); };
  bool handlerWentOn = false;
  // OnTimer turns itself off first so it fires only once. It then types A while still inside its
  // own handler.
  form.Tick.OnTimer = [&] {
    form.Tick.SetEnabled(false);
    QTest::keyClick(form.Box.Widget(), Qt::Key_A);
    handlerWentOn = true;
  };
  form.Tick.SetEnabled(true);
  loop.Advance(100);
  // The Change error is caught around that handler and not passed on into OnTimer, so OnTimer runs
  // to its end. The error shows one message box that must mention 6, and the app ends.
  EXPECT_TRUE(handlerWentOn);
  auto& boxes = static_cast<app::RecordingMessageBoxes&>(app.Boxes());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("6")));
  EXPECT_TRUE(app.Ended());
}

TEST_F(InputTest, FocusEventsAndKeysStayWithTheControlThatHasTheFocus) {
  std::vector<std::string> seen;
  form.Box.GotFocus = [&] { seen.push_back("box got"); };
  form.Box.LostFocus = [&] { seen.push_back("box lost"); };
  form.Surface.GotFocus = [&] { seen.push_back("surface got"); };
  form.Surface.KeyDown = [&](int& k, int) { seen.push_back("surface " + std::to_string(k)); };
  form.Box.SetFocus();
  // Moving the focus from the box to the surface gives the box's LostFocus before the surface's
  // GotFocus. F1 sent to the surface's widget then reaches its KeyDown as 112.
  form.Surface.SetFocus();
  QTest::keyClick(form.Surface.Widget(), Qt::Key_F1);
  EXPECT_EQ(seen, (std::vector<std::string>{"box got", "box lost", "surface got", "surface 112"}));

  // Clicking a light control on the surface gives the surface the focus.
  form.Box.SetFocus();
  seen.clear();
  // 15,27 lies on Card(0). Clicking it moves the focus to the surface that holds the card.
  QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(15, 27));
  EXPECT_EQ(seen, (std::vector<std::string>{"box lost", "surface got"}));
}

}  // namespace
}  // namespace tobrin::forms::test
