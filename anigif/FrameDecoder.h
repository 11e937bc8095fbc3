#pragma once
// Decodes one frame of a GIF file into the strip: the frame is cut out of the file and wrapped
// into a one-image GIF whose colour table is the identity (colour i = blue i), which Qt's GIF
// reader decodes from memory; the blue channel of each decoded pixel is then the frame's own
// colour index.

#include <QByteArray>
#include <QImage>

#include "anigif/FrameStrip.h"
#include "anigif/GifTypes.h"

namespace tobrin::anigif {

class FrameDecoder {
 public:
  // Sizes the one-image GIF for the largest span of the file and writes its header (the file's
  // first 13 bytes, 256-entry table flag) and the identity table.
  void Prepare(const QByteArray& file, const GifDocument& doc);
  void Release() {
    gif_ = QByteArray();
    picture_ = QImage();
  }
  bool Prepared() const { return !gif_.isEmpty(); }

  // The one-image GIF of a frame (frame.Start still the file index of its first block).
  QByteArray OneImageGif(const QByteArray& file, const GifFrame& frame, const FrameSpan& span);
  // Decodes the frame and renders it at column x of the strip; a frame Qt cannot read leaves
  // its columns as they are.
  void Decode(const QByteArray& file, const GifFrame& frame, const FrameSpan& span, int x,
              FrameStrip& strip);

 private:
  // Writes the frame after the header; returns the file length (through the trailer).
  int64_t Assemble(const QByteArray& file, const GifFrame& frame, const FrameSpan& span);

  QByteArray gif_;
  QImage picture_;  // reused: frames of one size decode into the same pixels
};

}  // namespace tobrin::anigif
