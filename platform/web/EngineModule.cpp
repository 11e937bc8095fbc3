#include "platform/web/EngineModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

#include "platform/app/QuietMessages.h"

namespace tobrin::web {

QString EngineModule::DefaultPath() {
#ifdef TOBRIN_WEB_ENGINE_MODULE
  return QCoreApplication::applicationDirPath() + QStringLiteral("/" TOBRIN_WEB_ENGINE_MODULE);
#else
  return {};
#endif
}

EngineModule::EngineModule(QString path) : path_(std::move(path)) {}

std::unique_ptr<WebEngine> EngineModule::Create(WebEngineHost& host, QWidget* parent) {
  // Loaded late, the engine advises (as it loads, and as its first view sets up the OpenGL
  // context it shares) that the application be made with Qt::AA_ShareOpenGLContexts. That is
  // not done on purpose: such an application makes the shared context as it starts, which puts
  // the graphics driver in memory before any page is shown, and the engine makes the context
  // itself when it first needs it.
  app::QuietMessages quiet({QStringLiteral("Qt WebEngine seems to be initialized from a plugin"),
                            QStringLiteral("Attribute Qt::AA_ShareOpenGLContexts must be set")});
  if (!tried_) {
    tried_ = true;
    if (path_.isEmpty()) return nullptr;
    // Never unloaded: the QLibrary object may go, the module stays.
    QLibrary library(path_);
    if (!library.load()) {
      qWarning("web panels stay plain: %s", qPrintable(library.errorString()));
      return nullptr;
    }
    create_ = reinterpret_cast<CreateWebEngineFunction>(library.resolve(kCreateWebEngineSymbol));
    if (create_ == nullptr) {
      qWarning("web panels stay plain: %s is not this build's engine module", qPrintable(path_));
    }
  }
  if (create_ == nullptr) return nullptr;
  return std::unique_ptr<WebEngine>(create_(host, parent));
}

}  // namespace tobrin::web
