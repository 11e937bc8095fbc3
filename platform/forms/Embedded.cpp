/*
 * Keeps an embedded widget and its control the same size in both directions. Embed installs a
 * Follower event filter on the widget and sizes the widget to the control. OnResize pushes the
 * control's pixel size onto the widget. The Follower pushes the size of a widget that resized
 * itself back to the control, in container units. The shared following_ flag keeps each direction
 * from echoing the other.
 */
#include "platform/forms/Embedded.h"

#include "platform/forms/Container.h"

namespace tobrin::forms {

// Follows the inner widget when it resizes itself.
class EmbeddedBase::Follower : public QObject {
 public:
  explicit Follower(EmbeddedBase& owner) : owner_(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == owner_.inner_ && e->type() == QEvent::Resize && !owner_.following_) {
      const QSize s = owner_.inner_->size();
      if (s != owner_.InnerSizePx()) {
        const double u = owner_.Parent().UnitsPerPixel();
        owner_.following_ = true;
        owner_.SetSizeInternal(s.width() * u, s.height() * u);
        owner_.following_ = false;
      }
    }
    // Returning false lets the resize reach the widget as usual.
    return false;
  }

 private:
  EmbeddedBase& owner_;
};

EmbeddedBase::~EmbeddedBase() {
  if (inner_ != nullptr && follower_) inner_->removeEventFilter(follower_.get());
}

void EmbeddedBase::Embed(QWidget* inner) {
  inner_ = inner;
  follower_ = std::make_unique<Follower>(*this);
  inner_->installEventFilter(follower_.get());
  inner_->setGeometry(QRect(QPoint(0, 0), InnerSizePx()));
  inner_->show();
}

void EmbeddedBase::OnResize() {
  if (inner_ == nullptr || following_) return;
  following_ = true;
  inner_->setGeometry(QRect(QPoint(0, 0), InnerSizePx()));
  following_ = false;
}

void EmbeddedBase::ResetProperties() {
  CustomControl::ResetProperties();
  OnResize();
}

}  // namespace tobrin::forms
