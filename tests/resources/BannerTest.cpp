// Resource 520, the 扬7 banner, read with giflib: eight frames on a 211 x 119 screen with the
// sizes, delays and disposals the animated picture control is built for, every frame
// transparent through palette index 255, and a loop count of 0.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "resources/Resources.h"

namespace tobrin::resources {
namespace {

struct Reader {
  QByteArray bytes;
  int at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const int n = std::min<int>(length, static_cast<int>(r->bytes.size()) - r->at);
  std::memcpy(out, r->bytes.constData() + r->at, static_cast<size_t>(n));
  r->at += n;
  return n;
}

class Banner : public ::testing::Test {
 protected:
  void SetUp() override {
    reader_.bytes = GifResource(520);
    ASSERT_FALSE(reader_.bytes.isEmpty());
    int error = 0;
    gif_ = DGifOpen(&reader_, ReadFromMemory, &error);
    ASSERT_NE(gif_, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif_), GIF_OK) << GifErrorString(gif_->Error);
  }
  void TearDown() override {
    if (gif_) DGifCloseFile(gif_, nullptr);
  }

  Reader reader_;
  GifFileType* gif_ = nullptr;
};

TEST_F(Banner, HasEightFramesWithTheirSizesDelaysAndDisposals) {
  EXPECT_EQ(reader_.bytes.left(6), QByteArray("GIF89a"));
  EXPECT_EQ(gif_->SWidth, 211);
  EXPECT_EQ(gif_->SHeight, 119);
  ASSERT_EQ(gif_->ImageCount, 8);
  const int widths[8] = {211, 211, 1, 98, 151, 153, 114, 140};
  const int delaysMs[8] = {100, 500, 50, 50, 50, 50, 50, 2000};
  int stripWidth = 0, stripHeight = 0, right = 0, bottom = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    const GifImageDesc& d = gif_->SavedImages[i].ImageDesc;
    EXPECT_EQ(d.Width, widths[i]);
    EXPECT_EQ(d.ColorMap, nullptr);  // every frame uses the global table
    stripWidth += d.Width;
    stripHeight = std::max(stripHeight, d.Height);
    right = std::max(right, d.Left + d.Width);
    bottom = std::max(bottom, d.Top + d.Height);
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif_, i, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime * 10, delaysMs[i]);
    EXPECT_EQ(gcb.DisposalMode, i == 0 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT);
    EXPECT_EQ(gcb.TransparentColor, 255);
  }
  // The animated picture control's frame strip and canvas.
  EXPECT_EQ(stripWidth, 1079);
  EXPECT_EQ(stripHeight, 119);
  EXPECT_EQ(right, 211);
  EXPECT_EQ(bottom, 119);
}

TEST_F(Banner, IsTransparentThroughIndex255AndLoopsZeroTimes) {
  ASSERT_NE(gif_->SColorMap, nullptr);
  EXPECT_EQ(gif_->SColorMap->ColorCount, 256);
  // The 1 x 1 pause frame is a transparent pixel; the others show something and leave some
  // pixels transparent.
  EXPECT_EQ(gif_->SavedImages[2].RasterBits[0], 255);
  for (int i : {0, 1, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(i + 1);
    const SavedImage& image = gif_->SavedImages[i];
    const int n = image.ImageDesc.Width * image.ImageDesc.Height;
    const int clear = static_cast<int>(std::count(image.RasterBits, image.RasterBits + n, 255));
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, n);
  }
  bool loopBlock = false;
  const SavedImage& first = gif_->SavedImages[0];
  for (int k = 0; k + 1 < first.ExtensionBlockCount; ++k) {
    const ExtensionBlock& b = first.ExtensionBlocks[k];
    if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
        std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0) {
      const ExtensionBlock& loop = first.ExtensionBlocks[k + 1];
      ASSERT_EQ(loop.ByteCount, 3);
      EXPECT_EQ(loop.Bytes[0], 1);
      EXPECT_EQ(loop.Bytes[1] | loop.Bytes[2] << 8, 0);
      loopBlock = true;
    }
  }
  EXPECT_TRUE(loopBlock);
}

}  // namespace
}  // namespace tobrin::resources
