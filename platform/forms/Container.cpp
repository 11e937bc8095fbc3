/*
 * Keeps a container's unit and the back-to-front order of its children in stack_, and mirrors that
 * order onto their Qt widgets. Controls call AttachChild and DetachChild when they are made and
 * destroyed. ToFront and ToBack take a control out and put it back within its layer, then restack
 * the widgets. Changing the unit rescales every child's stored geometry and reapplies it in
 * pixels.
 */
#include "platform/forms/Container.h"

#include <QWidget>
#include <algorithm>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Control.h"

namespace tobrin::forms {

namespace {}

Container::~Container() = default;

void Container::SetScaleMode(int mode) {
  if (mode != kScaleTwips && mode != kScalePixels)
    app::Raise(app::ErrorKind::InvalidPropertyValue, "ScaleMode");
  if (mode == scaleMode_) return;
  // The factor is computed before scaleMode_ changes. Going from twips to pixels it is 1/15, so a
  // Left of 1500 becomes 100 and the widget does not move.
  const double factor = (mode == kScaleTwips ? 15.0 : 1.0) / UnitsPerPixel();
  scaleMode_ = mode;
  for (Control* c : stack_) {
    c->s_.left *= factor;
    c->s_.top *= factor;
    c->s_.width *= factor;
    c->s_.height *= factor;
  }
  RelayoutChildren();
}

double Container::ScaleWidth() const {
  return InnerSizePx().width() * UnitsPerPixel();
}
double Container::ScaleHeight() const {
  return InnerSizePx().height() * UnitsPerPixel();
}

void Container::RelayoutChildren() {
  for (Control* c : stack_) c->ApplyGeometry();
}

void Container::AttachChild(Control* c) {
  if (c->ControlLayer() == Layer::Light) {
    auto firstWindowed = std::find_if(stack_.begin(), stack_.end(), [](Control* x) {
      return x->ControlLayer() == Layer::Windowed;
    });
    // A light control goes just before the first windowed one, or at the end when there is none.
    stack_.insert(firstWindowed, c);
  } else {
    stack_.push_back(c);
  }
}

void Container::DetachChild(Control* c) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), c), stack_.end());
}

void Container::ToFront(Control* c) {
  DetachChild(c);
  AttachChild(c);
  if (c->Widget() == nullptr) return;
  c->Widget()->raise();
  // Raising a light widget also lifts it over windowed siblings, so Restack puts them back on top.
  if (c->ControlLayer() == Layer::Light) Restack();
}

void Container::ToBack(Control* c) {
  DetachChild(c);
  auto firstOfLayer = std::find_if(stack_.begin(), stack_.end(), [c](Control* x) {
    return x->ControlLayer() == c->ControlLayer();
  });
  if (c->ControlLayer() == Layer::Windowed && firstOfLayer == stack_.end()) {
    stack_.push_back(c);
  } else if (c->ControlLayer() == Layer::Light) {
    stack_.insert(stack_.begin(), c);
  } else {
    stack_.insert(firstOfLayer, c);
  }
  QWidget* w = c->Widget();
  if (w == nullptr) return;
  if (c->ControlLayer() == Layer::Light) {
    w->lower();
    return;
  }
  // The widget goes just under its new neighbour in stack_, or to the top when it is last or that
  // neighbour has no widget.
  auto next = std::find(stack_.begin(), stack_.end(), c);
  ++next;
  if (next != stack_.end() && (*next)->Widget() != nullptr) {
    w->stackUnder((*next)->Widget());
  } else {
    w->raise();
  }
}

// Puts the windowed layer back above the light one after a light control rose.
void Container::Restack() {
  for (Control* c : stack_) {
    if (c->ControlLayer() == Layer::Windowed && c->Widget() != nullptr) c->Widget()->raise();
  }
}

}  // namespace tobrin::forms
