#pragma once
// The browser engine behind a web panel. It lives in a module of its own, loaded at the first
// navigation that needs it (EngineModule), so that a program without a page shown carries none of
// it. The program and the module meet only through the two interfaces here and the one C entry
// point.

#include <QString>

class QWidget;

namespace tobrin::web {

// The panel side, as the engine sees it.
class WebEngineHost {
 public:
  // A navigation ended: ok, or failed with the HTTP status of an HTTP error (else 0).
  virtual void Finished(const QString& address, bool ok, int statusCode) = 0;
  // A navigation was stopped before it ended.
  virtual void Stopped() = 0;

 protected:
  ~WebEngineHost() = default;
};

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual void Load(const QString& address) = 0;
  virtual QWidget* View() = 0;
};

// The module's entry point: a new engine whose view is a child of parent, reporting to host. The
// version in the name keeps a module of another build from being taken for this one.
using CreateWebEngineFunction = WebEngine* (*)(WebEngineHost& host, QWidget* parent);
inline constexpr char kCreateWebEngineSymbol[] = "tobrin_create_web_engine_v1";

}  // namespace tobrin::web
