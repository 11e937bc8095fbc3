/*
 * Keeps the timer and socket-watch bookkeeping that both loop backends share, and routes every
 * callback through Invoke, which counts nesting depth and applies the App's guard. Backends learn
 * of changes through the On hooks. Stop marks the loop for good, and UnwindIfStopped lets a pump
 * that returns inside a callback throw ProcessEnded so nothing more of that callback runs.
 */
#include "platform/app/EventLoop.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/app/RuntimeError.h"
#include "platform/app/Timer.h"

namespace tobrin::app {

EventLoop::EventLoop() = default;

// Timers and watches must be gone before their loop.
EventLoop::~EventLoop() = default;

void EventLoop::Stop(int exitCode) {
  // A second Stop keeps the first exit code.
  if (stopped_) return;
  stopped_ = true;
  exitCode_ = exitCode;
  // stopped_ is already set here, so the backend's timer hook sees the loop as stopped.
  OnTimersChanged();
  OnStopped();
}

int EventLoop::WatchFd(int fd, bool wantRead, bool wantWrite, FdCallback callback) {
  int id = nextWatchId_++;
  watches_[id] = Watch{fd, wantRead, wantWrite, std::move(callback)};
  OnWatchChanged(id);
  return id;
}

void EventLoop::SetWatch(int id, bool wantRead, bool wantWrite) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return;
  if (it->second.wantRead == wantRead && it->second.wantWrite == wantWrite) return;
  it->second.wantRead = wantRead;
  it->second.wantWrite = wantWrite;
  OnWatchChanged(id);
}

void EventLoop::Unwatch(int id) {
  if (watches_.erase(id) > 0) OnWatchRemoved(id);
}

void EventLoop::Invoke(const std::function<void()>& fn) {
  // The destructor restores the depth even when fn throws, so InsideCallback and UnwindIfStopped
  // stay correct after an unwound callback.
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    ~Depth() { --d; }
  } depth(depth_);
  if (guard_) {
    guard_(fn);
  } else {
    // Without a guard only ProcessEnded is caught; any other exception leaves the loop.
    try {
      fn();
    } catch (const ProcessEnded&) {
      // the loop is stopped; the callback has unwound
    }
  }
}

void EventLoop::UnwindIfStopped() const {
  if (stopped_ && depth_ > 0) throw ProcessEnded(exitCode_);
}

void EventLoop::DeliverFd(int id, bool readable, bool writable) {
  if (stopped_) return;
  auto it = watches_.find(id);
  if (it == watches_.end()) return;
  // Readiness for a direction the watch no longer asks for is dropped.
  readable = readable && it->second.wantRead;
  writable = writable && it->second.wantWrite;
  if (!readable && !writable) return;
  FdCallback callback = it->second.callback;  // the watch may be removed by the callback
  Invoke([&] { callback(readable, writable); });
}

void EventLoop::AddTimer(Timer* timer) {
  timer->seq_ = nextTimerSeq_++;
  timers_[timer->seq_] = timer;
}

void EventLoop::RemoveTimer(Timer* timer) {
  if (timer->seq_ != 0) timers_.erase(timer->seq_);
  OnTimersChanged();
}

std::optional<int64_t> EventLoop::NextDeadline() const {
  std::optional<int64_t> best;
  for (const auto& [seq, timer] : timers_) {
    if (timer->Armed() && (!best || timer->deadline_ < *best)) best = timer->deadline_;
  }
  return best;
}

void EventLoop::RunDueTimers() {
  if (stopped_) return;
  const int64_t now = NowMs();
  std::vector<std::tuple<int64_t, uint64_t>> due;
  for (const auto& [seq, timer] : timers_) {
    if (timer->Armed() && timer->deadline_ <= now) due.emplace_back(timer->deadline_, seq);
  }
  // Sorting (deadline, seq) pairs gives deadline order with ties in creation order: (500,3), then
  // (500,7), then (600,1).
  std::sort(due.begin(), due.end());
  for (const auto& [deadline, seq] : due) {
    if (stopped_) return;
    auto it = timers_.find(seq);
    if (it == timers_.end()) continue;  // destroyed by an earlier handler
    Timer* timer = it->second;
    if (!timer->Armed() || timer->deadline_ > NowMs()) continue;  // changed by an earlier handler
    // The timer is re-armed from the current time before its handler runs, so a handler that pumps
    // sees this timer due again only after a full interval.
    timer->deadline_ = NowMs() + timer->interval_;
    OnTimersChanged();
    if (timer->OnTimer) {
      auto handler = timer->OnTimer;  // the handler may replace itself
      Invoke(handler);
    }
  }
}

}  // namespace tobrin::app
