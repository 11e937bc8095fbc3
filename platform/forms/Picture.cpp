#include "platform/forms/Picture.h"

#include <QBuffer>
#include <QImageReader>

namespace tobrin::forms {

Picture Picture::FromBytes(const QByteArray& bytes) {
  Picture p;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return p;
  p.image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  p.bytes_ = bytes;
  return p;
}

Picture Picture::FromImage(const QImage& image) {
  Picture p;
  if (!image.isNull()) p.image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return p;
}

}  // namespace tobrin::forms
