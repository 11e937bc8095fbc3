#pragma once
// Keeps Qt's messages that begin with one of the given texts off the output while it lives; every
// other message goes where it went before. For the advice a library prints about a set-up this
// program chose on purpose, which would read as an error to whoever runs it. Made and dropped on
// one thread; they nest.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tobrin::app {

class QuietMessages {
 public:
  explicit QuietMessages(QStringList beginnings);
  ~QuietMessages();
  QuietMessages(const QuietMessages&) = delete;
  QuietMessages& operator=(const QuietMessages&) = delete;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

  QStringList beginnings_;
  QtMessageHandler previousHandler_;
  QuietMessages* previous_;
};

}  // namespace tobrin::app
