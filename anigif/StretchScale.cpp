/*
 * Computes the scales and drawn size for a stretch mode from the control and animation sizes.
 */
#include "anigif/StretchScale.h"

#include <algorithm>

#include "anigif/FrameDrawing.h"

namespace tobrin::anigif {

ScaleResult CalcScale(int32_t mode, int width, int height, int32_t actualWidth,
                      int32_t actualHeight, float scaleX, float scaleY) {
  ScaleResult r{scaleX, scaleY, width, height};
  if (mode < kStretchActualSize || mode > kStretchControlFollows) return r;
  if (actualWidth <= 0 || actualHeight <= 0) return ScaleResult{1.0f, 1.0f, width, height};
  const float ratioX = static_cast<float>(width) / static_cast<float>(actualWidth);
  const float ratioY = static_cast<float>(height) / static_cast<float>(actualHeight);
  switch (mode) {
    case kStretchActualSize:
      // Example: a 300x200 animation in a 200x100 control is drawn at scale 1 and 200x100, the
      // clipped part.
      return ScaleResult{1.0f, 1.0f, std::min(width, actualWidth), std::min(height, actualHeight)};
    case kStretchFill:
      return ScaleResult{ratioX, ratioY, width, height};
    case kStretchControlFollows:
      return ScaleResult{1.0f, 1.0f, actualWidth, actualHeight};
    default: {
      float s = std::min(ratioX, ratioY);
      // Example: control 200x100, animation 50x40 gives ratios 4 and 2.5; fit scales by 2.5 to
      // 125x100, while fit-no-enlarge keeps 1 and 50x40.
      if (mode == kStretchFitNoEnlarge && ratioX > 1.0f && ratioY > 1.0f) s = 1.0f;
      return ScaleResult{s, s, RoundProduct(s, actualWidth), RoundProduct(s, actualHeight)};
    }
  }
}

}  // namespace tobrin::anigif
