/*
 * Exercises the form's list box: items, selection and Click from code, the error numbers of
 * out-of-range calls, TopIndex limits, and picking lines with the mouse and the keys. SetUp only
 * loads the form and counts every Click. Only the last test shows the form, so the others work on
 * a hidden list.
 */
#include <QWindow>
#include <functional>
#include <vector>

#include "tests/platform/forms/FormsFixture.h"

namespace tobrin::forms::test {
namespace {

struct ListBoxTest : FormsFixture {
  ListBox& list = form.Lines;
  int clicks = 0;
  void SetUp() override {
    form.Load();
    list.Click = [&] { ++clicks; };
  }
  void Fill(int n) {
    // Adds n lines "1".."n", each padded on the left to 12 characters.
    for (int i = 0; i < n; ++i) list.AddItem(QString::number(i + 1).rightJustified(12));
  }
};

TEST_F(ListBoxTest, ItemsSelectionAndClickFromCode) {
  list.AddItem(QStringLiteral("b"));
  // Inserting at 0 puts a before b, giving a, b, c. SetListIndex(1) then selects b and raises
  // Click once.
  list.AddItem(QStringLiteral("a"), 0);
  list.AddItem(QStringLiteral("c"));
  list.SetListIndex(1);
  EXPECT_EQ(list.Text(), QStringLiteral("b"));
  EXPECT_EQ(clicks, 1);
  list.SetListIndex(1);
  EXPECT_EQ(clicks, 1) << "no change, no Click";

  list.RemoveItem(0);  // the selection follows its line
  EXPECT_EQ(list.ListIndex(), 0);
  list.AddItem(QStringLiteral("first"), 0);
  EXPECT_EQ(list.ListIndex(), 1);
  list.RemoveItem(1);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.List(0), QStringLiteral("first"));
  // Past the end or below 0, List returns an empty string rather than failing.
  EXPECT_EQ(list.List(5), QString());
  EXPECT_EQ(list.List(-1), QString());
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.Text(), QString());
}

TEST_F(ListBoxTest, OutOfRangeUsesRaiseTheOriginalErrors) {
  Fill(2);
  // Each call is out of range for a list of two items, and each must throw the error number paired
  // with it.
  const std::vector<std::pair<std::function<void()>, int>> cases = {
      {[&] { list.RemoveItem(2); }, 5},           {[&] { list.AddItem(QString(), 4); }, 5},
      {[&] { list.SetListIndex(2); }, 380},       {[&] { list.SetListIndex(-2); }, 380},
      {[&] { list.SetTopIndex(-1); }, 380},       {[&] { list.SetTopIndex(2); }, 380},
      {[&] { list.SetList(3, QString()); }, 381},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    try {
      cases[i].first();
      ADD_FAILURE() << "case " << i;
    } catch (const app::RuntimeError& e) {
      EXPECT_EQ(e.Number(), cases[i].second) << "case " << i;
    }
  }
  // None of the failing calls changed the list.
  EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(ListBoxTest, TopIndexScrollsAsFarAsTheListGoesEvenWhileHidden) {
  list.SetBorderStyle(0);
  const int rows = list.VisibleRows();
  ASSERT_GE(rows, 2);
  Fill(rows + 5);
  list.SetTopIndex(list.ListCount() - 1);  // the chat log's "show the newest line"
  EXPECT_EQ(list.TopIndex(), 5) << "the last page is shown";
  list.SetTopIndex(2);
  EXPECT_EQ(list.TopIndex(), 2);

  ListBox& short_ = list;
  short_.Clear();
  Fill(1);
  short_.SetTopIndex(0);
  EXPECT_EQ(short_.TopIndex(), 0);
}

TEST_F(ListBoxTest, UserPicksALineWithTheMouseOrTheKeys) {
  ShowForm();
  Fill(3);
  int dbl = 0;
  std::vector<int> downsSeenAt;
  list.DblClick = [&] { ++dbl; };
  list.MouseDown = [&](int, int, double, double) { downsSeenAt.push_back(list.ListIndex()); };
  list.SetBorderStyle(0);
  loop.Settle();
  QWindow* win = form.Window()->windowHandle();
  const QPoint origin = list.PixelRect().topLeft();
  const int h = list.ItemHeightPx();
  // origin plus h + h/2 is the middle of the second line, index 1.
  QTest::mouseClick(win, Qt::LeftButton, {}, origin + QPoint(5, h + h / 2));
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downsSeenAt, (std::vector<int>{-1})) << "MouseDown comes before the selection";
  QTest::mouseClick(win, Qt::LeftButton, {}, origin + QPoint(5, h + h / 2));
  EXPECT_EQ(clicks, 2) << "every click on a line is a Click";
  // 2h+1 lies just inside the third line, index 2.
  QTest::mouseDClick(win, Qt::LeftButton, {}, origin + QPoint(5, 2 * h + 1));
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(dbl, 1);

  QTest::keyClick(list.Widget(), Qt::Key_Up);
  EXPECT_EQ(list.ListIndex(), 1);
  QTest::keyClick(list.Widget(), Qt::Key_End);
  EXPECT_EQ(list.ListIndex(), 2);
  const int before = clicks;
  QTest::keyClick(list.Widget(), Qt::Key_Down);  // already the last line
  EXPECT_EQ(clicks, before);
}

}  // namespace
}  // namespace tobrin::forms::test
