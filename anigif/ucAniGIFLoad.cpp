// The load pipeline every load method shares, and the two passes of the frame build.
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "anigif/FrameDrawing.h"
#include "anigif/GifParser.h"
#include "anigif/StretchScale.h"
#include "anigif/ucAniGIF.h"
#include "platform/app/RuntimeError.h"

namespace tobrin::anigif {

namespace {
// Bit added to mirrorBits_ when the deferred first pass has already mirrored frame one.
constexpr int32_t kFrameOneMirrored = 0x20;
}

// Returns false for zero frames without resizing; only the three fit modes ask the control to
// resize itself to the loaded animation.
bool ucAniGIF::LoadedAndResized(int32_t count) {
  if (count == 0) return false;
  if (stretchMode_ == kStretchFit || stretchMode_ == kStretchFitNoEnlarge ||
      stretchMode_ == kStretchControlFollows) {
    UserControl_Resize();
  }
  return true;
}

bool ucAniGIF::LoadAnimatedGIF_File(const QString& path) {
  const QFileInfo info(path);
  if (info.exists() && info.isFile()) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) gifData_ = file.readAll();
  }
  return LoadedAndResized(LoadGifData());
}

bool ucAniGIF::LoadAnimatedGIF_Array(const QByteArray& bytes) {
  if (!bytes.isNull()) gifData_ = bytes;
  try {
    return LoadedAndResized(LoadGifData());
  } catch (const app::RuntimeError&) {
    return false;
  }
}

bool ucAniGIF::LoadAnimatedGIF_Array(const RawArray& array) {
  try {
    // Only one- or two-dimensional arrays are taken. The byte count is elementSize times every
    // count, e.g. elementSize 4 with counts {10, 25} gives 1000 bytes. Any other array leaves
    // gifData_ as it was.
    if (array.data != nullptr && !array.counts.empty() && array.counts.size() <= 2) {
      size_t n = array.elementSize;
      for (size_t c : array.counts) n *= c;
      gifData_ = QByteArray(static_cast<const char*>(array.data), static_cast<qsizetype>(n));
    }
    return LoadedAndResized(LoadGifData());
  } catch (const app::RuntimeError&) {
    return false;
  }
}

// Returns the number of frames loaded, or 0, in which case the bytes and every partial build are
// dropped.
int32_t ucAniGIF::LoadGifData() {
  ClearGif();
  frames_.info = GifInfo{};
  loopsDone_ = 0;
  int32_t count = 0;
  if (!gifData_.isEmpty()) {
    // Fills frames_.doc with the frame list and the logical screen size, and returns the frame
    // count.
    count = ParseGifBlocks(gifData_, frames_.doc);
    frameTotal_ = count;
    frames_.info.ActualWidth = frames_.doc.actualWidth;
    frames_.info.ActualHeight = frames_.doc.actualHeight;
    frames_.info.Loops = frames_.doc.loops;
    if (count > 0) {
      bool firstPass = true;
      // With delayMode_ set and more than one frame, this decodes only frame one and leaves the
      // rest to the deferred timer.
      if (!BuildFrames(firstPass)) {
        count = 0;
      } else if (count == 1) {
        // A single frame arms no animation timer, so it must be painted here.
        Refresh();
      }
    }
  }
  if (count == 0) {
    gifData_.clear();
    // Undoes whatever BuildFrames created before it failed.
    ClearGif();
  }
  return count;
}

// The timer is stopped first, so no timer callback runs against the frames being torn down.
void ucAniGIF::ClearGif() {
  SetAnimationTimer(0);
  deferredPending_ = false;
  frames_.doc.Clear();
  state_ = 0;
  curFrame_ = 0;
  frames_.strip.Reset();
  frames_.composition.Reset();
  decoder_.Release();
  timer_.OnTimer = nullptr;
}

