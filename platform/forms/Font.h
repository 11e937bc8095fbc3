#pragma once
// A control's font as the original names it: a face name and a size in points. The face names of
// the original map to the fonts of this system; sizes are points at 96 dpi, so the pixel size is
// the same on every platform plugin (offscreen and X11 render alike).

#include <QFont>
#include <QString>

namespace tobrin::forms {

struct FontSpec {
  QString name = QStringLiteral("宋体");
  double size = 9.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const FontSpec&) const = default;
};

// The installed family that stands in for one of the original's face names.
QString MapFontFamily(const QString& faceName);
// Pixels at 96 dpi, to the nearest pixel (as the original's font height was); at least 1.
int PointsToPixels(double points);
QFont ToQFont(const FontSpec& font);

}  // namespace tobrin::forms
