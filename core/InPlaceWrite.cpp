#include "core/InPlaceWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace tobrin::core {

namespace {

// Writes bytes from the start of the file; `written` tells how far the file changed, also when
// a write fails.
bool WriteFromStart(int fd, QByteArrayView bytes, qsizetype& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written), written);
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

}  // namespace

void RewriteInPlace(const QString& path, QByteArrayView old, QByteArrayView now) {
  // Read as well as written: the system's emulation of a reservation reads the file.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  const bool refused = now.size() > old.size() && IsNoSpace(::posix_fallocate(fd, 0, now.size()));
  qsizetype written = 0;
  const bool saved = !refused && WriteFromStart(fd, now, written) &&
                     ::ftruncate(fd, now.size()) == 0 && ::fsync(fd) == 0;
  if (!saved) {
    // Back to the old bytes where they were overwritten, and to the old length (a reservation
    // cut short may have lengthened the file without changing a byte).
    qsizetype restored = 0;
    const bool rewritten = WriteFromStart(fd, old.first(std::min(written, old.size())), restored);
    if (::ftruncate(fd, old.size()) == 0 && rewritten) ::fsync(fd);
  }
  ::close(fd);
}

}  // namespace tobrin::core
