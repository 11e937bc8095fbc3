#include "platform/app/QtLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <thread>

namespace tobrin::app {

namespace {

// Qt goes on polling a notifier's descriptor until the notifier is disabled or deleted, and the
// descriptor is closed as soon as its watch is gone: disabled now, the notifier is no longer
// polled, and it is deleted later (it may be retired from inside its own signal).
void Retire(std::unique_ptr<QSocketNotifier>& notifier) {
  if (!notifier) return;
  notifier->setEnabled(false);
  notifier.release()->deleteLater();
}

}  // namespace

QtLoop::QtLoop() {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&wake_, &QTimer::timeout, [this] { Wake(); });
}

QtLoop::~QtLoop() {
  wake_.stop();
}

int64_t QtLoop::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtLoop::Wake() {
  inWake_ = true;
  RunDueTimers();
  inWake_ = false;
  OnTimersChanged();
}

void QtLoop::OnTimersChanged() {
  if (inWake_) return;  // re-armed once the pass is over
  if (Stopped()) {
    wake_.stop();
    return;
  }
  auto next = NextDeadline();
  if (!next) {
    wake_.stop();
    return;
  }
  int64_t delay = std::max<int64_t>(0, *next - NowMs());
  wake_.start(static_cast<int>(std::min<int64_t>(delay, 24 * 3600 * 1000)));
}

void QtLoop::OnWatchChanged(int id) {
  const Watch& w = Watches().at(id);
  Notifiers& n = notifiers_[id];
  auto make = [&](QSocketNotifier::Type type, bool wanted, std::unique_ptr<QSocketNotifier>& slot) {
    if (!wanted) {
      Retire(slot);
      return;
    }
    if (slot) return;
    slot = std::make_unique<QSocketNotifier>(w.fd, type);
    bool isRead = type == QSocketNotifier::Read;
    QObject::connect(slot.get(), &QSocketNotifier::activated,
                     [this, id, isRead] { DeliverFd(id, isRead, !isRead); });
  };
  make(QSocketNotifier::Read, w.wantRead, n.read);
  make(QSocketNotifier::Write, w.wantWrite, n.write);
}

void QtLoop::OnWatchRemoved(int id) {
  auto it = notifiers_.find(id);
  if (it == notifiers_.end()) return;
  Retire(it->second.read);
  Retire(it->second.write);
  notifiers_.erase(it);
}

void QtLoop::DoEvents() {
  if (!Stopped()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    RunDueTimers();
    OnTimersChanged();
  }
  UnwindIfStopped();
}

void QtLoop::PumpUntil(int64_t deadlineMs) {
  while (!Stopped()) {
    int64_t remaining = deadlineMs - NowMs();
    if (remaining <= 0) return;
    QEventLoop local;
    QTimer::singleShot(static_cast<int>(remaining), Qt::PreciseTimer, &local, &QEventLoop::quit);
    pumps_.push_back(&local);
    local.exec();
    pumps_.pop_back();
  }
  UnwindIfStopped();
}

void QtLoop::Block(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int QtLoop::Run() {
  if (!Stopped()) QCoreApplication::exec();
  return ExitCode();
}

void QtLoop::OnStopped() {
  for (QEventLoop* pump : pumps_) pump->quit();
  QCoreApplication::exit(ExitCode());
}

}  // namespace tobrin::app
