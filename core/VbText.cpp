/*
 * Formats doubles as text, turning the exponent's e into E.
 */
#include "core/VbText.h"

namespace tobrin::core {

QString VbStr(double value) {
  QString s = QString::number(value, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  return s;
}

}  // namespace tobrin::core
