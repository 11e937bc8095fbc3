#pragma once
// The Qt widget behind a form or a control. It hands mouse, key, focus and paint events to its
// owner (the Form or Control object), which turns them into the original's events. The owner is
// detached before it goes away, so a widget that outlives it (deleted later) does nothing.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <utility>

namespace tobrin::forms {

class WidgetOwner {
 public:
  virtual ~WidgetOwner() = default;
  // Each returns true when the widget's own (Qt base class) handling should run as well.
  virtual bool OnMousePress(QMouseEvent& e) = 0;
  virtual bool OnMouseRelease(QMouseEvent& e) = 0;
  virtual bool OnMouseDoubleClick(QMouseEvent& e) = 0;
  virtual bool OnMouseMove(QMouseEvent& e) = 0;
  virtual bool OnKeyPress(QKeyEvent& e) = 0;
  virtual bool OnKeyRelease(QKeyEvent& e) = 0;
  virtual void OnFocusIn(QFocusEvent& e) = 0;
  virtual void OnFocusOut(QFocusEvent& e) = 0;
  // Returns false when the base class paints.
  virtual bool OnPaint(QWidget& target, const QRect& dirty) = 0;
};

// The link from a widget to its owner, whatever the widget's Qt class.
class OwnerLink {
 public:
  virtual ~OwnerLink() = default;
  void Detach() { owner_ = nullptr; }
  WidgetOwner* Owner() const { return owner_; }

 protected:
  explicit OwnerLink(WidgetOwner* owner) : owner_(owner) {}
  WidgetOwner* owner_;
};

template <class Base>
class HostedWidget : public Base, public OwnerLink {
 public:
  template <class... A>
  explicit HostedWidget(WidgetOwner* owner, A&&... args)
      : Base(std::forward<A>(args)...), OwnerLink(owner) {
    this->setMouseTracking(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (!owner_ || owner_->OnMousePress(*e)) Base::mousePressEvent(e);
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (!owner_ || owner_->OnMouseRelease(*e)) Base::mouseReleaseEvent(e);
    e->accept();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    e->accept();
    if (!owner_ || owner_->OnMouseDoubleClick(*e)) Base::mouseDoubleClickEvent(e);
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (!owner_ || owner_->OnMouseMove(*e)) Base::mouseMoveEvent(e);
    e->accept();
  }
  // Keys stop at the control that has them, as they did in the original (Qt would hand an
  // ignored key on to the parent widget).
  void keyPressEvent(QKeyEvent* e) override {
    if (!owner_ || owner_->OnKeyPress(*e)) Base::keyPressEvent(e);
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (!owner_ || owner_->OnKeyRelease(*e)) Base::keyReleaseEvent(e);
    e->accept();
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    if (owner_) owner_->OnFocusIn(*e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    if (owner_) owner_->OnFocusOut(*e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (owner_ && owner_->OnPaint(*this, e->rect())) return;
    Base::paintEvent(e);
  }
};

}  // namespace tobrin::forms
