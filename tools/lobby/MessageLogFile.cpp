/*
 * Wraps a QFile opened for appending text; Append writes one UTF-8 line and flushes it, and does
 * nothing while the file is not open.
 */
#include "tools/lobby/MessageLogFile.h"

namespace tobrin::lobby {

bool MessageLogFile::Open(const QString& path, QString* error) {
  file_.setFileName(path);
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
    *error = QStringLiteral("cannot open %1: %2").arg(path, file_.errorString());
    return false;
  }
  return true;
}

void MessageLogFile::Append(const QString& line) {
  if (!file_.isOpen()) return;
  file_.write((line + u'\n').toUtf8());
  file_.flush();
}

}  // namespace tobrin::lobby
