#pragma once
// Where a panel gets its browser engine: the engine module, loaded at the first Create. A module
// once loaded stays for the life of the process (an engine's libraries cannot be unloaded).

#include <QString>
#include <memory>

#include "platform/web/WebEngine.h"

namespace tobrin::web {

class EngineModule {
 public:
  // The module beside the program; empty when the build made none.
  static QString DefaultPath();

  explicit EngineModule(QString path = DefaultPath());

  // A new engine; nullptr when the module or a library it needs is missing, or the file is not
  // this build's module.
  std::unique_ptr<WebEngine> Create(WebEngineHost& host, QWidget* parent);

 private:
  QString path_;
  bool tried_ = false;
  CreateWebEngineFunction create_ = nullptr;
};

}  // namespace tobrin::web
