#include "anigif/FrameDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace tobrin::anigif {

namespace {

constexpr int kHeaderBytes = 13;
constexpr int kTableOffset = 13;   // 0-based offset of the identity table
constexpr int kFrameOffset = 781;  // 0-based offset of the frame's first block
constexpr int kExtraBytes = 790;   // header, table, graphic control extension, trailer

// Copies n bytes from the file at 1-based index start; bytes past its end read as 0.
void CopyFromFile(const QByteArray& file, int64_t start, int64_t n, char* to) {
  std::memset(to, 0, static_cast<size_t>(n));
  const int64_t from = start - 1;
  if (from < 0 || from >= file.size()) return;
  std::memcpy(to, file.constData() + from,
              static_cast<size_t>(std::min<int64_t>(n, file.size() - from)));
}

}  // namespace

void FrameDecoder::Prepare(const QByteArray& file, const GifDocument& doc) {
  int64_t largest = 0;
  for (const FrameSpan& s : doc.spans) largest = std::max<int64_t>(largest, s.Length);
  gif_ = QByteArray(static_cast<qsizetype>(largest + kExtraBytes), '\0');
  char* g = gif_.data();
  CopyFromFile(file, 1, kHeaderBytes, g);
  for (int i = 0; i < 256; ++i) g[kTableOffset + 3 * i + 2] = static_cast<char>(i);
  g[10] = static_cast<char>(g[10] | 0x87);
}

int64_t FrameDecoder::Assemble(const QByteArray& file, const GifFrame& frame,
                               const FrameSpan& span) {
  char* g = gif_.data();
  int64_t p = kFrameOffset;
  if (frame.Start != span.Start) {
    CopyFromFile(file, frame.Start, 8, g + p);
    g[p + 3] = static_cast<char>(g[p + 3] & ~1);  // the drawing applies the transparency
    p += 8;
  }
  const int64_t length = std::min<int64_t>(span.Length, gif_.size() - p - 1);
  CopyFromFile(file, span.Start, length, g + p);
  if (length >= 10) {
    std::memset(g + p + 1, 0, 4);      // Left and Top
    std::memcpy(g + 6, g + p + 5, 4);  // the frame's size is the screen's
    const uint8_t packed = static_cast<uint8_t>(g[p + 9]);
    if (packed & 0x80) {
      const int64_t tableBytes = 3 * (int64_t{1} << ((packed & 7) + 1));
      std::memcpy(g + p + 10, g + kTableOffset,
                  static_cast<size_t>(std::min(tableBytes, length - 10)));
    }
  }
  p += length;
  g[p] = 0x3B;
  return p + 1;
}

QByteArray FrameDecoder::OneImageGif(const QByteArray& file, const GifFrame& frame,
                                     const FrameSpan& span) {
  const int64_t n = Assemble(file, frame, span);
  return gif_.left(static_cast<qsizetype>(n));
}

void FrameDecoder::Decode(const QByteArray& file, const GifFrame& frame, const FrameSpan& span,
                          int x, FrameStrip& strip) {
  if (frame.Width <= 0 || frame.Height <= 0 || !strip.Exists()) return;
  // Qt refuses pictures beyond its allocation limit anyway; such a frame stays blank.
  const int64_t limitBytes = int64_t{QImageReader::allocationLimit()} << 20;
  if (limitBytes > 0 && int64_t{frame.Width} * frame.Height * 4 > limitBytes) return;
  const int64_t n = Assemble(file, frame, span);
  QByteArray bytes = QByteArray::fromRawData(gif_.constData(), static_cast<qsizetype>(n));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  if (!reader.read(&picture_) || picture_.isNull()) return;
  if (picture_.format() != QImage::Format_RGB32 && picture_.format() != QImage::Format_ARGB32) {
    picture_ = picture_.convertToFormat(QImage::Format_RGB32);
  }
  const QImage& image = picture_;
  const int w = std::min(frame.Width, image.width());
  const int h = std::min({frame.Height, image.height(), strip.Height()});
  const int cols = std::min(w, strip.Width() - x);
  for (int y = 0; y < h; ++y) {
    const uint32_t* __restrict src = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    uint8_t* __restrict dst = strip.Row(y) + x;
    for (int i = 0; i < cols; ++i) dst[i] = static_cast<uint8_t>(src[i] & 0xFF);  // blue
  }
}

}  // namespace tobrin::anigif
