// A table waiting for another seat repaints only what changes on it: the countdown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QScopeGuard>
#include <QWidget>

#include "tests/table/TableKit.h"

namespace tobrin::test {
namespace {

// Counts the paint events of every widget of the application, by object name.
class PaintLog : public QObject {
 public:
  PaintLog() { qApp->installEventFilter(this); }
  ~PaintLog() override { qApp->removeEventFilter(this); }
  QMap<QWidget*, int> paints;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints[static_cast<QWidget*>(o)];
    return false;
  }
};

TEST(IdleTable, WhileAnotherSeatThinksOnlyTheCountdownRepaints) {
  // The chat box's caret blinks on the wall clock, not on the table's tick: a slow run would see it
  // repaint. Holding it still leaves only what the tick paints.
  const auto restoreFlash =
      qScopeGuard([ms = QApplication::cursorFlashTime()] { QApplication::setCursorFlashTime(ms); });
  QApplication::setCursorFlashTime(0);
  TableClient tc;
  tc.SeatFour();
  tc.Deal();
  tc.Deliver({TurnMessage(0, kLeftBit, 0, 0, 0, 120)});
  tc.h.Ticks(40);
  tc.h.Settle();
  PaintLog log;
  tc.h.Ticks(200);  // ten seconds
  tc.h.Settle();
  QMap<QWidget*, QString> names;
  for (forms::Form* form : tc.c().Forms().LoadedForms()) {
    for (forms::Control* control : form->Controls())
      names[control->Widget()] = control->Name() + QString::number(control->Index());
  }
  // The number changes once a second; the clock under it and the table under both show through
  // the transparent label, so they are painted with it. Nothing else is painted.
  const table::MainForm& f = tc.f();
  const QMap<QWidget*, int> expected = {
      {f.Number.Widget(), 10}, {f.Time_Img.Widget(), 10}, {f.Pic1.Widget(), 10}};
  for (auto it = log.paints.begin(); it != log.paints.end(); ++it) {
    EXPECT_LE(it.value(), expected.value(it.key(), 0)) << names.value(it.key(), "?").toStdString();
  }
  EXPECT_EQ(log.paints.value(f.Number.Widget()), 10) << "the countdown shows every second";
}

}  // namespace
}  // namespace tobrin::test
