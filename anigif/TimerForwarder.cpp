/*
 * Resolves an ordinal to one of the stored timer methods, showing an error box titled with the
 * class name and returning an empty callable when none fits.
 */
#include "anigif/TimerForwarder.h"

namespace tobrin::anigif {

void TimerForwarder::Fail(const QString& text) {
  boxes_.Show(text, QStringLiteral("Error in ") + className_ + QStringLiteral(".cb_Callback"));
}

TimerForwarder::Method TimerForwarder::Build(int ordinal, int /*paramCount*/, int thunkNo) {
  if (thunkNo != 0) {
    Fail(QStringLiteral("nThunkNo doesn't exist."));
    return {};
  }
  if (ordinal < 1 || ordinal > static_cast<int>(methods_.size()) || !methods_[ordinal - 1]) {
    Fail(QStringLiteral("Callback address not found."));
    return {};
  }
  return methods_[ordinal - 1];
}

}  // namespace tobrin::anigif
