#pragma once
// The composition buffer of an animation whose frames build on each other, the picture that
// each frame is drawn into before it reaches the screen: colours plus a one-bit mask, kept as one
// premultiplied ARGB picture (alpha 0 = transparent, and then the colour is black; alpha 255 =
// painted). Without a mask it is an opaque picture, black at first.

#include <QImage>
#include <QRect>

namespace tobrin::anigif {

class CompositionBuffer {
 public:
  // The largest buffer made (pixels); a larger animation is drawn without one.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  // Makes the buffer; a failure is not reported: drawing then goes without it.
  void Create(int width, int height, bool withMask);
  void Reset() {
    image_ = QImage();
    hasMask_ = false;
  }
  bool Exists() const { return !image_.isNull(); }
  bool HasMask() const { return hasMask_; }
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // The start of every pass: black, and all transparent when there is a mask.
  void Clear();
  // Disposal 2: the rectangle back to the background.
  void ClearRect(const QRect& r);
  QImage Save(const QRect& r) const { return image_.copy(r); }
  void Restore(const QRect& r, const QImage& saved);
  void Mirror(bool horizontal, bool vertical);

 private:
  uint32_t Background() const { return hasMask_ ? 0u : 0xFF000000u; }
  QImage image_;
  bool hasMask_ = false;
};

}  // namespace tobrin::anigif
