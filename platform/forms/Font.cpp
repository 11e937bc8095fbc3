/*
 * Turns a control's font description into a QFont: the listed face names map to installed
 * families, and point sizes become whole pixel sizes at 96 dpi.
 */
#include "platform/forms/Font.h"

#include <QStringList>
#include <cmath>

namespace tobrin::forms {

QString MapFontFamily(const QString& faceName) {
  const QString name = faceName.trimmed();
  if (name == QStringLiteral("宋体")) return QStringLiteral("AR PL UMing CN");
  if (name == QStringLiteral("楷体_GB2312") || name == QStringLiteral("隶书")) {
    return QStringLiteral("AR PL UKai CN");
  }
  return QStringLiteral("WenQuanYi Micro Hei");
}

int PointsToPixels(double points) {
  // Non-finite, zero or negative sizes give 1 px; results are clamped to 1 through 2048.
  if (!std::isfinite(points) || points <= 0) return 1;
  // Rounds half up: 9 points is 9 * 96 / 72 = 12 px, and 7.5 points is 10 px.
  double px = std::floor(points * 96.0 / 72.0 + 0.5);
  if (px < 1) return 1;
  if (px > 2048) return 2048;
  return static_cast<int>(px);
}

QFont ToQFont(const FontSpec& font) {
  QFont f;
  // The fallback family covers glyphs a mapped family lacks.
  f.setFamilies({MapFontFamily(font.name), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPixelSize(PointsToPixels(font.size));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikethrough);
  return f;
}

}  // namespace tobrin::forms
