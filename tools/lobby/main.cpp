// tobrin-lobby: a stand-in for the lobby program that starts the table client.
#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "platform/app/QtLoop.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/OwnWindows.h"
#include "tools/lobby/LobbyOptions.h"
#include "tools/lobby/LobbyWindow.h"
#include "tools/lobby/MessageLogFile.h"
#include "tools/lobby/SignalWatch.h"

namespace {
// The folder of this program, as the application would tell it once made.
QString ProgramDir() {
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
}  // namespace

int main(int argc, char** argv) {
  using namespace tobrin;
  lobby::SignalWatch::Block();
  // Every argument is ours: none goes to Qt, which would take flags such as "--plugin 1" or
  // "--title" for options of its own, out of the list.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Read before the application is made, which needs a display: help, version and mistakes in
  // the flags are answered without one.
  lobby::ParsedOptions parsed = lobby::ParseLobbyOptions(arguments, ProgramDir());
  if (!parsed.options) {
    if (!parsed.answer.isEmpty()) {
      std::fputs(parsed.answer.toUtf8().constData(), stdout);
      return 0;
    }
    std::fprintf(stderr, "tobrin-lobby: %s\n", parsed.error.toUtf8().constData());
    return 2;
  }
  int qtArgc = 1;
  QApplication qt(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("tobrin-lobby"));

  lobby::MessageLogFile logFile;
  if (!parsed.options->logFile.isEmpty()) {
    QString error;
    if (!logFile.Open(parsed.options->logFile, &error)) {
      std::fprintf(stderr, "tobrin-lobby: %s\n", error.toUtf8().constData());
      return 2;
    }
  }

  app::QtLoop loop;
  std::unique_ptr<desktop::DesktopServices> desktop = desktop::CreateDesktopServices(loop);
  lobby::LobbyWindow window(*parsed.options, *desktop, loop, &logFile);
  window.OnClosed = [&] { loop.Stop(0); };
  lobby::SignalWatch termination([&](int) { window.close(); });
  window.show();

  // The client looks our window up by its title as soon as it has started: let the window exist
  // on the display first.
  QTimer::singleShot(0, [&] {
    desktop::FlushWindowSystem();
    window.StartClient();
  });
  return loop.Run();
}
