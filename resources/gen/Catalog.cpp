/*
 * Records each drawn GIF resource, keyed by number, and each layout picture, keyed by name, with
 * its encoded bytes, preview images, size and frame count. Gif and Layout encode a still image.
 * GifAnimation encodes its frames and also replays them onto a canvas to keep one composed preview
 * per frame. Drawing an id or name twice throws. LayoutFromGif and LayoutSame copy an entry that
 * is already stored, so their source must be drawn first, and they replace any layout picture of
 * that name.
 */
#include "resources/gen/Catalog.h"

#include <QPainter>
#include <stdexcept>

namespace tobrin::art {

void Catalog::Gif(int id, const QImage& image, const EncodeOptions& options) {
  if (gifs_.count(id)) throw std::runtime_error("GIF " + std::to_string(id) + " drawn twice");
  gifs_[id] = Drawn{EncodeGif(image, options), {image}, image.size(), 1};
}

void Catalog::GifAnimation(int id, QSize screen, const std::vector<AnimationFrame>& frames,
                           int loops, const EncodeOptions& options) {
  if (gifs_.count(id)) throw std::runtime_error("GIF " + std::to_string(id) + " drawn twice");
  Drawn drawn{EncodeAnimatedGif(screen, frames, loops, options),
              {},
              screen,
              static_cast<int>(frames.size())};
  // The replay starts from a fully transparent screen-sized canvas, as a viewer would.
  QImage canvas(screen, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  for (const AnimationFrame& f : frames) {
    // This snapshot lets disposal 3 put the canvas back as it was before this frame.
    QImage before = canvas;
    {
      QPainter p(&canvas);
      p.drawImage(f.position, f.image);
    }
    // The preview is taken before disposal, so it shows the frame as it is displayed.
    drawn.previews.push_back(canvas);
    // Disposal 2 clears only this frame's rectangle; disposal 3 restores the snapshot; any other
    // value leaves the frame for the next one to draw over.
    if (f.disposal == 2) {
      QPainter p(&canvas);
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      p.fillRect(QRect(f.position, f.image.size()), Qt::transparent);
    } else if (f.disposal == 3) {
      canvas = before;
    }
  }
  gifs_[id] = std::move(drawn);
}

void Catalog::Layout(std::string_view name, const QImage& image, const EncodeOptions& options) {
  const std::string key(name);
  if (layouts_.count(key)) throw std::runtime_error("layout picture " + key + " drawn twice");
  layouts_[key] = Drawn{EncodeGif(image, options), {image}, image.size(), 1};
}

void Catalog::LayoutFromGif(std::string_view name, int id) {
  auto it = gifs_.find(id);
  if (it == gifs_.end()) throw std::runtime_error("no GIF " + std::to_string(id));
  layouts_[std::string(name)] = it->second;
}

void Catalog::LayoutSame(std::string_view name, std::string_view other) {
  auto it = layouts_.find(std::string(other));
  if (it == layouts_.end()) throw std::runtime_error("no layout picture " + std::string(other));
  layouts_[std::string(name)] = it->second;
}

}  // namespace tobrin::art
