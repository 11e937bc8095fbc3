// footprint_bare WIDTH HEIGHT: the reference of the footprint benchmark, a Qt Widgets window of
// the given size with a 50 ms timer, and nothing else.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  QWidget window;
  window.resize(args.value(1, "1040").toInt(), args.value(2, "796").toInt());
  window.show();
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  int64_t runs = 0;
  QObject::connect(&tick, &QTimer::timeout, [&runs] { ++runs; });
  tick.start(50);
  return app.exec();
}
