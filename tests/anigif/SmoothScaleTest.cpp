/*
 * Checks SmoothScaledPart, which scales a premultiplied image into a target size and returns any
 * rectangle of the result. Its output is compared pixel for pixel with QImage::scaled in smooth
 * mode, both for the whole picture and for one sub-rectangle. The tests also check that
 * ScalesByAreaAveraging turns down mild ratios, for which SmoothScaledPart gives a null image.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "anigif/SmoothScale.h"

namespace tobrin::anigif {
namespace {

// Premultiplied noise: every colour channel at most the alpha.
QImage Noise(int width, int height, quint32 seed) {
  QRandomGenerator random(seed);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // About one pixel in four is fully transparent, and bounded(alpha + 1) keeps each channel in
      // 0..alpha, so the image stays validly premultiplied.
      const int alpha = random.bounded(4) == 0 ? 0 : random.bounded(256);
      image.setPixel(x, y,
                     qRgba(random.bounded(alpha + 1), random.bounded(alpha + 1),
                           random.bounded(alpha + 1), alpha));
    }
  }
  return image;
}

TEST(SmoothScaleTest, GivesTheLibrarysSmoothScalingOfTheWholePictureOrOfAnyPartOfIt) {
  const struct {
    int sw, sh, dw, dh;
  } cases[] = {
      {40, 30, 7, 5},    {40, 30, 19, 14},  {40, 30, 1, 1},   {401, 1999, 6, 119},
      {30, 200, 60, 9},  {30, 200, 30, 9},  {200, 30, 9, 61}, {200, 30, 9, 30},
      {1, 500, 3, 7},    {500, 1, 7, 3},    {97, 89, 13, 44}, {64, 64, 31, 64},
      {1000, 17, 3, 17}, {33, 1000, 33, 2}, {255, 7, 127, 3}, {7, 255, 2, 128},
  };
  // The seed goes up once per case, so each size pair gets different noise.
  quint32 seed = 1;
  for (const auto& c : cases) {
    const QImage source = Noise(c.sw, c.sh, seed++);
    const QSize target(c.dw, c.dh);
    ASSERT_TRUE(ScalesByAreaAveraging(source.size(), target)) << c.sw << " x " << c.sh;
    const QImage expected = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const ImagePixels pixels(source);
    EXPECT_EQ(SmoothScaledPart(pixels, target, QRect(QPoint(0, 0), target)), expected)
        << c.sw << " x " << c.sh << " to " << c.dw << " x " << c.dh;
    // This rectangle always lies inside the target. For 7 by 5 it starts at 2,2 and is 4 by 2.
    const QRect part(c.dw / 3, c.dh / 2, (c.dw + 1) / 2, (c.dh + 2) / 3);
    EXPECT_EQ(SmoothScaledPart(pixels, target, part), expected.copy(part))
        << c.sw << " x " << c.sh << " to " << c.dw << " x " << c.dh << ", a part";
  }
}

TEST(SmoothScaleTest, LeavesMildScalingToTheLibrary) {
  // Halving both sides, or growing both, is not area averaging, while a 41-to-20 shrink combined
  // with a tenfold stretch is.
  EXPECT_FALSE(ScalesByAreaAveraging(QSize(40, 30), QSize(20, 15)));
  EXPECT_FALSE(ScalesByAreaAveraging(QSize(40, 30), QSize(80, 90)));
  EXPECT_TRUE(ScalesByAreaAveraging(QSize(41, 30), QSize(20, 300)));
  EXPECT_TRUE(
      SmoothScaledPart(ImagePixels(Noise(40, 30, 9)), QSize(20, 15), QRect(0, 0, 20, 15)).isNull());
}

}  // namespace
}  // namespace tobrin::anigif
