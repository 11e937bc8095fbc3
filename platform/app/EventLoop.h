#pragma once
// The event loop every handler runs on. Two backends: QtLoop (real clock, the program) and
// VirtualLoop (a clock the test advances). Both share the timer and socket-watch bookkeeping here.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace tobrin::app {

class Timer;

class EventLoop {
 public:
  // readable / writable as reported by the system for the watched descriptor.
  using FdCallback = std::function<void(bool readable, bool writable)>;

  EventLoop();
  virtual ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Milliseconds on the loop's clock; monotonic.
  virtual int64_t NowMs() const = 0;
  // One pass over what is pending now (sockets, window-system events, due timers); never waits.
  virtual void DoEvents() = 0;
  // Handles events until the clock reaches deadlineMs (returns at once once the loop stopped).
  virtual void PumpUntil(int64_t deadlineMs) = 0;
  // Blocks the thread for ms milliseconds without handling anything.
  virtual void Block(int64_t ms) = 0;

  // Stops the loop for good: no timer or socket callback runs afterwards. A pump that is running
  // inside a callback then unwinds that callback with ProcessEnded.
  void Stop(int exitCode = 0);
  bool Stopped() const { return stopped_; }
  int ExitCode() const { return exitCode_; }
  // True while a callback of this loop is running (timer, socket, or a guarded window event).
  bool InsideCallback() const { return depth_ > 0; }

  // Socket readiness. The callback runs from the loop whenever the descriptor is ready for what
  // was asked. A callback may change or remove any watch, its own included.
  int WatchFd(int fd, bool wantRead, bool wantWrite, FdCallback callback);
  void SetWatch(int id, bool wantRead, bool wantWrite);
  void Unwatch(int id);

  // Called around every callback the loop makes; installed by the App so that App::End and
  // untrapped run-time errors unwind to the loop and stop there.
  using CallbackGuard = std::function<void(const std::function<void()>&)>;
  void SetCallbackGuard(CallbackGuard guard) { guard_ = std::move(guard); }
  // Runs fn as a callback of this loop (under the guard); for window-system events.
  void RunCallback(const std::function<void()>& fn) { Invoke(fn); }

 protected:
  struct Watch {
    int fd = -1;
    bool wantRead = false;
    bool wantWrite = false;
    FdCallback callback;
  };

  // Fires, in deadline order (ties in creation order), every timer that is due at NowMs() when
  // the pass starts. A timer is re-armed before its handler runs.
  void RunDueTimers();
  // The earliest deadline of an enabled timer, if any.
  std::optional<int64_t> NextDeadline() const;
  // Runs a callback under the guard.
  void Invoke(const std::function<void()>& fn);
  // Called by pumps when they return: once the loop stopped inside a callback, nothing more of
  // that callback may run.
  void UnwindIfStopped() const;
  // Delivers readiness of watch id (looked up again: it may be gone).
  void DeliverFd(int id, bool readable, bool writable);

  virtual void OnTimersChanged() {}
  virtual void OnStopped() {}
  virtual void OnWatchChanged(int /*id*/) {}
  virtual void OnWatchRemoved(int /*id*/) {}

  const std::map<int, Watch>& Watches() const { return watches_; }

 private:
  friend class Timer;
  void AddTimer(Timer* timer);
  void RemoveTimer(Timer* timer);

  std::map<uint64_t, Timer*> timers_;  // by creation sequence
  uint64_t nextTimerSeq_ = 1;
  std::map<int, Watch> watches_;
  int nextWatchId_ = 1;
  bool stopped_ = false;
  int exitCode_ = 0;
  int depth_ = 0;
  CallbackGuard guard_;
};

}  // namespace tobrin::app
