/*
 * Drives a virtual clock for tests. Each step settles sockets and Qt events, runs due timers,
 * settles again, then moves the clock to the next timer deadline or the pump's deadline. Sockets
 * are polled with poll, which waits only when bytes seem in flight. Time moves only in PumpUntil
 * and Block.
 */
#include "platform/app/VirtualLoop.h"

#include <poll.h>

#include <QCoreApplication>
#include <QEvent>
#include <vector>

namespace tobrin::app {

namespace {
constexpr int kMaxSettleRounds = 200;
constexpr int kInFlightWaitMs = 2;
}  // namespace

VirtualLoop::VirtualLoop(int64_t startMs) : now_(startMs) {}

void VirtualLoop::ProcessQtEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool VirtualLoop::PollOnce(int timeoutMs) {
  std::vector<pollfd> fds;
  std::vector<int> ids;
  for (const auto& [id, watch] : Watches()) {
    short events = 0;
    if (watch.wantRead) events |= POLLIN;
    if (watch.wantWrite) events |= POLLOUT;
    if (events == 0) continue;
    fds.push_back(pollfd{watch.fd, events, 0});
    ids.push_back(id);
  }
  if (fds.empty()) return false;
  int n = ::poll(fds.data(), fds.size(), timeoutMs);
  if (n <= 0) return false;
  for (size_t i = 0; i < fds.size() && !Stopped(); ++i) {
    short r = fds[i].revents;
    if (r == 0) continue;
    // Hang-up and error count as both readable and writable, so a watch on either direction is
    // woken by them.
    bool readable = (r & (POLLIN | POLLHUP | POLLERR)) != 0;
    bool writable = (r & (POLLOUT | POLLERR | POLLHUP)) != 0;
    DeliverFd(ids[i], readable, writable);
  }
  return true;
}

void VirtualLoop::Settle() {
  bool active = false;
  // Rounds are capped at kMaxSettleRounds, so a socket that stays ready cannot keep the loop
  // spinning forever.
  for (int round = 0; round < kMaxSettleRounds && !Stopped(); ++round) {
    ProcessQtEvents();
    if (PollOnce(0)) {
      active = true;
      continue;
    }
    // Bytes just written on loopback may need a moment to show up on the other end.
    if (active && PollOnce(kInFlightWaitMs)) continue;
    break;
  }
  ProcessQtEvents();
}

void VirtualLoop::DoEvents() {
  if (!Stopped()) {
    Settle();
    RunDueTimers();
    Settle();
  }
  UnwindIfStopped();
}

void VirtualLoop::PumpUntil(int64_t deadlineMs) {
  while (!Stopped()) {
    Settle();
    RunDueTimers();
    Settle();
    if (Stopped()) break;
    auto next = NextDeadline();
    if (next && *next <= now_) continue;  // due now
    if (now_ >= deadlineMs) break;
    // For example, with now at 1000, the next timer at 1300 and the deadline at 2000, the clock
    // moves to 1300. With no timer armed, it goes straight to 2000.
    now_ = next ? std::min(*next, deadlineMs) : deadlineMs;
  }
  UnwindIfStopped();
}

void VirtualLoop::Block(int64_t ms) {
  if (ms > 0) now_ += ms;
}

}  // namespace tobrin::app
