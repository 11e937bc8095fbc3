#include "platform/app/MessageBoxes.h"

#include <QMessageBox>

namespace tobrin::app {

void QtMessageBoxes::Show(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
  box.exec();
}

}  // namespace tobrin::app
