#include "fuzz/WindowPainting.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScopedValueRollback>
#include <QWidget>
#include <vector>

namespace tobrin::fuzz {

namespace {

bool drawing = false;

// A window's updates are off from its first showing (Qt then neither schedules nor paints its
// repaints), and any paint event left is dropped unless DrawVisibleWindows sent it.
class NoRepaints : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) widget->setUpdatesEnabled(false);
    }
    return event->type() == QEvent::Paint && !drawing;
  }
};

// Draws the part of the widget at `at` that shows within `clip`, then its children within that
// part, as a window's repaint draws them: parents first, siblings in their stacking order. Qt's
// own drawing of a window would skip the children, whose updates are off.
void DrawShown(QWidget& widget, QPainter& painter, QPoint at, const QRect& clip) {
  const QRect shown = QRect(at, widget.size()) & clip;
  if (shown.isEmpty()) return;
  widget.render(&painter, at, QRegion(shown.translated(-at)),
                widget.isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
  const QObjectList children = widget.children();
  for (QObject* object : children) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child != nullptr && !child->isWindow() && child->isVisible()) {
      DrawShown(*child, painter, at + child->pos(), shown);
    }
  }
}

}  // namespace

void StopRepaints(QCoreApplication& app) {
  app.installEventFilter(new NoRepaints(&app));
}

void DrawVisibleWindows(QSize most) {
  // As on a screen, a minimised window is not drawn. A drawing may close a window; it is then
  // skipped.
  auto shown = [](const QWidget& w) { return w.isVisible() && !w.isMinimized(); };
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (shown(*w)) windows.emplace_back(w);
  }
  if (windows.empty()) return;
  // One image serves every window and every input: each drawing covers what it draws of it.
  static QImage image;
  if (image.size() != most) image = QImage(most, QImage::Format_ARGB32_Premultiplied);
  const QScopedValueRollback<bool> letThrough(drawing, true);
  for (const QPointer<QWidget>& w : windows) {
    if (w == nullptr || !shown(*w)) continue;
    QPainter painter(&image);
    DrawShown(*w, painter, QPoint(), image.rect());
  }
}

}  // namespace tobrin::fuzz
