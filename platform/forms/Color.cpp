/*
 * Turns a stored colour into a QColor: a set top bit marks a system colour, and otherwise the low
 * three bytes are red, green and blue.
 */
#include "platform/forms/Color.h"

namespace tobrin::forms {

QColor ToQColor(OleColor color) {
  if ((color & 0x80000000u) != 0) {
    switch (color & 0xFF) {
      case 0x05:
        return QColor(255, 255, 255);
      case 0x06:
      case 0x08:
      case 0x12:
        return QColor(0, 0, 0);
      case 0x0D:
        return QColor(51, 153, 255);
      case 0x0E:
        return QColor(255, 255, 255);
      case 0x11:
        return QColor(109, 109, 109);
      case 0x0F:
      default:
        return QColor(240, 240, 240);
    }
  }
  // Red is the lowest byte, so 0x00FF0000 gives blue (0, 0, 255).
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace tobrin::forms
