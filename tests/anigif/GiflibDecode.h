#pragma once
// giflib, the independent decoder: the indices of the first image of a GIF held in memory.

#include <gif_lib.h>

#include <QByteArray>
#include <cstring>
#include <optional>
#include <vector>

namespace tobrin::anigif::test {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;
};

// Every image of the file (none when giflib cannot read all of it).
inline std::vector<DecodedImage> GiflibDecodeAll(const QByteArray& bytes) {
  struct Source {
    const QByteArray* bytes;
    qsizetype pos = 0;
  } source{&bytes};
  auto read = [](GifFileType* gif, GifByteType* to, int n) -> int {
    auto* s = static_cast<Source*>(gif->UserData);
    const qsizetype k = std::min<qsizetype>(n, s->bytes->size() - s->pos);
    std::memcpy(to, s->bytes->constData() + s->pos, static_cast<size_t>(k));
    s->pos += k;
    return static_cast<int>(k);
  };
  int error = 0;
  GifFileType* gif = DGifOpen(&source, read, &error);
  if (gif == nullptr) return {};
  std::vector<DecodedImage> out;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      DecodedImage d;
      d.width = image.ImageDesc.Width;
      d.height = image.ImageDesc.Height;
      d.indices.assign(image.RasterBits, image.RasterBits + size_t(d.width) * d.height);
      out.push_back(std::move(d));
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

inline std::optional<DecodedImage> GiflibDecodeFirst(const QByteArray& bytes) {
  std::vector<DecodedImage> all = GiflibDecodeAll(bytes);
  if (all.empty()) return std::nullopt;
  return all.front();
}

}  // namespace tobrin::anigif::test
