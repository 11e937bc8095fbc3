/*
 * Tests EncodeFrameAsGif, which writes one frame of a strip as a single-image GIF. The checks
 * cover the exact bytes of tiny files, the code width and clear point of its LZW output, and round
 * trips through the test decoder, giflib and Qt's reader. Frames come from MakeFrames with a
 * palette whose red channel equals the index, so any decoder's colours lead back to the indices.
 * The last test drives PutLzwCode and its LzwWriter directly.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <random>

#include "anigif/GifEncoder.h"
#include "tests/anigif/ControlFixture.h"
#include "tests/anigif/EncodedStream.h"
#include "tests/anigif/GiflibDecode.h"

namespace tobrin::anigif {
namespace {

// Frames of the given sizes side by side in a strip, filled by fill(frame, x, y).
AnimationFrames MakeFrames(const std::vector<std::pair<int, int>>& sizes, int paletteSize,
                           const std::function<uint8_t(int, int, int)>& fill) {
  AnimationFrames a;
  // The strip holds the frames' widths side by side and is as tall as the tallest frame.
  int total = 0, height = 0;
  for (auto [w, h] : sizes) {
    total += w;
    height = std::max(height, h);
  }
  EXPECT_TRUE(a.strip.Create(total, height));
  Palette p;
  p.count = paletteSize;
  // Colour i has red i, green 255 - i and blue i ^ 0x5A, stored as 0xRRGGBB, so colour 5 is
  // 0x05FA5F.
  for (int i = 0; i < paletteSize; ++i)
    p.colours[i] = (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t(i ^ 0x5A);
  a.doc.palettes.push_back(p);
  int x = 0;
  for (size_t k = 0; k < sizes.size(); ++k) {
    GifFrame f;
    f.Width = sizes[k].first;
    f.Height = sizes[k].second;
    f.Start = x;
    a.doc.frames.push_back(f);
    for (int y = 0; y < height; ++y) {
      for (int i = 0; i < f.Width; ++i) {
        // Rows below a shorter frame hold 0xEE, which must not find its way into that frame's
        // file.
        a.strip.Row(y)[x + i] = y < f.Height ? fill(static_cast<int>(k), i, y) : 0xEE;
      }
    }
    x += f.Width;
  }
  return a;
}

std::vector<uint8_t> QtIndices(const QByteArray& gif) {
  QBuffer buffer;
  buffer.setData(gif);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage image = reader.read();
  std::vector<uint8_t> out;
  // An unreadable file gives an empty vector, which then fails the comparison.
  if (image.isNull()) return out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);  // the red of colour i is i in these palettes
      out.push_back(static_cast<uint8_t>(qRed(c)));
    }
  }
  return out;
}

TEST(GifEncoderTest, OneOpaquePixelIsThe799ByteFile) {
  AnimationFrames a = MakeFrames({{1, 1}}, 256, [](int, int, int) { return 5; });
  const QByteArray gif = EncodeFrameAsGif(a, 1);
  // 13 header bytes, a 768-byte table of 256 colours, and 18 bytes from offset 781 = 13 + 768 to
  // the trailer.
  ASSERT_EQ(gif.size(), 799);
  // Screen 1 x 1, packed 0x87 for a 256-entry global table, background and aspect 0.
  EXPECT_EQ(gif.left(13), QByteArray("GIF89a\x01\x00\x01\x00\x87\x00\x00", 13));
  // Entry 5 at offset 13 + 15 is red 5, green 250 and blue 5 ^ 0x5A = 0x5F.
  EXPECT_EQ(gif.mid(13 + 3 * 5, 3), QByteArray("\x05\xFA\x5F", 3));
  // An opaque frame has no control block: the descriptor at 781, code size 8, one 4-byte sub-block
  // holding the 9-bit codes 256, 5, 257 packed low bit first (0x4040B00), its terminator and the
  // trailer.
  EXPECT_EQ(gif.mid(781), QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                     "\x08\x04\x00\x0B\x04\x04\x00\x3B",
                                     18));
}

TEST(GifEncoderTest, TransparentFrameCarriesItsControlBlockAndSmallPalettesArePadded) {
  AnimationFrames a = MakeFrames({{2, 2}}, 16, [](int, int x, int) { return x ? 15 : 3; });
  a.Frame(1).Transparent = 1;
  a.Frame(1).TransIndex = 255;
  const QByteArray gif = EncodeFrameAsGif(a, 1);
  // Packed 0x01 sets only the transparency flag, with delay 0, index 255 and the terminator; the
  // descriptor follows.
  EXPECT_EQ(gif.mid(781, 9), QByteArray("\x21\xF9\x04\x01\x00\x00\xFF\x00\x2C", 9));
  EXPECT_EQ(static_cast<uint8_t>(gif[10]), 0x87) << "the header says 256 entries";
  // Colour 15 sits at 13 + 15 * 3 = 58: red 15, green 240, blue 15 ^ 0x5A = 0x55.
  EXPECT_EQ(gif.mid(58, 3), QByteArray("\x0F\xF0\x55", 3)) << "colour 15 at offsets 58-60";
  // The 240 entries past the palette's 16 are written as zeros, 720 bytes up to the descriptor.
  EXPECT_EQ(gif.mid(61, 720), QByteArray(720, '\0'));
  a.Frame(1).Transparent = 0;
  // Without transparency the descriptor is back at 781.
  EXPECT_EQ(EncodeFrameAsGif(a, 1)[781], char(0x2C));
}

TEST(GifEncoderTest, ManyDistinctStringsClearTheTableAtCode4096) {
  // Every pair of successive pixels differs: one new string per pixel.
  std::mt19937 rng(7);
  AnimationFrames a = MakeFrames({{200, 100}}, 256, [&](int, int, int) { return rng() & 0xFF; });
  const QByteArray gif = EncodeFrameAsGif(a, 1);
  EXPECT_GT(gif.size(), 200 * 100 + 800) << "noise outgrows the first buffer";
  // Walk the codes: a clear appears after 3838 assigned codes, and the next code is 9 bits wide.
  ASSERT_LE(gif.size(), test::MaxEncodedSize(200 * 100));
  // The data's sub-blocks start after the 10-byte descriptor and the code-size byte.
  const test::SubBlocks blocks = test::ReadSubBlocks(gif, 781 + 11);
  ASSERT_EQ(blocks.error, "");
  for (size_t i = 0; i + 1 < blocks.sizes.size(); ++i) {
    EXPECT_EQ(blocks.sizes[i], 254) << "full sub-blocks carry 254 bytes";
  }
  const std::vector<uint8_t>& data = blocks.bytes;
  // Mirrors a decoder: codes start 9 bits wide with 258 as the next free code.
  int width = 9, next = 258, clears = 0;
  size_t bit = 0;
  auto read = [&] {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) {
      code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    }
    return code;
  };
  EXPECT_EQ(read(), 256);
  int codesRead = 0;
  // Stops at the first clear or when too few bits remain for another code.
  while (clears < 1 && bit + width <= data.size() * 8) {
    const int code = read();
    if (code == 256) {
      ++clears;
      EXPECT_EQ(width, 12);
      // 3839 codes come before the clear: the first assigns nothing and the rest fill 258 to 4095.
      EXPECT_EQ(codesRead, 4096 - 258 + 1);
      width = 9;
      EXPECT_LT(read(), 256) << "the code after the clear is a 9-bit literal";
      break;
    }
    ++codesRead;
    // The first code after the clear adds no entry; the width grows when next reaches 2^width and
    // is capped at 12.
    if (codesRead > 1 && ++next == (1 << width) && width < 12) ++width;
  }
  EXPECT_EQ(clears, 1);
}

TEST(GifEncoderTest, RoundTripsThroughGiflibAndQtGiveTheStripsPixels) {
  std::mt19937 rng(99);
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    std::function<uint8_t(int, int, int)> fill;
  } cases[] = {
      {"noise", {{64, 48}, {301, 77}}, [&](int, int, int) { return rng() & 0xFF; }},
      {"flat", {{500, 400}}, [](int, int, int) { return 7; }},
      {"bands", {{257, 3}, {3, 300}}, [](int k, int x, int y) { return (k ? y : x) & 0xFF; }},
      {"shorter frame", {{9, 4}, {5, 60}}, [](int k, int x, int y) { return 1 + k + x * y; }},
  };
  for (const auto& c : cases) {
    AnimationFrames a = MakeFrames(c.sizes, 256, c.fill);
    // Each frame is encoded on its own, so frames after the first must be read from their Start
    // column and the 0xEE rows must stay out.
    for (int i = 1; i <= a.Count(); ++i) {
      const QByteArray gif = EncodeFrameAsGif(a, i);
      // Our own bounded decode first: a corrupt stream fails here, with its reason.
      const test::DecodedIndices ours = test::EncodedIndices(gif, test::StripPixels(a, i).size());
      ASSERT_EQ(ours.error, "") << c.name << " frame " << i;
      EXPECT_EQ(ours.pixels, test::StripPixels(a, i)) << c.name << " frame " << i << " (ours)";
      const auto decoded = test::GiflibDecodeFirst(gif);
      ASSERT_TRUE(decoded) << c.name;
      // giflib's width must be the frame's own width, not the strip's.
      EXPECT_EQ(decoded->width, a.Frame(i).Width);
      EXPECT_EQ(decoded->indices, test::StripPixels(a, i))
          << c.name << " frame " << i << " (giflib)";
      EXPECT_EQ(QtIndices(gif), test::StripPixels(a, i)) << c.name << " frame " << i << " (Qt)";
    }
  }
}

TEST(GifEncoderTest, PutLzwCodeFlushesNothingWhenEmpty) {
  LzwWriter w;
  w.out.resize(4);
  // Code -1 flushes; with nothing pending it writes nothing, not even a length byte.
  PutLzwCode(-1, w);
  EXPECT_EQ(w.pos, 0);
  // After one 9-bit code 0x1FF, the flush is expected to give a length byte of 2, then 0xFF and
  // 0x01, the code's low byte first.
  PutLzwCode(0x1FF, w);
  PutLzwCode(-1, w);
  EXPECT_EQ(w.pos, 3);
  EXPECT_EQ(std::vector<uint8_t>(w.out.begin(), w.out.begin() + 3),
            (std::vector<uint8_t>{2, 0xFF, 0x01}));
}

}  // namespace
}  // namespace tobrin::anigif
