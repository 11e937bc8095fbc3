/*
 * Shows pages in a widget through an engine that is made only at the first http or https
 * navigation. The engine's Finished and Stopped reports become the panel's callbacks; they are
 * queued and run later as event-loop callbacks. Navigate records the address first, so LocationURL
 * holds even a rejected address.
 */
#include "platform/web/WebPanel.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QMetaObject>

#include "platform/app/EventLoop.h"

namespace tobrin::web {

void PrepareApplication() {
  // This applies only when running as root, and only when the environment has not set the flags
  // itself.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
}

bool EngineBuiltIn() {
  return !EngineModule::DefaultPath().isEmpty();
}

namespace {
// Qt's offscreen platform has no screen to show a page on: the panel stays plain there.
bool HasScreen() {
  return QGuiApplication::platformName() != QLatin1String("offscreen");
}
}  // namespace

WebPanel::WebPanel(app::EventLoop& loop, QWidget* parent, Kind kind)
    : QWidget(parent), loop_(loop), kind_(kind) {
  setContextMenuPolicy(Qt::NoContextMenu);
}

WebPanel::~WebPanel() = default;

void WebPanel::Navigate(const QString& address) {
  location_ = address;
  if (!IsWebAddress(address)) {
    Finished(address, false, 0);
    return;
  }
  // Create loads the module at its first call only; after a failure it keeps returning nullptr, so
  // later navigations go straight to the error event.
  if (!engine_ && kind_ == Kind::Browser && HasScreen()) {
    PrepareApplication();  // in case the program did not: the switches still count now
    engine_ = module_.Create(*this, this);
    if (engine_) {
      engine_->View()->setGeometry(rect());
      engine_->View()->show();
    }
  }
  if (!engine_) {
    Finished(address, false, 0);
    return;
  }
  engine_->Load(address);
}

void WebPanel::Later(std::function<void()> event) {
  QMetaObject::invokeMethod(
      this,
      [this, event = std::move(event)] {
        // Events queued after the loop has stopped are dropped.
        if (!loop_.Stopped()) loop_.RunCallback(event);
      },
      Qt::QueuedConnection);
}

void WebPanel::Finished(const QString& address, bool ok, int statusCode) {
  Later([this, address, ok, statusCode] {
    // Success raises DownloadComplete before DocumentComplete; failure raises NavigateError before
    // DownloadComplete.
    if (ok) {
      if (DownloadComplete) DownloadComplete();
      if (DocumentComplete) DocumentComplete(address);
    } else {
      if (NavigateError) NavigateError(address, statusCode);
      if (DownloadComplete) DownloadComplete();
    }
  });
}

void WebPanel::Stopped() {
  Later([this] {
    if (DownloadComplete) DownloadComplete();
  });
}

void WebPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (engine_) engine_->View()->setGeometry(rect());
}

}  // namespace tobrin::web
