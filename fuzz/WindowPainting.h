#pragma once
// When the fuzz targets' windows paint. Never by themselves: Qt would repaint a window at every
// turn of the loop that changed it, and nobody looks. Instead a target draws each visible window
// once at the end of an input, into an image of bounded size, so that the drawing code still
// meets the captions, pictures and frames the input set up, under the sanitizers, at a bounded
// cost.

#include <QSize>

class QCoreApplication;

namespace tobrin::fuzz {

// The screen the test harness lays the client out on: no window is drawn beyond it.
inline constexpr QSize kHarnessScreen(1280, 1024);

// From now on windows paint only inside DrawVisibleWindows (LLVMFuzzerInitialize calls it).
void StopRepaints(QCoreApplication& app);

// Draws every visible top-level window that is not minimised once, with each of its shown
// widgets, clamped to `most` (a larger window is drawn only up to that size from its top left
// corner, so a window the input made huge costs no more).
void DrawVisibleWindows(QSize most);

// Draws the visible windows when it goes out of scope: at the end of an input, however the
// target's entry returns.
class WindowsDrawnAtEnd {
 public:
  explicit WindowsDrawnAtEnd(QSize most) : most_(most) {}
  ~WindowsDrawnAtEnd() { DrawVisibleWindows(most_); }
  WindowsDrawnAtEnd(const WindowsDrawnAtEnd&) = delete;
  WindowsDrawnAtEnd& operator=(const WindowsDrawnAtEnd&) = delete;

 private:
  QSize most_;
};

}  // namespace tobrin::fuzz
