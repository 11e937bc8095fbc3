#pragma once
// A picture read a row of chosen columns at a time, so that drawing can read only the pixels it
// needs instead of a copy of the whole picture.

#include <QImage>
#include <QSize>
#include <algorithm>
#include <cstdint>

namespace tobrin::anigif {

class PixelSource {
 public:
  virtual ~PixelSource() = default;
  virtual QSize Size() const = 0;
  // The premultiplied ARGB of the n pixels of row y from column x on.
  virtual void ReadRow(int y, int x, int n, uint32_t* out) const = 0;
  // The picture itself when it is one already (drawn without a copy), else null.
  virtual const QImage* Whole() const { return nullptr; }
};

// A picture that is one already, 32 bits a pixel.
class ImagePixels : public PixelSource {
 public:
  explicit ImagePixels(const QImage& image) : image_(image) {}
  QSize Size() const override { return image_.size(); }
  void ReadRow(int y, int x, int n, uint32_t* out) const override {
    const auto* row = reinterpret_cast<const uint32_t*>(image_.constScanLine(y)) + x;
    std::copy(row, row + n, out);
  }
  const QImage* Whole() const override { return &image_; }

 private:
  const QImage& image_;
};

}  // namespace tobrin::anigif
