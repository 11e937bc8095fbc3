/*
 * Reports the screen size in pixels. An override parsed once at construction is used first, then
 * Qt's primary screen, and 1024x768 when there is no application or no screen.
 */
#include "platform/forms/Screen.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <cstdlib>

namespace tobrin::forms {

Screen::Screen() {
  if (const char* env = std::getenv("TOBRIN_SCREEN"))
    override_ = Parse(QString::fromLocal8Bit(env));
}

std::optional<QSize> Screen::Parse(const QString& text) {
  // Six digits at most per axis keeps toInt in range. The check below then narrows the range, so
  // "0x600" and "200000x5" both match the pattern but give no size.
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,6})\\s*[xX]\\s*(\\d{1,6})\\s*$"));
  auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  int w = m.captured(1).toInt();
  int h = m.captured(2).toInt();
  if (w < 1 || h < 1 || w > 100000 || h > 100000) return std::nullopt;
  return QSize(w, h);
}

QSize Screen::Size() const {
  if (override_) return *override_;
  // Without an application instance the primary screen is not asked at all.
  if (QGuiApplication::instance() != nullptr) {
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  }
  return QSize(1024, 768);
}

}  // namespace tobrin::forms
