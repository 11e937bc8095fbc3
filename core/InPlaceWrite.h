#pragma once
// Rewriting a file in place, for a folder that takes no new file beside it, so that a save that
// fails part of the way (a full disk, a file-size limit, a failing disk) never leaves a torn file.

#include <sys/types.h>

#include <QByteArrayView>
#include <QString>

namespace tobrin::core {

// The system calls a rewrite makes, each as the system makes it (a result below 0 with errno set;
// Reserve gives posix_fallocate's error number). A test overrides one to make it fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int Open(const char* path, int flags) const;
  virtual int Reserve(int fd, off_t length) const;
  virtual ssize_t WriteAt(int fd, const void* bytes, size_t count, off_t at) const;
  virtual int Cut(int fd, off_t length) const;
  virtual int Sync(int fd) const;
  virtual int Close(int fd) const;
};

// What the file holds after a rewrite.
enum class InPlaceResult {
  kNew,      // the new bytes, synced
  kOld,      // its old bytes: it could not be opened, or they were written back after a failure
  kNeither,  // writing the old bytes back failed too
};

// Replaces the bytes of the existing file at path, which holds `old`, with `now`. The new length
// is reserved before the first byte changes; on any failure after that, every old byte is written
// back and the old length restored. A crash in the middle can still tear the file.
InPlaceResult RewriteInPlace(const QString& path, QByteArrayView old, QByteArrayView now,
                             const FileCalls& calls = FileCalls());

}  // namespace tobrin::core
