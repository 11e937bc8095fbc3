#pragma once
// What the generator has drawn so far: every GIF resource and layout picture, encoded, with the
// drawn images kept for previews.

#include <QByteArray>
#include <QImage>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "resources/gen/GifEncoder.h"

namespace tobrin::art {

struct Drawn {
  QByteArray gif;
  std::vector<QImage> previews;  // one per frame, composed as they show
  QSize size;
  int frames = 1;
};

class Catalog {
 public:
  void Gif(int id, const QImage& image, const EncodeOptions& options = {});
  void GifAnimation(int id, QSize screen, const std::vector<AnimationFrame>& frames, int loops,
                    const EncodeOptions& options);
  void Layout(std::string_view name, const QImage& image, const EncodeOptions& options = {});
  // A layout picture that is the same picture as a GIF resource.
  void LayoutFromGif(std::string_view name, int id);
  // A layout picture that is the same picture as another one.
  void LayoutSame(std::string_view name, std::string_view other);

  const std::map<int, Drawn>& Gifs() const { return gifs_; }
  const std::map<std::string, Drawn>& Layouts() const { return layouts_; }

 private:
  std::map<int, Drawn> gifs_;
  std::map<std::string, Drawn> layouts_;
};

// The picture modules.
void DrawCards(Catalog& catalog);
void DrawButtons(Catalog& catalog);
void DrawTable(Catalog& catalog);
void DrawAvatars(Catalog& catalog);
void DrawBubbles(Catalog& catalog);
void DrawBanner(Catalog& catalog);
void DrawWindows(Catalog& catalog);

// The table composed from the drawn pictures, for looking at them (previews only).
QImage TableScene(const Catalog& catalog);

}  // namespace tobrin::art
