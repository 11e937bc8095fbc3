#pragma once
// Where the tests find the source tree (reference pictures, fixtures) and the build tree.
#include <QString>

namespace tobrin::test {
QString SourceDir();
QString BinaryDir();
// A fresh, empty folder under the build tree for one test's files.
QString ScratchDir(const QString& name);
}  // namespace tobrin::test
