/*
 * Reads the source and build roots from environment variables; ScratchDir empties and recreates a
 * named folder under <build>/scratch, or under the temporary folder when no build root is set.
 */
#include "tests/support/TestPaths.h"

#include <QDir>
#include <cstdlib>

namespace tobrin::test {

QString SourceDir() {
  return QString::fromLocal8Bit(std::getenv("TOBRIN_SOURCE_DIR"));
}
QString BinaryDir() {
  return QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR"));
}

QString ScratchDir(const QString& name) {
  QDir dir(BinaryDir().isEmpty() ? QDir::tempPath() : BinaryDir() + "/scratch");
  QString path = dir.filePath(name);
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

}  // namespace tobrin::test
