#pragma once
// A picture as the controls hold it: decoded pixels plus the GIF bytes it came from (a
// transparent GIF keeps its transparency). A null picture is "no picture".

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tobrin::forms {

class Picture {
 public:
  Picture() = default;
  // Decodes the first frame of GIF (or any Qt-readable) bytes; a null picture when undecodable.
  static Picture FromBytes(const QByteArray& bytes);
  static Picture FromImage(const QImage& image);

  bool IsNull() const { return image_.isNull(); }
  QSize Size() const { return image_.size(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }
  // The bytes the picture was decoded from (empty for pictures made from an image).
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QImage image_;
  QByteArray bytes_;
};

// Anything that shows a picture (image and picture-box controls, the forms themselves).
class PictureHolder {
 public:
  virtual ~PictureHolder() = default;
  virtual void SetPicture(const Picture& picture) = 0;
  virtual const Picture& GetPicture() const = 0;
};

}  // namespace tobrin::forms
