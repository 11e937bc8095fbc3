#pragma once
// Rewriting a file in place, for a folder that takes no new file beside it, so that a save that
// fails part of the way (a full disk, a file-size limit) never leaves a torn file.

#include <QByteArrayView>
#include <QString>

namespace tobrin::core {

// Replaces the bytes of the existing file at path, which holds `old`, with `now`; nothing when
// the file cannot be opened for writing. The new length is reserved before the first byte
// changes; where the file system cannot reserve it, the old bytes are written back on any
// failure. Afterwards the file holds either `now` or its old bytes.
void RewriteInPlace(const QString& path, QByteArrayView old, QByteArrayView now);

}  // namespace tobrin::core
