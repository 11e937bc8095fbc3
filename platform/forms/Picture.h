#pragma once
// A picture as the controls hold it: decoded pixels plus the bytes it came from (a transparent GIF
// keeps its transparency). Copies share one set of pixels, which never changes. A picture of at
// most 256 colours, each opaque or fully transparent (every GIF), keeps them in its own palette,
// a byte a pixel; Image() then is 8-bit and FullColourImage() gives the premultiplied ARGB copy a
// full-colour image would hold, pixel for pixel. A picture from a PictureStore is decoded when
// its pixels are first wanted (a hidden holder never wants them); until then it knows its size
// from the bytes' header. A null picture is "no picture".

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

namespace tobrin::forms {

class PictureStore;

class Picture {
 public:
  Picture() = default;
  // Decodes the first frame of GIF (or any Qt-readable) bytes; a null picture when undecodable.
  static Picture FromBytes(const QByteArray& bytes);
  static Picture FromImage(const QImage& image);

  bool IsNull() const { return d_ == nullptr; }
  QSize Size() const;
  int Width() const { return Size().width(); }
  int Height() const { return Size().height(); }
  // The pixels as kept: 8-bit with the picture's palette, or premultiplied ARGB.
  const QImage& Image() const;
  // The pixels in premultiplied ARGB (a new copy for a picture kept in its palette).
  QImage FullColourImage() const;
  // The bytes the picture was decoded from (empty for pictures made from an image).
  const QByteArray& Bytes() const;
  // Whether the two are one picture (copies of each other), not just alike.
  bool SameAs(const Picture& other) const { return d_ == other.d_; }
  // The bytes of pixels it holds now (none before they are first wanted).
  qsizetype HeldBytes() const;

 private:
  friend class PictureStore;
  struct Data {
    mutable QImage image;
    QByteArray bytes;
    QSize size;  // from the header while not decoded
    mutable bool decoded = true;
  };
  // The picture of bytes whose header reads as a picture, decoded at the first use.
  static Picture Deferred(const QByteArray& bytes);
  explicit Picture(std::shared_ptr<const Data> d) : d_(std::move(d)) {}
  std::shared_ptr<const Data> d_;
};

// Anything that shows a picture (image and picture-box controls, the forms themselves).
class PictureHolder {
 public:
  virtual ~PictureHolder() = default;
  virtual void SetPicture(const Picture& picture) = 0;
  virtual const Picture& GetPicture() const = 0;
  // The picture of the bytes, decoded once for all the holders of one application when the
  // holder belongs to one (forms and their controls do).
  Picture Decode(const QByteArray& bytes) const;

 protected:
  virtual PictureStore* SharedPictures() const { return nullptr; }
};

}  // namespace tobrin::forms
