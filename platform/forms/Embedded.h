#pragma once
// A control that shows a Qt widget of another layer (the animated picture control, a web view)
// inside a form: Left, Top, Width, Height, Visible and z-order are the control's, the widget fills
// it, and a widget that sizes itself resizes the control. The widget's own members are reached
// with ->.

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>
#include <utility>

#include "platform/forms/CustomControl.h"

namespace tobrin::forms {

class EmbeddedBase : public CustomControl {
 public:
  QWidget* InnerWidget() const { return inner_; }

 protected:
  EmbeddedBase(Container& parent, QString name) : CustomControl(parent, std::move(name)) {}
  ~EmbeddedBase() override;
  // Takes the widget (already a child of Host()) and keeps it filling the control.
  void Embed(QWidget* inner);
  void OnResize() override;
  void ResetProperties() override;

 private:
  class Follower;
  QWidget* inner_ = nullptr;
  std::unique_ptr<QObject> follower_;
  bool following_ = false;
};

template <class W>
class Embedded : public EmbeddedBase {
 public:
  // The widget is made as W(args..., Host()).
  template <class... A>
  Embedded(Container& parent, QString name, A&&... args) : EmbeddedBase(parent, std::move(name)) {
    widget_ = new W(std::forward<A>(args)..., Host());
    Embed(widget_);
  }
  W* operator->() const { return widget_; }
  W& Inner() const { return *widget_; }

 private:
  W* widget_;
};

}  // namespace tobrin::forms
