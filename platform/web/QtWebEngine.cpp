// The browser engine on QtWebEngine: the engine module (libtobrin_web_engine.so), loaded by the
// program at a panel's first navigation.
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/web/WebAddress.h"
#include "platform/web/WebEngine.h"

// QtWebEngine's set-up of the OpenGL context that its pages share with Qt. The engine's library
// runs it as the application is made when the program links it; loaded later, as here, it must be
// run before the first view (it is exported, though not declared in the public headers).
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace tobrin::web {
namespace {

// Stays on the web: links and scripts cannot take the panel to files or other schemes, and
// pages open no windows of their own.
class WebOnlyPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return IsWebAddress(url.toString());
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

class QtEngine : public WebEngine {
 public:
  QtEngine(WebEngineHost& host, QWidget* parent) : host_(host) {
    // Off the record: nothing of the pages is kept on disk.
    profile_ = new QWebEngineProfile(parent);
    view_ = new QWebEngineView(parent);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new WebOnlyPage(profile_, view_);
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadingChanged, view_,
                     [this](const QWebEngineLoadingInfo& info) { OnLoading(info); });
  }

  ~QtEngine() override {
    // The page must go before its profile.
    delete view_;
    delete profile_;
  }

  void Load(const QString& address) override { view_->load(QUrl(address)); }
  QWidget* View() override { return view_; }

 private:
  void OnLoading(const QWebEngineLoadingInfo& info) {
    QString address = info.url().toString();
    bool httpStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
    int status = httpStatus ? info.errorCode() : 0;
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        host_.Finished(address, !info.isErrorPage() && status < 400, status >= 400 ? status : 0);
        break;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        host_.Finished(address, false, status >= 400 ? status : 0);
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        host_.Stopped();
        break;
    }
  }

  WebEngineHost& host_;
  QWebEngineProfile* profile_;
  QWebEngineView* view_;
  WebOnlyPage* page_;
};

}  // namespace
}  // namespace tobrin::web

extern "C" Q_DECL_EXPORT tobrin::web::WebEngine* tobrin_create_web_engine_v1(
    tobrin::web::WebEngineHost& host, QWidget* parent) {
  // What the engine's library does for a program that links it, done before the first view: the
  // shared OpenGL context, and rendering through OpenGL (or Vulkan).
  QtWebEngineCore::initialize();
  QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
  if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::Vulkan) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
  }
  return new tobrin::web::QtEngine(host, parent);
}
