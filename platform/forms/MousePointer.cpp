/*
 * Maps a pointer value to a cursor. Each stock value gets a matching Qt cursor shape, and
 * kPointerSize shares the four-way shape with kPointerSizeAll. The custom value builds a cursor
 * from the icon's picture with its hot spot, or falls back to the arrow when there is no picture.
 * The default value and any unknown value return hasCursor false, so the caller keeps the
 * inherited cursor.
 */
#include "platform/forms/MousePointer.h"

#include <QPixmap>

namespace tobrin::forms {

CursorChoice CursorFor(int pointer, const PointerIcon& icon) {
  auto shape = [](Qt::CursorShape s) { return CursorChoice{true, QCursor(s)}; };
  switch (pointer) {
    case kPointerArrow:
      return shape(Qt::ArrowCursor);
    case kPointerCross:
      return shape(Qt::CrossCursor);
    case kPointerIBeam:
      return shape(Qt::IBeamCursor);
    case kPointerSize:
    case kPointerSizeAll:
      return shape(Qt::SizeAllCursor);
    case kPointerSizeNESW:
      return shape(Qt::SizeBDiagCursor);
    case kPointerSizeNS:
      return shape(Qt::SizeVerCursor);
    case kPointerSizeNWSE:
      return shape(Qt::SizeFDiagCursor);
    case kPointerSizeWE:
      return shape(Qt::SizeHorCursor);
    case kPointerUpArrow:
      return shape(Qt::UpArrowCursor);
    case kPointerHourglass:
      return shape(Qt::WaitCursor);
    case kPointerNoDrop:
      return shape(Qt::ForbiddenCursor);
    case kPointerArrowHourglass:
      return shape(Qt::BusyCursor);
    case kPointerArrowQuestion:
      return shape(Qt::WhatsThisCursor);
    case kPointerCustom:
      // A custom pointer without a picture still sets a cursor, the arrow, instead of inheriting
      // one.
      if (icon.picture.IsNull()) return shape(Qt::ArrowCursor);
      return CursorChoice{true, QCursor(QPixmap::fromImage(icon.picture.Image()), icon.hotSpot.x(),
                                        icon.hotSpot.y())};
    default:
      return CursorChoice{};
  }
}

}  // namespace tobrin::forms
