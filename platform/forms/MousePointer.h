#pragma once
// The original's mouse pointers: 0 default, a few stock shapes, and 99 custom (the control's
// own pointer picture, MouseIcon).

#include <QCursor>
#include <QPoint>

#include "platform/forms/Picture.h"

namespace tobrin::forms {

enum MousePointer : int {
  kPointerDefault = 0,
  kPointerArrow = 1,
  kPointerCross = 2,
  kPointerIBeam = 3,
  kPointerSize = 5,
  kPointerSizeNESW = 6,
  kPointerSizeNS = 7,
  kPointerSizeNWSE = 8,
  kPointerSizeWE = 9,
  kPointerUpArrow = 10,
  kPointerHourglass = 11,
  kPointerNoDrop = 12,
  kPointerArrowHourglass = 13,
  kPointerArrowQuestion = 14,
  kPointerSizeAll = 15,
  kPointerCustom = 99,
};

// A custom pointer: its picture and hot spot (pixels of the picture).
struct PointerIcon {
  Picture picture;
  QPoint hotSpot;
};

// The cursor for a pointer value; nullopt-like: hasCursor false means "inherit the container's".
struct CursorChoice {
  bool hasCursor = false;
  QCursor cursor;
};
CursorChoice CursorFor(int pointer, const PointerIcon& icon);

}  // namespace tobrin::forms
