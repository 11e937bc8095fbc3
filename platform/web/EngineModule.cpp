#include "platform/web/EngineModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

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
