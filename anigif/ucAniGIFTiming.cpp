// The animation timer: a one-shot timer per frame, the Action state machine and loop counting.
#include <algorithm>

#include "anigif/ucAniGIF.h"

namespace tobrin::anigif {

namespace {
constexpr int kDeferredBuildMs = 20;
constexpr int kShortestTimerMs = 10;  // the system's shortest timer
}  // namespace

// Raises a frame's delay to minDelay_, e.g. a delay of 0 with minDelay_ 20 gives 20.
int ucAniGIF::FrameInterval(int frame) const {
  const int32_t delay = frames_.Frame(frame).Delay;
  return delay >= minDelay_ ? delay : minDelay_;
}

// Disabling first restarts the countdown, and the interval never drops below 10 ms.
void ucAniGIF::ArmTimer(int ms) {
  timer_.SetEnabled(false);
  timer_.SetInterval(std::max(ms, kShortestTimerMs));
  timer_.SetEnabled(true);
}

// Mode 0 stops the timer, mode 1 shows the current frame's delay, and mode 2 waits for the
// deferred build. Returns true only when the timer was armed. An already running timer (state_ 1)
// is left alone, and mode 1 needs more than one frame.
bool ucAniGIF::SetAnimationTimer(int mode) {
  if (mode == 0) {
    timer_.SetEnabled(false);
    state_ = 0;
    return false;
  }
  if (state_ == 1) return false;
  state_ = 0;
  if (curFrame_ == 0 || !(frames_.Count() > 1 || mode == 2)) return false;
  TimerForwarder::Method proc = forwarder_.Build(mode, 4, 0);
  if (!proc) return false;
  timer_.OnTimer = std::move(proc);
  ArmTimer(mode == 2 ? kDeferredBuildMs : FrameInterval(curFrame_));
  state_ = 1;
  return true;
}

// Does nothing while curFrame_ is 0. Action 3 steps with wrap-around, e.g. with 5 frames, frame 5
// goes to 5 % 5 + 1 = 1.
void ucAniGIF::SetAction(int32_t action) {
  if (curFrame_ == 0) return;
  switch (action) {
    case 0:
      SetAnimationTimer(0);
      deferredPending_ = false;
      loopsDone_ = 0;
      curFrame_ = 0;
      Refresh();
      break;
    case 1:
      SetAnimationTimer(1);
      break;
    case 2:
      if (state_ != 0) {
        CompletePendingBuild();
        SetAnimationTimer(0);
        state_ = 2;
      }
      break;
    case 3:
      CompletePendingBuild();
      SetAnimationTimer(0);
      curFrame_ = curFrame_ % frames_.Count() + 1;
      state_ = 2;
      Refresh();
      break;
    case 4:
      CompletePendingBuild();
      SetAnimationTimer(0);
      loopsDone_ = 0;
      curFrame_ = 1;
      Refresh();
      SetAnimationTimer(1);
      break;
    default:
      break;
  }
}

// The timer is one-shot: it is disabled on entry and re-armed at the end with the new frame's
// delay.
void ucAniGIF::AnimationTimerProc() {
  timer_.SetEnabled(false);
  const int32_t count = frames_.Count();
  if (curFrame_ == 0 || count == 0) return;
  bool passComplete = false;
  if (++curFrame_ > count) {
    curFrame_ = 1;
    passComplete = true;
  }
  bool rearm = true;
  // Loops 0 repeats forever. With Loops 2, the second wrap back to frame one stops the animation
  // and raises LoopsEnded after the final paint.
  if (passComplete && frames_.info.Loops != 0) {
    ++loopsDone_;
    if (loopsDone_ >= frames_.info.Loops) {
      state_ = 0;
      SetAction(0);
      loopsDone_ = 0;
      rearm = false;
    }
  }
  Refresh();
  if (!rearm) {
    if (LoopsEnded) LoopsEnded();
    return;
  }
  // A handler of the paint may have stopped, paused or emptied the control meanwhile.
  if (state_ == 1 && curFrame_ >= 1 && curFrame_ <= frames_.Count()) {
    ArmTimer(FrameInterval(curFrame_));
  }
}

void ucAniGIF::DeferredLoadTimerProc() {
  // Resetting state_ to 0 here lets FinishBuild arm the frame timer with mode 1.
  SetAnimationTimer(0);
  if (!deferredPending_) return;
  deferredPending_ = false;
  bool firstPass = false;
  BuildFrames(firstPass);
}

}  // namespace tobrin::anigif
