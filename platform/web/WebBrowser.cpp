/*
 * Wraps a WebPanel as a form control: the panel's callbacks are forwarded to the control's form
 * events, and Touch is called before each navigation.
 */
#include "platform/web/WebBrowser.h"

#include "platform/app/App.h"
#include "platform/forms/Container.h"
#include "platform/forms/Form.h"

namespace tobrin::web {

WebBrowser::WebBrowser(forms::Container& parent, QString name)
    : forms::Embedded<WebPanel>(parent, std::move(name), parent.OwnerForm().App().Loop()) {
  Inner().DocumentComplete = [this](const QString& address) { DocumentComplete(address); };
  Inner().NavigateError = [this](const QString& address, int status) {
    NavigateError(address, status);
  };
  Inner().DownloadComplete = [this] { DownloadComplete(); };
}

void WebBrowser::Navigate(const QString& address) {
  Touch();
  Inner().Navigate(address);
}

const QString& WebBrowser::LocationURL() const {
  return Inner().LocationURL();
}

}  // namespace tobrin::web
