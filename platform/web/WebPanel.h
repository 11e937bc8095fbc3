#pragma once
// The web panel: shows the page at an address, as the embedded browser control of the original
// did, with its events document complete, download complete and navigation error. Only http and
// https addresses are loaded (anything else is a navigation error), inside the page as well; the
// page's context menu never opens. The browser engine (QtWebEngine, in a module of its own where
// the build has it) is loaded and made at the first navigation, never before: it is large.
// Without an engine (a build without it, a module or library missing, or Qt's offscreen
// platform, which has no screen) the panel shows nothing and every navigation ends in the error
// event.
//
// Events run from the event loop after Navigate has returned, as loop callbacks.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/web/EngineModule.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebEngine.h"

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::web {

// When the program runs as root, the sandbox and GPU switches QtWebEngine needs then (unless the
// environment sets QTWEBENGINE_CHROMIUM_FLAGS itself). A panel sets them before it makes its
// engine; a program may set them earlier. Nothing of the engine is loaded for it.
void PrepareApplication();

// Whether this build made the browser engine's module.
bool EngineBuiltIn();

class WebPanel : public QWidget, private WebEngineHost {
 public:
  enum class Kind { Browser, Plain };  // Browser falls back to Plain without the engine

  explicit WebPanel(app::EventLoop& loop, QWidget* parent = nullptr, Kind kind = Kind::Browser);
  ~WebPanel() override;

  // The engine module to load at the first navigation (by default the one beside the program).
  void UseEngineModule(const QString& path) { module_ = EngineModule(path); }

  void Navigate(const QString& address);
  // The address of the last navigation.
  const QString& LocationURL() const { return location_; }
  // Whether the browser engine has been made (at the first http or https navigation).
  bool EngineCreated() const { return engine_ != nullptr; }

  // A page finished loading.
  std::function<void(const QString& address)> DocumentComplete;
  // A navigation ended, however it ended.
  std::function<void()> DownloadComplete;
  // A navigation failed; statusCode is the HTTP status for an HTTP error, else 0.
  std::function<void(const QString& address, int statusCode)> NavigateError;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Engine side: raise the events above from the loop.
  void Finished(const QString& address, bool ok, int statusCode) override;
  void Stopped() override;
  void Later(std::function<void()> event);

  app::EventLoop& loop_;
  Kind kind_;
  QString location_;
  EngineModule module_;
  std::unique_ptr<WebEngine> engine_;
};

}  // namespace tobrin::web
