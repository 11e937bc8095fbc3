// Temporary: labelled stand-ins for pictures not drawn yet.
#include "resources/PictureManifest.h"
#include "resources/gen/Art.h"
#include "resources/gen/Catalog.h"

namespace tobrin::art {

// For each manifest GIF or layout picture that is not yet in the catalog, draws a plain grey
// canvas of the listed size. GIFs carry their number as centred text, and layout pictures stay
// blank. Entries already drawn are skipped, so this must run after the modules that draw real
// pictures.
void DrawPlaceholders(Catalog& catalog) {
  for (const auto& spec : tobrin::resources::kGifManifest) {
    if (catalog.Gifs().count(spec.id)) continue;
    QImage image = Canvas(spec.width, spec.height, QColor(200, 200, 200));
    QPainter p(&image);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(spec.id));
    p.end();
    // Multi-frame entries are cut into the banner frame rectangles, whatever the entry; a delay of
    // 150 ms becomes 15 centiseconds.
    if (spec.frames > 1) {
      std::vector<AnimationFrame> frames;
      for (const auto& f : tobrin::resources::kBannerFrameSpecs) {
        frames.push_back({image.copy(f.left, f.top, f.width, f.height), QPoint(f.left, f.top),
                          f.delayMs / 10, f.disposal});
      }
      EncodeOptions o;
      o.forceTransparent = true;
      // The full 256-entry palette is kept with a transparent slot, and loops is 0.
      o.minPaletteBits = 8;
      catalog.GifAnimation(spec.id, QSize(spec.width, spec.height), frames, 0, o);
    } else {
      catalog.Gif(spec.id, image);
    }
  }
  for (const auto& spec : tobrin::resources::kLayoutManifest) {
    if (catalog.Layouts().count(std::string(spec.name))) continue;
    QImage image = Canvas(spec.width, spec.height, QColor(200, 200, 200));
    catalog.Layout(spec.name, image);
  }
}

void DrawCards(Catalog&) {}
void DrawAvatars(Catalog&) {}
void DrawBubbles(Catalog&) {}
void DrawBanner(Catalog&) {}
void DrawWindows(Catalog& catalog) {
  DrawPlaceholders(catalog);
}

}  // namespace tobrin::art
