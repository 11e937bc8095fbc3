#pragma once
// The browser engine behind a web panel (built only with QtWebEngine).

#include <QString>
#include <QWidget>
#include <memory>

namespace tobrin::web {

class WebPanel;

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual void Load(const QString& address) = 0;
  virtual QWidget* View() = 0;
};

// nullptr when the build has no engine.
std::unique_ptr<WebEngine> CreateWebEngine(WebPanel& panel);

}  // namespace tobrin::web
