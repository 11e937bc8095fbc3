/*
 * Turns SIGTERM, SIGINT and SIGHUP into callbacks on the Qt loop by reading them from a signalfd
 * that a QSocketNotifier watches. The signals reach the descriptor only when Block has masked them
 * first.
 */
#include "tools/lobby/SignalWatch.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tobrin::lobby {

namespace {
sigset_t Watched() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}
}  // namespace

void SignalWatch::Block() {
  sigset_t set = Watched();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalWatch::SignalWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  sigset_t set = Watched();
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  // If signalfd fails, no notifier is made and the signals are never reported.
  if (fd_ < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so each activation drains every queued record and reports
    // one signal number per record.
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      if (onSignal_) onSignal_(static_cast<int>(info.ssi_signo));
    }
  });
}

SignalWatch::~SignalWatch() {
  // The notifier goes before the descriptor it watches is closed.
  notifier_.reset();
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tobrin::lobby
