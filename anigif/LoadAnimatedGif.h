#pragma once
// Plays one of the program's GIF resources in an animated GIF control.

#include <cstdint>

namespace tobrin::anigif {

class ucAniGIF;

// Loads resource id into the control and sets its Loops; false (Loops untouched) when the id is
// not a 16-bit number or names no resource.
bool LoadAnimatedGif(int64_t id, ucAniGIF& control, int32_t loops);

}  // namespace tobrin::anigif
