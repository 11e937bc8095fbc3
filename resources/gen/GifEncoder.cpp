/*
 * Writes GIF files into memory through giflib. Writer opens an encoder whose output callback
 * appends to a QByteArray, and it must be called in order: Screen for the global palette,
 * optionally Loops, one Image per frame, then Finish. EncodeGif and EncodeAnimatedGif first reduce
 * the pictures with Quantize to one shared palette and indexed frames. They then drive a Writer
 * with that palette and each frame's position, delay and disposal.
 */
#include "resources/gen/GifEncoder.h"

#include <gif_lib.h>

#include <stdexcept>
#include <string>

#include "resources/gen/Quantizer.h"

namespace tobrin::art {
namespace {

// giflib output callback: UserData is the bytes_ buffer handed to EGifOpen, and returning length
// reports every byte as written.
int AppendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

void Check(int result, const char* what) {
  if (result != GIF_OK) throw std::runtime_error(std::string("giflib: ") + what);
}

class Writer {
 public:
  Writer() {
    int error = 0;
    gif_ = EGifOpen(&bytes_, AppendToBuffer, &error);
    if (!gif_) throw std::runtime_error("giflib: open");
    // Marks the file as GIF89, the version that carries the graphic control and application
    // extensions written below.
    EGifSetGifVersion(gif_, true);
  }
  ~Writer() {
    // Only reached with a live handle when Finish did not run, for example after a Check threw;
    // the partial output is discarded.
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Screen(QSize size, const std::vector<QRgb>& palette) {
    std::vector<GifColorType> colours;
    for (QRgb c : palette) {
      colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                         static_cast<GifByteType>(qBlue(c))});
    }
    // Quantize pads its palette to a power of two between 2 and 256, which is the size a giflib
    // colour map needs.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (!map) throw std::runtime_error("giflib: colour map");
    // Colour resolution 8 and background index 0; the map is not needed after this call returns.
    const int result = EGifPutScreenDesc(gif_, size.width(), size.height(), 8, 0, map);
    GifFreeMapObject(map);
    Check(result, "screen");
  }

  void Loops(int count) {
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "application leader");
    Check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"), "application id");
    // Sub-block id 1, then the count as little-endian 16 bits: 300 gives 1, 44, 1.
    const unsigned char loop[3] = {1, static_cast<unsigned char>(count & 0xFF),
                                   static_cast<unsigned char>((count >> 8) & 0xFF)};
    Check(EGifPutExtensionBlock(gif_, 3, loop), "loop count");
    Check(EGifPutExtensionTrailer(gif_), "application trailer");
  }

  void Image(const IndexedFrame& frame, QPoint at, int delay, int disposal, int transparent) {
    // A graphic control extension is written only when something needs it, so a still, opaque
    // frame with delay 0 and disposal 0 gets none.
    if (delay > 0 || transparent >= 0 || disposal != 0) {
      GraphicsControlBlock gcb{};
      gcb.DisposalMode = disposal;
      gcb.UserInputFlag = false;
      gcb.DelayTime = delay;
      gcb.TransparentColor = transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
      GifByteType extension[4];
      const size_t n = EGifGCBToExtension(&gcb, extension);
      Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension),
            "graphic control");
    }
    // Not interlaced and with no local colour map, so every frame uses the global palette from
    // Screen.
    Check(EGifPutImageDesc(gif_, at.x(), at.y(), frame.width, frame.height, false, nullptr),
          "image");
    for (int y = 0; y < frame.height; ++y) {
      // Each row is a width-sized slice of the flat index array; the const_cast is there because
      // EGifPutLine takes a non-const pointer.
      auto* row = const_cast<GifPixelType*>(frame.indices.data() +
                                            static_cast<std::size_t>(y) * frame.width);
      Check(EGifPutLine(gif_, row, frame.width), "pixels");
    }
  }

  QByteArray Finish() {
    int error = 0;
    const int result = EGifCloseFile(gif_, &error);
    // The handle is cleared before the result is checked, so a throw here cannot lead the
    // destructor to close it again.
    gif_ = nullptr;
    Check(result, "close");
    return bytes_;
  }

 private:
  QByteArray bytes_;
  GifFileType* gif_ = nullptr;
};

}  // namespace

QByteArray EncodeGif(const QImage& image, const EncodeOptions& options) {
  const IndexedSet set = Quantize({image}, options);
  Writer writer;
  writer.Screen(image.size(), set.palette);
  // A single frame at the origin; a control extension is added only if Quantize assigned a
  // transparent index.
  writer.Image(set.frames[0], QPoint(0, 0), 0, 0, set.transparentIndex);
  return writer.Finish();
}

QByteArray EncodeAnimatedGif(QSize screen, const std::vector<AnimationFrame>& frames, int loops,
                             const EncodeOptions& options) {
  std::vector<QImage> images;
  for (const AnimationFrame& f : frames) images.push_back(f.image);
  // All frames are quantized together so that one global palette serves them all; set.frames
  // follows the order of images, so index i matches frames[i].
  const IndexedSet set = Quantize(images, options);
  Writer writer;
  writer.Screen(screen, set.palette);
  writer.Loops(loops);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    writer.Image(set.frames[i], frames[i].position, frames[i].delayCentiseconds, frames[i].disposal,
                 set.transparentIndex);
  }
  return writer.Finish();
}

}  // namespace tobrin::art
