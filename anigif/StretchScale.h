#pragma once
// The five stretch modes: the scales a frame is drawn with and the size the control takes.

#include <cstdint>

namespace tobrin::anigif {

enum StretchMode : int32_t {
  kStretchActualSize = 0,      // scale 1, the picture clipped to the control
  kStretchFit = 1,             // both scales the smaller ratio
  kStretchFill = 2,            // each axis on its own, the control keeps its size
  kStretchFitNoEnlarge = 3,    // as fit, but never above 1 when both ratios exceed 1
  kStretchControlFollows = 4,  // scale 1, the control takes the picture's size
};

struct ScaleResult {
  float scaleX;
  float scaleY;
  int width;  // the drawn size, pixels
  int height;
};

// For a control of width x height pixels and an animation of actualWidth x actualHeight. An
// unknown mode leaves the given scales and size; an empty animation draws at scale 1 in the
// control's size.
ScaleResult CalcScale(int32_t mode, int width, int height, int32_t actualWidth,
                      int32_t actualHeight, float scaleX, float scaleY);

}  // namespace tobrin::anigif
