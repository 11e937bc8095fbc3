/*
 * Tests ParseGifBlocks, which reads a GIF's blocks into a GifDocument and returns the frame count,
 * or 0 when the file cannot be used. Files come from GifBuilder, sometimes with raw or cut bytes.
 * The checks cover the signature, the Netscape loop count, the control fields, frame and span
 * positions, the extent, the palettes and what survives a cut.
 */
#include <gtest/gtest.h>

#include "anigif/GifParser.h"
#include "tests/anigif/GifBuilder.h"

namespace tobrin::anigif {
namespace {

using test::GifBuilder;

TEST(GifParserTest, SignatureDecidesWhetherTheFileIsAGif) {
  const struct {
    const char* signature;
    int frames;
  } cases[] = {{"GIF89a", 1}, {"gif87a", 1}, {"Gif89A", 1}, {"GIF88a", 0}, {"PNG89a", 0}};
  for (const auto& c : cases) {
    GifDocument doc;
    EXPECT_EQ(ParseGifBlocks(GifBuilder(c.signature).Flat(0, 0, 2, 2, 1).Trailer().Bytes(), doc),
              c.frames)
        << c.signature;
  }
  GifDocument doc;
  // Too short for a signature, and empty: both give no frames.
  EXPECT_EQ(ParseGifBlocks(QByteArray("GIF8"), doc), 0);
  EXPECT_EQ(ParseGifBlocks(QByteArray(), doc), 0);
}

TEST(GifParserTest, LoopCountComesFromTheNetscapeBlock) {
  GifDocument doc;
  ParseGifBlocks(GifBuilder().Flat(0, 0, 1, 1, 0).Trailer().Bytes(), doc);
  // Without a Netscape block the count is 0.
  EXPECT_EQ(doc.loops, 0);
  ParseGifBlocks(GifBuilder().Netscape(5).Flat(0, 0, 1, 1, 0).Trailer().Bytes(), doc);
  EXPECT_EQ(doc.loops, 5);
  // Lower-case identifier counts; a loop sub-block of another size is skipped.
  QByteArray lower = GifBuilder().Netscape(7).Flat(0, 0, 1, 1, 0).Trailer().Bytes();
  lower.replace("NETSCAPE2.0", "netscape2.0");
  ASSERT_EQ(ParseGifBlocks(lower, doc), 1);
  EXPECT_EQ(doc.loops, 7);
  // Its loop sub-block is 4 bytes long instead of 3, so the count it holds is not taken; because
  // doc is reused, the expected 0 also shows the earlier 7 is not kept.
  const QByteArray fourByteLoopBlock("\x21\xFF\x0BNETSCAPE2.0\x04\x01\x07\x00\x09\x00", 20);
  ASSERT_EQ(ParseGifBlocks(
                GifBuilder().Raw(fourByteLoopBlock).Flat(0, 0, 1, 1, 0).Trailer().Bytes(), doc),
            1);
  EXPECT_EQ(doc.loops, 0);
}

TEST(GifParserTest, GraphicControlPackedByteGivesDisposalDelayAndTransparency) {
  const struct {
    uint8_t packed;
    bool beforeFirstImage;
    int disposal;
  } cases[] = {{0x1C, false, 0}, {0x08, false, 2}, {0x0C, false, 3},
               {0x0C, true, 0},  {0x04, true, 1},  {0x10, false, 0}};
  for (const auto& c : cases) {
    GifBuilder b;
    if (!c.beforeFirstImage) b.Flat(0, 0, 1, 1, 0);
    b.GceRaw(c.packed, 7, 3).Flat(0, 0, 1, 1, 0).Trailer();
    GifDocument doc;
    ASSERT_GT(ParseGifBlocks(b.Bytes(), doc), 0);
    const GifFrame& f = doc.frames.back();
    EXPECT_EQ(f.Disposal, c.disposal) << int(c.packed);
    // 7 hundredths of a second are stored as 70.
    EXPECT_EQ(f.Delay, 70);
    // Index 3 is written, but no packed byte sets bit 0, so no frame is transparent.
    EXPECT_EQ(f.Transparent, 0);
  }
  GifDocument doc;
  ParseGifBlocks(GifBuilder().Gce(1, 2, 9).Flat(0, 0, 1, 1, 0).Trailer().Bytes(), doc);
  EXPECT_EQ(doc.frames[0].Transparent, 1);
  EXPECT_EQ(doc.frames[0].TransIndex, 9);
}

TEST(GifParserTest, StartIsTheFirstBlockOfTheFrameAndSpansCoverTheImage) {
  GifBuilder b;
  // Starts count from 1: the header here is 6 + 7 + 12 = 25 bytes, so the first descriptor is byte
  // 26.
  const int plain = b.Size() + 1;
  b.Flat(0, 0, 3, 2, 1);
  const int plainEnd = b.Size();
  b.Gce(1, 4).Gce(2, 9, 1);  // the second extension replaces the first
  // The first extension is 8 bytes, so the second starts at byte plainEnd + 9; the frame's Start
  // is the extension that is in force.
  const int gce = plainEnd + 8 + 1;
  b.Comment("hello").Flat(1, 1, 2, 2, 2).Trailer();
  GifDocument doc;
  ASSERT_EQ(ParseGifBlocks(b.Bytes(), doc), 2);
  EXPECT_EQ(doc.frames[0].Start, plain);
  EXPECT_EQ(doc.spans[0].Start, plain);
  // The span runs from the descriptor through the data's zero terminator.
  EXPECT_EQ(doc.spans[0].Length, plainEnd - plain + 1);
  // No control block comes before frame 1, so its delay is 0.
  EXPECT_EQ(doc.frames[0].Delay, 0);
  EXPECT_EQ(doc.frames[1].Start, gce);
  EXPECT_EQ(doc.frames[1].Disposal, 2);
  EXPECT_EQ(doc.frames[1].Delay, 90);
  // Read as a 0-based index, Start - 1 is the descriptor byte and the span's last byte is the
  // terminator.
  EXPECT_EQ(b.Bytes()[doc.spans[1].Start - 1], char(0x2C));
  EXPECT_EQ(b.Bytes()[doc.spans[1].Start + doc.spans[1].Length - 2], char(0));
}

TEST(GifParserTest, ExtentIsTheLargestRightAndBottomEdgeNotTheScreen) {
  GifDocument doc;
  ParseGifBlocks(
      GifBuilder("GIF89a", 500, 500).Flat(10, 3, 20, 5, 0).Flat(0, 0, 25, 7, 0).Trailer().Bytes(),
      doc);
  // Right edges are 10 + 20 = 30 and 25, and bottom edges are 3 + 5 = 8 and 7.
  EXPECT_EQ(doc.actualWidth, 30);
  EXPECT_EQ(doc.actualHeight, 8);
}

TEST(GifParserTest, LocalTablesArePalettesInFileOrder) {
  const auto red = std::vector<QRgb>{qRgb(255, 0, 0), qRgb(1, 2, 3)};
  const auto sixteen = GifBuilder::Grey(16);
  GifDocument doc;
  ASSERT_EQ(ParseGifBlocks(GifBuilder("GIF89a", 4, 4, {})
                               .Flat(0, 0, 1, 1, 0, red)
                               .Flat(0, 0, 1, 1, 0, sixteen)
                               .Trailer()
                               .Bytes(),
                           doc),
            2);
  ASSERT_EQ(doc.palettes.size(), 3u);
  // Entry 0 is the global table, here absent with count 0, so local tables are numbered from 1.
  EXPECT_EQ(doc.palettes[0].count, 0);
  EXPECT_EQ(doc.frames[0].Palette, 1);
  EXPECT_EQ(doc.frames[1].Palette, 2);
  EXPECT_EQ(doc.palettes[1].count, 2);
  // Colours are stored as 0xRRGGBB.
  EXPECT_EQ(doc.palettes[1].colours[0], 0xFF0000u);
  EXPECT_EQ(doc.palettes[1].colours[1], 0x010203u);
  EXPECT_EQ(doc.palettes[2].count, 16);
  // An image with neither table makes the whole file unusable.
  EXPECT_EQ(
      ParseGifBlocks(
          GifBuilder("GIF89a", 4, 4, {}).Flat(0, 0, 1, 1, 0, red).Flat(0, 0, 1, 1, 0).Bytes(), doc),
      0);
}

TEST(GifParserTest, CutFilesKeepTheFramesBeforeTheCut) {
  GifBuilder b("GIF89a", 8, 8, {});
  const auto t = GifBuilder::Grey(4);
  b.Flat(0, 0, 8, 8, 1, t).Flat(0, 0, 8, 8, 2, t);
  // Frame 3 is a 10-byte descriptor, a 12-byte local table of 4 colours, the code-size byte and
  // then its data sub-blocks.
  const int third = b.Size();
  b.Flat(0, 0, 8, 8, 3, t).Trailer();
  const QByteArray whole = b.Bytes();
  const struct {
    int cutAt;  // bytes kept
    int frames;
  } cases[] = {
      {third + 10 + 12 + 1 + 3, 3},             // in frame 3's data
      {third + 10 + 6, 2},                      // in its local table
      {third + 5, 2},                           // in its descriptor
      {third + 10 + 12, 2},                     // before its code size
      {static_cast<int>(whole.size()) - 1, 3},  // no trailer
  };
  for (const auto& c : cases) {
    GifDocument doc;
    EXPECT_EQ(ParseGifBlocks(whole.left(c.cutAt), doc), c.frames) << c.cutAt;
    // Only the cut inside frame 3's data has a shortened span, which must end at the cut; the case
    // without the trailer is left out.
    if (c.frames == 3 && c.cutAt < whole.size() - 2) {
      EXPECT_EQ(doc.spans[2].Start + doc.spans[2].Length - 1, c.cutAt) << "ends with the last byte";
    }
  }
}

TEST(GifParserTest, TruncatedApplicationBlockIsSkippedAsSubBlocks) {
  QByteArray b = GifBuilder().Bytes();
  b.append("\x21\xFF\x0BNETS", 7);
  GifDocument doc;
  // The 11-byte identifier is cut after 4 bytes and no image follows, so there are no frames and
  // no loop count.
  EXPECT_EQ(ParseGifBlocks(b, doc), 0);
  EXPECT_EQ(doc.loops, 0);
}

}  // namespace
}  // namespace tobrin::anigif
