#pragma once
// A bounded wait on real time for what another process (or the X server) does: handles Qt's
// events as they come until cond holds, and gives up after timeoutMs.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

namespace tobrin::test {

inline bool WaitForReal(const std::function<bool()>& cond, int timeoutMs = 10'000,
                        const std::function<void()>& eachRound = {}) {
  QTimer wake;  // bounds each wait for events
  wake.start(20);
  QDeadlineTimer deadline(timeoutMs);
  while (!cond()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (eachRound) eachRound();
  }
  return true;
}

}  // namespace tobrin::test
