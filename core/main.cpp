// tobrin: the table client. The lobby starts it with its command line; the program's arguments
// joined by single blanks are that line.
#include <QApplication>
#include <QStringList>

#include "core/Client.h"
#include "core/SingleInstance.h"
#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/QtLoop.h"
#include "platform/desktop/DesktopServices.h"

int main(int argc, char** argv) {
  // Every argument is the lobby's: none goes to Qt, which would take words such as "-reverse" or
  // "-title" out of the line (and act on them).
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  int qtArgc = 1;
  QApplication qapp(qtArgc, argv);
  using namespace tobrin;
  auto loop = std::make_unique<app::QtLoop>();
  app::QtLoop& qtLoop = *loop;
  app::App app(std::move(loop), std::make_unique<app::QtMessageBoxes>(),
               QCoreApplication::applicationDirPath());
  std::unique_ptr<desktop::DesktopServices> desktop = desktop::CreateDesktopServices(app.Loop());

  core::InstanceLock instance;
  core::ClientOptions options;
  options.commandLine = arguments.join(QLatin1Char(' '));
  options.previousInstance = !instance.Acquire(QCoreApplication::applicationFilePath());

  core::Client client(app, *desktop, options);
  client.Start();
  if (app.Ended()) return app.ExitCode();
  return qtLoop.Run();
}
