/*
 * Runs the table client as a QProcess child and ends it. Start checks that the program is an
 * executable file, launches it from that file's folder with the whole command line as its one
 * argument, and waits up to five seconds for it to start. Stop sends a terminate and then a kill.
 * The finished handler reports an exit to OnFinished through the event loop, except while Stop is
 * ending the process, because stopping_ stays raised for all of Stop. The destructor calls Stop,
 * so a running client is ended along with this object.
 */
#include "tools/lobby/ClientProcess.h"

#include <signal.h>

#include <QFileInfo>

#include "platform/app/EventLoop.h"

namespace tobrin::lobby {

namespace {
constexpr int kStartTimeoutMs = 5000;
}

ClientProcess::ClientProcess(app::EventLoop& loop) : loop_(loop) {}

ClientProcess::~ClientProcess() {
  Stop();
}

bool ClientProcess::Start(const QString& program, const QString& commandLine, QString* error) {
  if (Running()) {
    *error = QStringLiteral("the client is already running");
    return false;
  }
  QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) {
    *error = QStringLiteral("no client program at %1").arg(program);
    return false;
  }
  process_ = std::make_unique<QProcess>();
  process_->setProgram(info.absoluteFilePath());
  process_->setArguments({commandLine});
  // The item plug-in is looked for relative to the current folder.
  process_->setWorkingDirectory(info.absolutePath());
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  // The lobby takes its termination signals through a descriptor, with them blocked; the client
  // must get them the ordinary way.
  process_->setChildProcessModifier([] {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
  });
  QObject::connect(
      process_.get(), &QProcess::finished, [this](int exitCode, QProcess::ExitStatus status) {
        // waitForFinished inside Stop emits finished before it returns, so stopping_ is still true
        // then and a stop we asked for is not reported as the client ending by itself.
        if (stopping_ || !OnFinished) return;
        loop_.RunCallback([&] { OnFinished(exitCode, status == QProcess::CrashExit); });
      });
  process_->start();
  if (!process_->waitForStarted(kStartTimeoutMs)) {
    *error = QStringLiteral("cannot start %1: %2").arg(program, process_->errorString());
    // Dropping the failed QProcess makes Running false again, so a later Start can try anew.
    process_.reset();
    return false;
  }
  return true;
}

bool ClientProcess::Running() const {
  return process_ && process_->state() != QProcess::NotRunning;
}

qint64 ClientProcess::Pid() const {
  // 0 when no client runs.
  return Running() ? process_->processId() : 0;
}

void ClientProcess::Stop(int graceMs) {
  if (!Running()) return;
  stopping_ = true;
  process_->terminate();
  // Stop can block for up to twice graceMs: 6000 ms with the default 3000, one wait after
  // terminate and one after kill.
  if (!process_->waitForFinished(graceMs)) {
    process_->kill();
    process_->waitForFinished(graceMs);
  }
  stopping_ = false;
}

}  // namespace tobrin::lobby
