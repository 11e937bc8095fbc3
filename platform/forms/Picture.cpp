#include "platform/forms/Picture.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QList>

#include "platform/forms/PictureStore.h"

namespace tobrin::forms {

namespace {

// The same pixels in a palette of their own, or a null image when they need more than 256
// entries or a pixel is partly transparent (its premultiplied value would not survive a palette,
// which holds straight colours). Palette entries are the premultiplied values, which for opaque
// and fully transparent pixels are the straight ones. The image is 32-bit (RGB32, ARGB32 or
// premultiplied ARGB32).
QImage InPalette(const QImage& image) {
  const int w = image.width(), h = image.height();
  QImage out(image.size(), QImage::Format_Indexed8);
  if (out.isNull()) return {};
  const QImage::Format format = image.format();
  auto premultiplied = [format](QRgb px) {
    if (format == QImage::Format_RGB32) return px | 0xFF000000u;
    if (format == QImage::Format_ARGB32) return qPremultiply(px);
    return px;
  };
  QHash<QRgb, uchar> index;
  QList<QRgb> table;
  for (int y = 0; y < h; ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* line = out.scanLine(y);
    QRgb last = 0;
    uchar lastIndex = 0;
    bool haveLast = false;
    for (int x = 0; x < w; ++x) {
      const QRgb px = premultiplied(in[x]);
      if (!haveLast || px != last) {
        const int alpha = qAlpha(px);
        if (alpha != 0 && alpha != 255) return {};
        auto it = index.constFind(px);
        if (it == index.constEnd()) {
          if (table.size() == 256) return {};
          it = index.insert(px, static_cast<uchar>(table.size()));
          table.append(px);
        }
        last = px;
        lastIndex = *it;
        haveLast = true;
      }
      line[x] = lastIndex;
    }
  }
  out.setColorTable(table);
  return out;
}

// What read makes of a reader of the picture in bytes, whose format its content tells.
template <typename Read>
auto WithReader(const QByteArray& bytes, Read read) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return read(reader);
}

QImage Decoded(const QByteArray& bytes) {
  return WithReader(bytes, [](QImageReader& reader) { return reader.read(); });
}

QImage Kept(const QImage& image) {
  if (image.isNull()) return {};
  const QImage::Format f = image.format();
  const bool wide = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                    f == QImage::Format_ARGB32_Premultiplied;
  QImage compact = InPalette(wide ? image : image.convertToFormat(QImage::Format_ARGB32));
  return compact.isNull() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : compact;
}

}  // namespace

Picture Picture::FromBytes(const QByteArray& bytes) {
  const QImage image = Decoded(bytes);
  if (image.isNull()) return {};
  return Picture(std::make_shared<const Data>(Data{Kept(image), bytes, image.size(), true}));
}

Picture Picture::Deferred(const QByteArray& bytes) {
  const QSize size = WithReader(bytes, [](QImageReader& reader) {
    const QSize size = reader.size();
    return reader.canRead() ? size : QSize();
  });
  if (size.isEmpty()) return {};
  return Picture(std::make_shared<const Data>(Data{QImage(), bytes, size, false}));
}

Picture Picture::FromImage(const QImage& image) {
  if (image.isNull()) return {};
  return Picture(std::make_shared<const Data>(Data{Kept(image), QByteArray(), image.size(), true}));
}

const QImage& Picture::Image() const {
  static const QImage none;
  if (!d_) return none;
  if (!d_->decoded) {
    d_->image = Kept(Decoded(d_->bytes));
    d_->decoded = true;
  }
  return d_->image;
}

QSize Picture::Size() const {
  if (!d_) return {};
  return d_->decoded ? d_->image.size() : d_->size;
}

qsizetype Picture::HeldBytes() const {
  return d_ && d_->decoded ? d_->image.sizeInBytes() : 0;
}

QImage Picture::FullColourImage() const {
  return Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QByteArray& Picture::Bytes() const {
  static const QByteArray none;
  return d_ ? d_->bytes : none;
}

Picture PictureHolder::Decode(const QByteArray& bytes) const {
  PictureStore* store = SharedPictures();
  return store != nullptr ? store->FromBytes(bytes) : Picture::FromBytes(bytes);
}

}  // namespace tobrin::forms
