/*
 * Loads GIF resource id into a control and sets its loops; an empty resource or a runtime error
 * returns false before loops are set.
 */
#include "anigif/LoadAnimatedGif.h"

#include "anigif/ucAniGIF.h"
#include "platform/app/Checked.h"
#include "resources/Resources.h"

namespace tobrin::anigif {

bool LoadAnimatedGif(int64_t id, ucAniGIF& control, int32_t loops) {
  try {
    const QByteArray bytes = resources::GifResource(app::I16(id));
    if (bytes.isEmpty()) return false;
    control.LoadAnimatedGIF_Array(bytes);
    control.SetLoops(loops);
    return true;
  } catch (const app::RuntimeError&) {
    return false;
  }
}

}  // namespace tobrin::anigif
