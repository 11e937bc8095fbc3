#pragma once
// The previous-instance test: one copy of the program per user and per program path. The first
// copy holds a lock on a file named from the user and the program's path; a second copy cannot
// take it while the first runs. The lock goes with the process, however it ends.

#include <QString>

namespace tobrin::core {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another copy holds the lock for this program path (or the lock file cannot be
  // opened: then the check lets the copy run).
  bool Acquire(const QString& programPath, const QString& lockDir = QString());

  // The lock file's path for a program path (in lockDir, by default the user's runtime folder).
  static QString LockPath(const QString& programPath, const QString& lockDir = QString());

 private:
  int fd_ = -1;
};

}  // namespace tobrin::core
