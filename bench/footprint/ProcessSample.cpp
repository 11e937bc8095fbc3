#include "bench/footprint/ProcessSample.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace tobrin::bench {

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The number after "<key>:" in a /proc status file, in kB.
int64_t StatusField(const QByteArray& status, const QByteArray& key) {
  for (const QByteArray& line : status.split('\n')) {
    if (line.startsWith(key + ':'))
      return line.mid(key.size() + 1).trimmed().split(' ')[0].toLongLong();
  }
  return 0;
}

}  // namespace

std::optional<int64_t> CpuNs(pid_t pid) {
  // schedstat's first field is the thread's run time in nanoseconds (stat counts in 10 ms ticks,
  // too coarse for a process that idles at a fraction of a percent).
  const QString taskDir = QStringLiteral("/proc/%1/task").arg(pid);
  const QStringList tasks = QDir(taskDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  if (tasks.isEmpty()) return std::nullopt;
  int64_t total = 0;
  for (const QString& task : tasks) {
    total +=
        ReadAll(taskDir + '/' + task + QStringLiteral("/schedstat")).split(' ')[0].toLongLong();
  }
  return total;
}

std::optional<Resident> ResidentNow(pid_t pid) {
  const QByteArray status = ReadAll(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.isEmpty()) return std::nullopt;
  return Resident{StatusField(status, "VmRSS"), StatusField(status, "RssAnon"),
                  StatusField(status, "RssFile")};
}

}  // namespace tobrin::bench
