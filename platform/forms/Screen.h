#pragma once
// The screen as the original's Screen object saw it: its size in pixels and in twips (15 to the
// pixel). The size comes from Qt's primary screen; the environment variable TOBRIN_SCREEN=WxH
// (for example 800x600) overrides it, so both table layouts can be run on any display.

#include <QSize>
#include <QString>
#include <optional>

namespace tobrin::forms {

constexpr int kTwipsPerPixel = 15;

class Screen {
 public:
  // Reads TOBRIN_SCREEN once.
  Screen();

  int WidthPx() const { return Size().width(); }
  int HeightPx() const { return Size().height(); }
  // In twips.
  double Width() const { return WidthPx() * static_cast<double>(kTwipsPerPixel); }
  double Height() const { return HeightPx() * static_cast<double>(kTwipsPerPixel); }
  int TwipsPerPixelX() const { return kTwipsPerPixel; }
  int TwipsPerPixelY() const { return kTwipsPerPixel; }

  QSize Size() const;
  // Overrides the size (tests, command-line flags); an empty optional returns to Qt's.
  void SetOverride(std::optional<QSize> size) { override_ = size; }

  // "WxH" with 1..100000 on each axis; anything else is no size.
  static std::optional<QSize> Parse(const QString& text);

 private:
  std::optional<QSize> override_;
};

}  // namespace tobrin::forms
