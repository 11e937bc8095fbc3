#pragma once
// Turns drawn pictures into GIF bytes: colour reduction to one palette of at most 256 entries
// (median cut, optional error diffusion), one-bit transparency, still and animated files.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <vector>

namespace tobrin::art {

struct EncodeOptions {
  // Colour behind the partly transparent edge pixels that stay opaque.
  QRgb matte = qRgb(22, 48, 34);
  // Pixels with an alpha below this become transparent.
  int alphaCut = 128;
  // Error diffusion for pictures with smooth gradients (felt, wood, skin).
  bool dither = false;
  // Every frame carries the transparency flag, even without a transparent pixel.
  bool forceTransparent = false;
  // The palette holds at least 2^minPaletteBits entries (the transparent one is the last).
  int minPaletteBits = 1;
  // Colours that keep their exact value and are never used for any other pixel (key colours).
  std::vector<QRgb> exactColours;
};

struct AnimationFrame {
  QImage image;
  QPoint position;
  int delayCentiseconds = 0;
  int disposal = 1;
};

QByteArray EncodeGif(const QImage& image, const EncodeOptions& options);
// One global palette for all frames; loops is the NETSCAPE2.0 loop count (0: no end).
QByteArray EncodeAnimatedGif(QSize screen, const std::vector<AnimationFrame>& frames, int loops,
                             const EncodeOptions& options);

}  // namespace tobrin::art
