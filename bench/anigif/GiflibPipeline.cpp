/*
 * Decodes a GIF with giflib in two walks over the same in-memory bytes, then composes every frame
 * in order. Layout reads each image descriptor and graphic control extension, recording each
 * frame's position, palette, control block and column in the strip, and sizes the strip and the
 * canvas. Decode walks the file again and writes each frame's palette indices into its strip
 * column. It relies on the frames_ that Layout built from the same file, so Load runs Layout
 * first. ComposeAll then draws each frame onto the canvas, applying transparency and disposal, and
 * paints the canvas to the target after every frame.
 */
#include "bench/anigif/GiflibPipeline.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace tobrin::bench {

namespace {

// A read cursor over the file; pos never passes the end of bytes.
struct Memory {
  const QByteArray* bytes;
  qsizetype pos = 0;
};

// Copies up to n bytes and returns how many it copied, so giflib sees a short read at the end of
// the data.
int ReadMemory(GifFileType* gif, GifByteType* to, int n) {
  auto* m = static_cast<Memory*>(gif->UserData);
  const qsizetype k = std::min<qsizetype>(n, m->bytes->size() - m->pos);
  std::memcpy(to, m->bytes->constData() + m->pos, static_cast<size_t>(k));
  m->pos += k;
  return static_cast<int>(k);
}

// Walks the records of the file, handing each image (its descriptor read) to onImage and each
// extension to onExtension; false on any giflib error.
template <typename OnImage, typename OnExtension>
bool Walk(const QByteArray& file, OnImage onImage, OnExtension onExtension) {
  Memory m{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&m, ReadMemory, &error);
  if (gif == nullptr) return false;
  bool ok = true;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (ok && type != TERMINATE_RECORD_TYPE) {
    ok = DGifGetRecordType(gif, &type) == GIF_OK;
    if (!ok) break;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      // onImage must consume the image data itself, or the next record type would be read from
      // inside it.
      ok = DGifGetImageDesc(gif) == GIF_OK && onImage(gif);
    } else if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      ok = DGifGetExtension(gif, &code, &block) == GIF_OK;
      // onExtension sees only the first sub-block; the rest are read and discarded.
      if (ok && block != nullptr) onExtension(code, block);
      while (ok && block != nullptr) ok = DGifGetExtensionNext(gif, &block) == GIF_OK;
    }
  }
  // The file is closed on every path after a successful open.
  DGifCloseFile(gif, &error);
  return ok;
}

}  // namespace

bool GiflibPipeline::Layout(const QByteArray& file) {
  frames_.clear();
  // The pending control block applies only to the next image, so it is reset after each one.
  GraphicsControlBlock pending{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  int width = 0, height = 0, stripWidth = 0, stripHeight = 0;
  const bool ok = Walk(
      file,
      [&](GifFileType* gif) {
        const GifImageDesc& d = gif->Image;
        // stripWidth at this point is the frame's column in the strip, since frames sit side by
        // side.
        Frame f{d.Left, d.Top, d.Width, d.Height, d.Interlace, stripWidth, pending, {}};
        const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        for (int c = 0; map != nullptr && c < map->ColorCount; ++c) {
          const GifColorType& g = map->Colors[c];
          f.colours[c] = 0xFF000000u | (uint32_t(g.Red) << 16) | (uint32_t(g.Green) << 8) | g.Blue;
        }
        frames_.push_back(f);
        pending = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        stripWidth += d.Width;
        stripHeight = std::max(stripHeight, d.Height);
        // The canvas is the bounding box of all the frames, not the logical screen size.
        width = std::max(width, d.Left + d.Width);
        height = std::max(height, d.Top + d.Height);
        GifByteType* block = nullptr;
        int codeSize = 0;
        // Layout only skips the image data; Decode reads it on the second walk.
        if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
        while (block != nullptr) {
          if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
        }
        return true;
      },
      [&](int code, GifByteType* block) {
        // block[0] is the sub-block's length, and the data follows it.
        if (code == GRAPHICS_EXT_FUNC_CODE) DGifExtensionToGCB(block[0], block + 1, &pending);
      });
  if (!ok || frames_.empty() || !strip_.Create(stripWidth, stripHeight)) return false;
  canvas_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  return !canvas_.isNull();
}

bool GiflibPipeline::Decode(const QByteArray& file) {
  size_t next = 0;
  return Walk(
      file,
      [&](GifFileType* gif) {
        // An image beyond those Layout counted fails the decode.
        if (next == frames_.size()) return false;
        const Frame& f = frames_[next++];
        auto line = [&](int y) { return DGifGetLine(gif, strip_.Row(y) + f.x, f.width) == GIF_OK; };
        if (f.interlaced) {
          // The four interlace passes start at rows 0, 4, 2 and 1, stepping 8, 8, 4 and 2.
          constexpr int kFirst[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
          for (int pass = 0; pass < 4; ++pass) {
            for (int y = kFirst[pass]; y < f.height; y += kStep[pass]) {
              if (!line(y)) return false;
            }
          }
        } else {
          for (int y = 0; y < f.height; ++y) {
            if (!line(y)) return false;
          }
        }
        return true;
      },
      [](int, GifByteType*) {});
}

bool GiflibPipeline::Load(const QByteArray& file) {
  return Layout(file) && Decode(file);
}

void GiflibPipeline::ComposeAll(QImage& target) {
  for (size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    // The canvas starts fully transparent at the first frame.
    if (i == 0) canvas_.fill(0);
    const QRect rect = QRect(f.left, f.top, f.width, f.height).intersected(canvas_.rect());
    QImage saved;
    // DISPOSE_PREVIOUS needs the region as it was before this frame is drawn.
    if (f.control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas_.copy(rect);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      // The strip row is relative to the frame's top, and the column is the frame's strip offset
      // plus any clipping on the left.
      const uint8_t* src = strip_.Row(y - f.top) + f.x + (rect.left() - f.left);
      auto* dst = reinterpret_cast<uint32_t*>(canvas_.scanLine(y)) + rect.left();
      for (int x = 0; x < rect.width(); ++x) {
        // NO_TRANSPARENT_COLOR is -1, which no byte value equals, so every pixel is drawn then.
        if (src[x] != f.control.TransparentColor) dst[x] = f.colours[src[x]];
      }
    }
    {
      QPainter painter(&target);
      painter.drawImage(0, 0, canvas_);
    }
    // Disposal runs after the target is painted, so it affects only the frames that follow.
    if (f.control.DisposalMode == DISPOSE_BACKGROUND) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        std::fill_n(reinterpret_cast<uint32_t*>(canvas_.scanLine(y)) + rect.left(), rect.width(),
                    0u);
      }
    } else if (f.control.DisposalMode == DISPOSE_PREVIOUS) {
      QPainter painter(&canvas_);
      // Source mode restores the saved pixels exactly, alpha included, instead of blending them.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(rect.topLeft(), saved);
    }
  }
}

}  // namespace tobrin::bench
