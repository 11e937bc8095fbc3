// Loading from an address: an asynchronous download into bytes, then the shared load.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cmath>

#include "anigif/ucAniGIF.h"

namespace tobrin::anigif {

namespace {
// A download larger than this is given up as failed rather than held in memory.
constexpr qint64 kMaxDownloadBytes = qint64{64} << 20;
// Replies shorter than this are treated as failures. Anything at least this long also covers the
// screen size read from bytes 6 to 9.
constexpr int kHeaderBytes = 15;

// Compares the first six bytes case-insensitively with both GIF signatures.
bool HasGifSignature(const QByteArray& bytes) {
  const QByteArray sig = bytes.left(6).toLower();
  return sig == "gif89a" || sig == "gif87a";
}
}  // namespace

QNetworkAccessManager& ucAniGIF::Network() {
  // Created on first use and then reused for every later download by this control.
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  return *network_;
}

void ucAniGIF::LoadAnimatedGIF_Remote(const QString& url) {
  if (url.isEmpty()) return;
  const QUrl address(url);
  if (!address.isValid() || address.scheme().isEmpty()) {
    if (RemoteLoadFailure) RemoteLoadFailure();
    return;
  }
  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
  QNetworkReply* reply = Network().get(request);
  // Shared by both handlers, so once the size handler aborts, the finished handler that the abort
  // triggers reports nothing more.
  auto failed = std::make_shared<bool>(false);
  QObject::connect(reply, &QNetworkReply::downloadProgress, this,
                   [this, reply, failed](qint64 received, qint64) {
                     if (received <= kMaxDownloadBytes || *failed) return;
                     *failed = true;
                     reply->abort();
                     app_.Guard([this] { UserControl_AsyncReadFailed(); });
                   });
  QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, failed] {
    // The reply is deleted once control returns to the event loop, so it can still be read below.
    reply->deleteLater();
    if (*failed) return;
    if (reply->error() != QNetworkReply::NoError) {
      app_.Guard([this] { UserControl_AsyncReadFailed(); });
      return;
    }
    const QByteArray bytes = reply->readAll();
    app_.Guard([this, &bytes] { UserControl_AsyncReadComplete(bytes); });
  });
}

void ucAniGIF::UserControl_AsyncReadFailed() {
  if (RemoteLoadFailure) RemoteLoadFailure();
}

void ucAniGIF::UserControl_AsyncReadComplete(const QByteArray& bytes) {
  if (bytes.size() < kHeaderBytes) {
    if (RemoteLoadFailure) RemoteLoadFailure();
    return;
  }
  bool cancel = false;
  if (!HasGifSignature(bytes)) {
    if (RemoteLoadFailure) RemoteLoadFailure();
  } else {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The logical screen size is stored little-endian and is converted to units and floored, e.g.
    // a width of 100 at 15 units per pixel gives 1500.
    const int screenWidth = b[6] | (b[7] << 8);
    const int screenHeight = b[8] | (b[9] << 8);
    const auto w = static_cast<float>(std::floor(screenWidth * unitsPerPixelX_));
    const auto h = static_cast<float>(std::floor(screenHeight * unitsPerPixelY_));
    if (RemoteLoadComplete) RemoteLoadComplete(w, h, cancel);
  }
  gifData_.clear();
  // RemoteLoadComplete can set cancel to refuse the load; gifData_ is already empty either way.
  if (cancel) return;
  gifData_ = bytes;
  LoadedAndResized(LoadGifData());
}

}  // namespace tobrin::anigif
