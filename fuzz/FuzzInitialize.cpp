// What every fuzz target needs before its first input, made once per process: an application
// object (widgets, fonts and pictures need one) on Qt's offscreen platform unless the caller
// chose another, whose windows are never painted. The fuzzing engine calls this itself; the
// replay driver calls it from main.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>

namespace {

// Nobody looks at a target's windows. Painting them would cost most of an input's time: every
// fresh client decodes the table's large pictures at its first paint, and the clients of the
// session targets end often. So a window's updates are off from its first showing (Qt then
// neither schedules nor paints its repaints) and any paint event left is dropped. A target that
// draws calls the drawing itself.
class NoPainting : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) widget->setUpdatesEnabled(false);
    }
    return event->type() == QEvent::Paint;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt keeps its arguments for the application's life and takes out the options it knows: it
  // gets the program name alone, so the engine's own arguments stay as they are.
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  // Never destroyed: the targets' sessions keep windows to the end of the process.
  static QApplication* app = new QApplication(qtArgc, qtArgv);
  app->installEventFilter(new NoPainting(app));
  return 0;
}
