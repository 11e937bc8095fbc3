#pragma once
// The top-level Qt window of a form: input and painting go to the form like any control's, and
// the window system's own changes (minimised or restored from the taskbar, moved, activation, a
// close request) are reported to it.

#include <QWidget>

#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

class Form;

class FormWidget : public HostedWidget<QWidget> {
 public:
  explicit FormWidget(Form& form);

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  bool event(QEvent* e) override;

 private:
  Form& form_;
};

}  // namespace tobrin::forms
