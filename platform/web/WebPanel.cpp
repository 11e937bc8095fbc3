#include "platform/web/WebPanel.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QUrl>

#include "platform/app/EventLoop.h"
#include "platform/web/WebEngine.h"

namespace tobrin::web {

bool IsWebAddress(const QString& address) {
  QUrl url(address, QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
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
  if (!engine_ && kind_ == Kind::Browser && HasScreen()) {
    engine_ = CreateWebEngine(*this);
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
        if (!loop_.Stopped()) loop_.RunCallback(event);
      },
      Qt::QueuedConnection);
}

void WebPanel::Finished(const QString& address, bool ok, int statusCode) {
  Later([this, address, ok, statusCode] {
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
