#pragma once
// The persistent drawing surface of a form or picture box (the original's AutoRedraw image):
// the background colour, the picture at the top-left corner, and whatever PaintPicture drew on
// top. It survives every repaint.
//
// It is kept as the steps that made it, not as a bitmap of its size: a fill of the background,
// the pictures drawn at their own size (shared with their holders), and for a drawing that is
// scaled, mirrored or between pixels the scaled copy itself. Painting replays the steps within
// the part to repaint; the pixels are those one bitmap drawn into step by step would hold. Many
// steps are flattened into one bitmap, and a step that covers the surface with an opaque picture
// drops the steps below it.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstddef>
#include <vector>

#include "platform/forms/Picture.h"

class QPainter;

namespace tobrin::forms {

class Canvas {
 public:
  // Sizes are clamped to what a screen can show.
  static constexpr int kMaxSide = 8192;
  // More steps than this are flattened into one bitmap.
  static constexpr std::size_t kMostSteps = 32;

  // Background colour and picture anew; earlier drawing is gone.
  void Reset(QSize sizePx, const QColor& back, const Picture& picture);
  // A new size keeps what is drawn; new area gets the background colour.
  void Resize(QSize sizePx, const QColor& back);
  // Draws the part src (pixels of the picture) of picture onto dst (pixels of the canvas),
  // stretching it; a negative width or height mirrors it on that axis.
  void Draw(const Picture& picture, const QRectF& dst, const QRectF& src);

  // Paints the part dirty of the surface (its coordinates) with the painter, the surface's
  // origin at the painter's.
  void Paint(QPainter& painter, const QRect& dirty) const;
  // The whole surface as one premultiplied ARGB image (null when the surface is empty).
  QImage Render() const;
  QSize Size() const { return size_; }
  bool IsEmpty() const { return size_.isEmpty(); }
  // The bytes of pixels the surface holds of its own (the pictures it shares are not counted).
  std::size_t HeldBytes() const;
  std::size_t StepCount() const { return steps_.size(); }

 private:
  // A fill of the clip with a colour, or a shared picture or an image of the step's own drawn at
  // its own size at `at`.
  struct Step {
    QRect clip;  // the part of the surface the step may touch
    QColor fill;
    Picture picture;
    QImage own;
    QPoint at;
    const QImage* Drawn() const;
  };

  static QSize Clamp(QSize s);
  QRect Bounds() const { return QRect(QPoint(0, 0), size_); }
  // The picture itself (its pixels are read when the step is first painted) or an image.
  void AddPicture(const Picture& picture, QPoint at);
  void AddImage(const QImage& image, QPoint at);
  void Add(Step step, bool opaque);
  void Flatten();

  QSize size_;
  std::vector<Step> steps_;
};

}  // namespace tobrin::forms
