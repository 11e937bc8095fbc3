// The browser engine on QtWebEngine.
#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/web/WebEngine.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {

void PrepareApplication() {
  if (QCoreApplication::instance() == nullptr) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  }
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
}

bool EngineBuiltIn() {
  return true;
}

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
  explicit QtEngine(WebPanel& panel) : panel_(panel) {
    PrepareApplication();  // in case the program did not: the switches still count now
    // Off the record: nothing of the pages is kept on disk.
    profile_ = new QWebEngineProfile(&panel);
    view_ = new QWebEngineView(&panel);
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
        panel_.Finished(address, !info.isErrorPage() && status < 400, status >= 400 ? status : 0);
        break;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        panel_.Finished(address, false, status >= 400 ? status : 0);
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        panel_.Stopped();
        break;
    }
  }

  WebPanel& panel_;
  QWebEngineProfile* profile_;
  QWebEngineView* view_;
  WebOnlyPage* page_;
};

}  // namespace

std::unique_ptr<WebEngine> CreateWebEngine(WebPanel& panel) {
  return std::make_unique<QtEngine>(panel);
}

}  // namespace tobrin::web
