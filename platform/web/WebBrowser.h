#pragma once
// The web browser control of a form: a web panel placed like any control (Left, Top, Width,
// Height, Visible, z-order), with the browser's events as form events.

#include "platform/forms/Embedded.h"
#include "platform/forms/Event.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {

class WebBrowser : public forms::Embedded<WebPanel> {
 public:
  WebBrowser(forms::Container& parent, QString name);

  void Navigate(const QString& address);
  const QString& LocationURL() const;

  forms::Event<void(const QString& address)> DocumentComplete;
  forms::Event<void(const QString& address, int statusCode)> NavigateError;
  forms::Event<void()> DownloadComplete;
};

}  // namespace tobrin::web
