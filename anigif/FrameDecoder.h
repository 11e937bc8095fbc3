#pragma once
// Decodes the frames of a GIF file into the strip with giflib. Each image's LZW data are read
// straight out of the file and decoded row by row into the frame's columns of the strip
// (interlaced rows in the order of their four passes), so the strip holds the frame's own
// colour indices; the colours come only when a frame is drawn.

#include <QByteArray>
#include <cstdint>

#include "anigif/FrameStrip.h"
#include "anigif/GifTypes.h"

struct GifFileType;

namespace tobrin::anigif {

class FrameDecoder {
 public:
  FrameDecoder() = default;
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;
  ~FrameDecoder() { Release(); }

  // Opens the decoder for one build; false when giflib cannot be set up.
  bool Prepare();
  void Release();
  bool Prepared() const { return gif_ != nullptr; }

  // Decodes the frame (its span in the file) into the strip's columns from x. Where the data
  // end early or go wrong, the rows not reached keep what they held (index 0 in a new strip).
  void Decode(const QByteArray& file, const GifFrame& frame, const FrameSpan& span, int x,
              FrameStrip& strip);

 private:
  // What giflib reads next: a few bytes of our own, then a stretch of the file.
  struct Source {
    uint8_t own[16] = {};
    int ownSize = 0;
    int ownPos = 0;
    const char* file = nullptr;
    int64_t filePos = 0;
    int64_t fileEnd = 0;
  };
  static int Read(GifFileType* gif, unsigned char* to, int n);
  bool DecodeRow(FrameStrip& strip, int y, int x, int width);

  GifFileType* gif_ = nullptr;
  Source source_;
};

}  // namespace tobrin::anigif
