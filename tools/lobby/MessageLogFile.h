#pragma once
// The --log file: one line per received message, appended and flushed at once so that another
// process can follow it.

#include <QFile>
#include <QString>

namespace tobrin::lobby {

class MessageLogFile {
 public:
  // False with the reason in *error when the file cannot be opened for appending.
  bool Open(const QString& path, QString* error);
  bool IsOpen() const { return file_.isOpen(); }
  void Append(const QString& line);

 private:
  QFile file_;
};

}  // namespace tobrin::lobby
