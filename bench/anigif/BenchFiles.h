#pragma once
// The animations the benchmark measures, made with the control's own encoder.

#include <QByteArray>

namespace tobrin::bench {

// 100 frames of 1024 x 768 on one global table, disposal 1: soft bands that drift from frame to
// frame, with a noisy corner.
QByteArray BandsAnimation();
// 20 frames of 1024 x 768 of noise (LZW cannot compress it), each with a local table of its own.
QByteArray NoiseAnimation();
// frames frames of width x height, bands, disposal 1.
QByteArray LargeAnimation(int width, int height, int frames);

}  // namespace tobrin::bench
