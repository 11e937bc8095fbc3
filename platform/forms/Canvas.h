#pragma once
// The persistent drawing surface of a form or picture box (the original's AutoRedraw image):
// the background colour, the picture at the top-left corner, and whatever PaintPicture drew on
// top. It survives every repaint.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include "platform/forms/Picture.h"

namespace tobrin::forms {

class Canvas {
 public:
  // Sizes are clamped to what a screen can show.
  static constexpr int kMaxSide = 8192;

  // Background colour and picture anew; earlier drawing is gone.
  void Reset(QSize sizePx, const QColor& back, const Picture& picture);
  // A new size keeps what is drawn; new area gets the background colour.
  void Resize(QSize sizePx, const QColor& back);
  // Draws the part src (pixels of the picture) of picture onto dst (pixels of the canvas),
  // stretching it; a negative width or height mirrors it on that axis.
  void Draw(const Picture& picture, const QRectF& dst, const QRectF& src);

  const QImage& Image() const { return image_; }
  QSize Size() const { return image_.size(); }

 private:
  static QSize Clamp(QSize s);
  QImage image_;
};

}  // namespace tobrin::forms
