// The build without QtWebEngine: panels stay plain.
#include "platform/web/WebEngine.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {

void PrepareApplication() {}
bool EngineBuiltIn() {
  return false;
}
std::unique_ptr<WebEngine> CreateWebEngine(WebPanel&) {
  return nullptr;
}

}  // namespace tobrin::web
