#pragma once
// The web panel: shows the page at an address, as the embedded browser control of the original
// did, with its events document complete, download complete and navigation error. Only http and
// https addresses are loaded (anything else is a navigation error), inside the page as well; the
// page's context menu never opens. The browser engine (QtWebEngine, where the build has it) is
// made at the first navigation, never before: it is large. Without an engine (a build without
// it, or Qt's offscreen platform, which has no screen) the panel shows nothing and every
// navigation ends in the error event.
//
// Events run from the event loop after Navigate has returned, as loop callbacks.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace tobrin::app {
class EventLoop;
}

namespace tobrin::web {

// Before the QApplication is made: what QtWebEngine needs of the application, and, when the
// program runs as root, the sandbox and GPU switches it needs then (unless the environment sets
// QTWEBENGINE_CHROMIUM_FLAGS itself).
void PrepareApplication();

// Whether this build has the browser engine.
bool EngineBuiltIn();

class WebEngine;

class WebPanel : public QWidget {
 public:
  enum class Kind { Browser, Plain };  // Browser falls back to Plain without the engine

  explicit WebPanel(app::EventLoop& loop, QWidget* parent = nullptr, Kind kind = Kind::Browser);
  ~WebPanel() override;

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

  // Engine side: raises the events above from the loop.
  void Finished(const QString& address, bool ok, int statusCode);
  void Stopped();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Later(std::function<void()> event);

  app::EventLoop& loop_;
  Kind kind_;
  QString location_;
  std::unique_ptr<WebEngine> engine_;
};

// True for the addresses a panel loads.
bool IsWebAddress(const QString& address);

}  // namespace tobrin::web
