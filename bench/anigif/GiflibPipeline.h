#pragma once
// giflib's side of the comparison: the control's work done the plain way with giflib. A walk
// over the file's records lays out one strip as the control's (frames side by side, as many
// rows as the highest frame), a second walk decodes every image with DGifGetLine straight into
// it, and each frame is then composed into a buffer (transparency, disposal) that is drawn onto
// the target, as the control draws its composition buffer.

#include <gif_lib.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

#include "anigif/FrameStrip.h"

namespace tobrin::bench {

class GiflibPipeline {
 public:
  // False when giflib cannot read the whole file.
  bool Load(const QByteArray& file);
  void ComposeAll(QImage& target);

 private:
  struct Frame {
    int left, top, width, height;
    bool interlaced;
    int x;  // the frame's first column in the strip
    GraphicsControlBlock control;
    uint32_t colours[256];
  };
  bool Layout(const QByteArray& file);
  bool Decode(const QByteArray& file);

  std::vector<Frame> frames_;
  anigif::FrameStrip strip_;
  QImage canvas_;
};

}  // namespace tobrin::bench
