#include "core/InPlaceWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace tobrin::core {

int FileCalls::Open(const char* path, int flags) const {
  return ::open(path, flags);
}
int FileCalls::Reserve(int fd, off_t length) const {
  return ::posix_fallocate(fd, 0, length);
}
ssize_t FileCalls::WriteAt(int fd, const void* bytes, size_t count, off_t at) const {
  return ::pwrite(fd, bytes, count, at);
}
int FileCalls::Cut(int fd, off_t length) const {
  return ::ftruncate(fd, length);
}
int FileCalls::Sync(int fd) const {
  return ::fsync(fd);
}
int FileCalls::Close(int fd) const {
  return ::close(fd);
}

namespace {

// Writes bytes from the start of the file.
bool WriteFromStart(const FileCalls& calls, int fd, QByteArrayView bytes) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t n = calls.WriteAt(fd, bytes.data() + written,
                                    static_cast<size_t>(bytes.size() - written), written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += n;
  }
  return true;
}

// The disk refused the space; any other failure means the file system cannot reserve it.
bool IsNoSpace(int error) {
  return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

// Every old byte, whatever the failed rewrite changed (the cut may have dropped the tail), and the
// old length.
InPlaceResult WriteBack(const FileCalls& calls, int fd, QByteArrayView old) {
  const bool back =
      WriteFromStart(calls, fd, old) && calls.Cut(fd, old.size()) == 0 && calls.Sync(fd) == 0;
  return back ? InPlaceResult::kOld : InPlaceResult::kNeither;
}

}  // namespace

InPlaceResult RewriteInPlace(const QString& path, QByteArrayView old, QByteArrayView now,
                             const FileCalls& calls) {
  // Read as well as written: the system's emulation of a reservation reads the file.
  const int fd = calls.Open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return InPlaceResult::kOld;
  InPlaceResult result;
  if (now.size() > old.size() && IsNoSpace(calls.Reserve(fd, now.size()))) {
    // No byte changed, but a reservation cut short may have lengthened the file.
    result = calls.Cut(fd, old.size()) == 0 ? InPlaceResult::kOld : InPlaceResult::kNeither;
  } else if (WriteFromStart(calls, fd, now) && calls.Cut(fd, now.size()) == 0 &&
             calls.Sync(fd) == 0) {
    result = InPlaceResult::kNew;
  } else {
    result = WriteBack(calls, fd, old);
  }
  calls.Close(fd);
  return result;
}

}  // namespace tobrin::core
