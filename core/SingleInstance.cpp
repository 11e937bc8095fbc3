/*
 * Keeps one running copy per user and program path by holding a non-blocking exclusive flock on a
 * per-user file whose name is hashed from the program path. Acquire keeps the descriptor open on
 * success, and the destructor closes it, which releases the lock.
 */
#include "core/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tobrin::core {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

QString InstanceLock::LockPath(const QString& programPath, const QString& lockDir) {
  QString dir = lockDir;
  // The folder is chosen in order: the given lockDir, then the runtime location, then the temp
  // folder.
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QString canonical = QFileInfo(programPath).canonicalFilePath();
  if (canonical.isEmpty()) canonical = QFileInfo(programPath).absoluteFilePath();
  // The file name joins the user id with the first 16 hex digits of the path's SHA-1. Different
  // users and different paths therefore get different lock files.
  QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
  return QDir(dir).filePath(
      QStringLiteral("tobrin-%1-%2.lock").arg(::getuid()).arg(QString::fromLatin1(hash.left(16))));
}

bool InstanceLock::Acquire(const QString& programPath, const QString& lockDir) {
  // Calling Acquire again after it succeeded returns true without reopening the file.
  if (fd_ >= 0) return true;
  QByteArray path = QFile::encodeName(LockPath(programPath, lockDir));
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace tobrin::core
