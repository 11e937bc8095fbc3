#include "anigif/FrameDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace tobrin::anigif {

namespace {

constexpr int kDescriptorBytes = 10;  // the image separator, position, size and packed byte
constexpr uint8_t kLocalTable = 0x80;
constexpr uint8_t kInterlaced = 0x40;

// giflib starts at a logical screen: ours is as large as a GIF can say and has no colour table
// (only indices are decoded).
constexpr uint8_t kScreen[13] = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};

}  // namespace

int FrameDecoder::Read(GifFileType* gif, unsigned char* to, int n) {
  Source& s = *static_cast<Source*>(gif->UserData);
  int done = 0;
  if (s.ownPos < s.ownSize) {
    const int k = std::min(n, s.ownSize - s.ownPos);
    std::memcpy(to, s.own + s.ownPos, static_cast<size_t>(k));
    s.ownPos += k;
    done = k;
  }
  if (done < n && s.filePos < s.fileEnd) {
    const auto k = static_cast<int>(std::min<int64_t>(n - done, s.fileEnd - s.filePos));
    std::memcpy(to + done, s.file + s.filePos, static_cast<size_t>(k));
    s.filePos += k;
    done += k;
  }
  return done;
}

bool FrameDecoder::Prepare() {
  Release();
  source_ = Source{};
  std::memcpy(source_.own, kScreen, sizeof kScreen);
  source_.ownSize = sizeof kScreen;
  int error = 0;
  gif_ = DGifOpen(&source_, &FrameDecoder::Read, &error);
  return gif_ != nullptr;
}

void FrameDecoder::Release() {
  if (gif_ == nullptr) return;
  int error = 0;
  DGifCloseFile(gif_, &error);
  gif_ = nullptr;
}

bool FrameDecoder::DecodeRow(FrameStrip& strip, int y, int x, int width) {
  return DGifGetLine(gif_, strip.Row(y) + x, width) == GIF_OK;
}

void FrameDecoder::Decode(const QByteArray& file, const GifFrame& frame, const FrameSpan& span,
                          int x, FrameStrip& strip) {
  const int w = frame.Width;
  const int h = frame.Height;
  if (gif_ == nullptr || w <= 0 || h <= 0 || !strip.Exists()) return;
  if (x < 0 || w > strip.Width() - x || h > strip.Height()) return;
  const int64_t separator = int64_t{span.Start} - 1;
  const int64_t end = std::min<int64_t>(separator + span.Length, file.size());
  if (separator < 0 || end - separator < kDescriptorBytes) return;
  const auto* d = reinterpret_cast<const uint8_t*>(file.constData() + separator);
  const uint8_t packed = d[9];
  // giflib reads the image from its position on: placed at the origin, its size as the file
  // says and its interlace flag; a local table is stepped over, as only indices are wanted.
  const uint8_t descriptor[9] = {
      0, 0, 0, 0, d[5], d[6], d[7], d[8], static_cast<uint8_t>(packed & kInterlaced)};
  std::memcpy(source_.own, descriptor, sizeof descriptor);
  source_.ownSize = sizeof descriptor;
  source_.ownPos = 0;
  source_.file = file.constData();
  source_.filePos = separator + kDescriptorBytes;
  if (packed & kLocalTable) source_.filePos += 3 * (int64_t{1} << ((packed & 7) + 1));
  source_.fileEnd = std::max(end, source_.filePos);
  if (DGifGetImageDesc(gif_) != GIF_OK) return;
  // giflib keeps a record of every image it has read; one at a time is all a build needs.
  gif_->ImageCount = 0;
  if (packed & kInterlaced) {
    constexpr int kFirst[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kFirst[pass]; y < h; y += kStep[pass]) {
        if (!DecodeRow(strip, y, x, w)) return;
      }
    }
  } else {
    for (int y = 0; y < h; ++y) {
      if (!DecodeRow(strip, y, x, w)) return;
    }
  }
}

}  // namespace tobrin::anigif
