/*
 * Only strictly parsed http or https URLs with a host pass; the scheme is compared in lower case.
 */
#include "platform/web/WebAddress.h"

#include <QUrl>

namespace tobrin::web {

bool IsWebAddress(const QString& address) {
  QUrl url(address, QUrl::StrictMode);
  QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace tobrin::web
