#include "platform/app/MessageBoxes.h"

#include <QMessageBox>
#include <algorithm>

namespace tobrin::app {

void QtMessageBoxes::Show(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
  box.exec();
}

void RecordingMessageBoxes::Show(const QString& text, const QString& title) {
  Box box{text, title};
  shown.push_back(box);
  mostOpen = std::max(mostOpen, ++open);
  struct Closes {
    int& open;
    ~Closes() { --open; }  // also when the loop is ended inside the box
  } closes{open};
  if (whileOpen) {
    auto answer = whileOpen;  // a copy: the test may replace it meanwhile
    answer(box);
  }
}

}  // namespace tobrin::app
