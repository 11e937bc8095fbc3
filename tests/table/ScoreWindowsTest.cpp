// The score and ranking windows as the user handles them: the five ranking lists pick one hand
// together, a double-click asks for that hand's sheet, the score window is dragged by its body,
// the close buttons hide both.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/forms/Forms.h"
#include "table/Hero.h"
#include "table/Score.h"

namespace tobrin::table {
namespace {

class ScoreWindowsTest : public ::testing::Test {
 protected:
  ScoreWindowsTest()
      : app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
            folder.path()),
        forms(app),
        score(forms),
        hero(forms) {
    for (int k = 1; k <= 30; ++k) {
      hero.Num.AddItem(QString::number(k).rightJustified(12));
      for (int i = 0; i < 4; ++i) hero.Grade[i].AddItem(QString::number(k * (i + 1)));
    }
    hero.ShowHand = [this](int16_t hand) { asked.push_back(hand); };
  }

  void Settle() { static_cast<app::VirtualLoop&>(app.Loop()).Settle(); }

  // The point of a line of a list, in its window.
  QPoint LineAt(forms::ListBox& list, int row) {
    auto* view = static_cast<QAbstractScrollArea*>(list.Widget())->viewport();
    const int h = list.ItemHeightPx();
    return view->mapTo(list.OwnerForm().Window(), QPoint(5, (row - list.TopIndex()) * h + h / 2));
  }
  QWindow* Window(forms::Form& form) { return form.Window()->windowHandle(); }

  std::vector<forms::ListBox*> Lists() {
    return {&hero.Num, &hero.Grade[0], &hero.Grade[1], &hero.Grade[2], &hero.Grade[3]};
  }

  QTemporaryDir folder;
  app::App app;
  forms::Forms forms;
  Score score;
  Hero hero;
  std::vector<int16_t> asked;
};

TEST_F(ScoreWindowsTest, PickingALineInOneRankingListPicksItInAll) {
  hero.Show();
  Settle();
  EXPECT_EQ(hero.Alpha(), 200) << "translucent like every dialog";
  hero.Grade[2].SetTopIndex(3);
  ASSERT_EQ(hero.Grade[2].TopIndex(), 3);
  QTest::mouseClick(Window(hero), Qt::LeftButton, {}, LineAt(hero.Grade[2], 6));
  for (forms::ListBox* list : Lists()) {
    EXPECT_EQ(list->ListIndex(), 6) << list->Name().toStdString() << list->Index();
    EXPECT_EQ(list->TopIndex(), 3) << list->Name().toStdString() << list->Index();
  }
  hero.Num.SetTopIndex(2);
  ASSERT_EQ(hero.Num.TopIndex(), 2);
  QTest::mouseClick(Window(hero), Qt::LeftButton, {}, LineAt(hero.Num, 4));
  for (forms::ListBox* list : Lists()) {
    EXPECT_EQ(list->ListIndex(), 4) << list->Name().toStdString() << list->Index();
    EXPECT_EQ(list->TopIndex(), 2) << list->Name().toStdString() << list->Index();
  }
}

TEST_F(ScoreWindowsTest, ADoubleClickAsksForThatLinesHand) {
  hero.Show();
  Settle();
  QTest::mouseDClick(Window(hero), Qt::LeftButton, {}, LineAt(hero.Num, 1));
  QTest::mouseDClick(Window(hero), Qt::LeftButton, {}, LineAt(hero.Grade[3], 6));
  EXPECT_EQ(asked, (std::vector<int16_t>{2, 7}));
  EXPECT_EQ(hero.Num.ListIndex(), 6);
}

TEST_F(ScoreWindowsTest, TheScoreWindowIsDraggedByItsBodyOnly) {
  score.Show();
  Settle();
  auto drag = [&](QPoint from) {
    QTest::mousePress(Window(score), Qt::LeftButton, {}, from);
    QTest::mouseMove(Window(score), from + QPoint(1, 1));
    QTest::mouseMove(Window(score), from + QPoint(31, -9));
    QTest::mouseRelease(Window(score), Qt::LeftButton, {}, from + QPoint(1, 1));
    Settle();
  };
  const double left = score.Left(), top = score.Top();
  drag(LineAt(score.State[1], 2));
  EXPECT_EQ(score.Left(), left) << "not by a list";
  EXPECT_EQ(score.Top(), top);
  drag(QPoint(155, 200));  // between two columns
  EXPECT_EQ(score.Left(), left + 30 * 15);
  EXPECT_EQ(score.Top(), top - 10 * 15);
}

TEST_F(ScoreWindowsTest, EitherCloseButtonHidesItsWindow) {
  for (forms::Form* form : std::vector<forms::Form*>{&score, &hero}) {
    auto& buttons = form == &score ? score.Image1 : hero.Image1;
    for (int i = 0; i < 2; ++i) {
      form->Show();
      Settle();
      ASSERT_TRUE(form->Visible());
      const QPoint centre = buttons[i].PixelRect().center();
      QTest::mouseClick(Window(*form), Qt::LeftButton, {}, centre);
      EXPECT_FALSE(form->Visible()) << form->Name().toStdString() << i;
    }
  }
}

}  // namespace
}  // namespace tobrin::table