// Frames are numbered from 1 and packed left to right in the strip: each starts where the previous
// one ends. For example, widths 10 and 20 put frame 2 at x 10 and frame 3 at x 30. Frame i-1 must
// already be decoded so that its Start is set, which is why frames are always decoded in order.
void ucAniGIF::DecodeFrames(int from, int to) {
  for (int i = from; i <= to; ++i) {
    GifFrame& f = frames_.Frame(i);
    const int x = i == 1 ? 0 : frames_.Frame(i - 1).Start + frames_.Frame(i - 1).Width;
    decoder_.Decode(gifData_, f, frames_.doc.spans[i - 1], x, frames_.strip);
    f.Start = x;
  }
}

// The first pass sizes the strip (the sum of the widths by the tallest height), creates the
// composition buffer, decodes frame one and works out the scale. With delayMode_ 0 it falls
// straight through to decode the remaining frames. Otherwise, for several frames, it returns early
// and the 20 ms timer runs the second pass with firstPass false.
bool ucAniGIF::BuildFrames(bool& firstPass) {
  const int32_t count = frames_.Count();
  if (firstPass) {
    int64_t totalWidth = 0;
    int32_t stripHeight = 0;
    bool anyTransparent = false;
    bool allDisposal2 = true;
    bool mask = false;
    for (const GifFrame& f : frames_.doc.frames) {
      totalWidth += f.Width;
      stripHeight = std::max(stripHeight, f.Height);
      if (f.Transparent) anyTransparent = true;
      if (f.Disposal != 2) allDisposal2 = false;
      // Disposal 2 or 3 clears or restores regions, so the composition buffer needs a mask.
      if (f.Disposal == 2 || f.Disposal == 3) mask = true;
    }
    const GifFrame& first = frames_.Frame(1);
    const GifInfo& info = frames_.info;
    if (count == 1) {
      totalWidth = first.Width;
      stripHeight = first.Height;
    } else if (!allDisposal2) {
      if (!mask) {
        // A transparent first frame, or any transparency with a first frame smaller than the
        // logical screen, also needs the mask.
        mask = first.Transparent || (anyTransparent && (first.Height != info.ActualHeight ||
                                                        first.Width != info.ActualWidth));
      }
      frames_.composition.Create(info.ActualWidth, info.ActualHeight, mask);
    }
    if (!frames_.strip.Create(totalWidth, stripHeight)) return false;
    decoder_.Prepare();
    DecodeFrames(1, 1);
    curFrame_ = 1;
    const ScaleResult r = CalcScale(stretchMode_, width(), height(), info.ActualWidth,
                                    info.ActualHeight, info.ScaleX, info.ScaleY);
    frames_.info.ScaleX = r.scaleX;
    frames_.info.ScaleY = r.scaleY;
    if (delayMode_ != 0) {
      if (count > 1) {
        MirrorFrames(frames_, mirrorBits_, 0, true, false);
        mirrorBits_ |= kFrameOneMirrored;
        // deferredPending_ is true only if the deferred timer was actually armed.
        deferredPending_ = SetAnimationTimer(2);
        return true;
      }
      FinishBuild();
      firstPass = false;
      return true;
    }
  }
  DecodeFrames(2, count);
  FinishBuild();
  firstPass = false;
  return true;
}

// After the last frame is decoded, neither the decoder nor the raw bytes are needed. Bit 2 of
// delayMode_ keeps the animation from starting.
void ucAniGIF::FinishBuild() {
  decoder_.Release();
  frames_.doc.spans.clear();
  MirrorFrames(frames_, mirrorBits_, 0, false, false);
  gifData_.clear();
  if ((delayMode_ & 2) == 0) SetAnimationTimer(1);
}

// Runs the deferred second pass at once, so that actions which pause or step see every frame
// decoded.
void ucAniGIF::CompletePendingBuild() {
  if (!deferredPending_) return;
  SetAnimationTimer(0);
  deferredPending_ = false;
  bool firstPass = false;
  BuildFrames(firstPass);
}

}  // namespace tobrin::anigif
