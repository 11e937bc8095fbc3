/*
 * Implements the control base and the control array base. A control registers with its form and
 * container when it is built and leaves both when it is destroyed. Its properties live in s_, in
 * the container's units, and are pushed to its Qt widget once one is attached; geometry is rounded
 * to pixels only there. Public getters and setters first call Touch, which loads the owning form.
 * Events go through Route to the control array, with the element's index, when the control is
 * enlisted in one, and otherwise to the control's own event.
 */
#include "platform/forms/Control.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Container.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"

namespace tobrin::forms {

namespace {

// What reaches Qt: the nearest pixel, within what a widget can take.
int ToPixels(double units, double unitsPerPixel) {
  // Rounds half up: 22.5 twips at 15 per pixel is 1.5, and floor(2.0) gives 2. NaN or infinity
  // gives 0, and results are clamped to a million pixels either way.
  double px = std::floor(units / unitsPerPixel + 0.5);
  if (!std::isfinite(px)) return 0;
  return static_cast<int>(std::clamp(px, -1.0e6, 1.0e6));
}

void CheckSize(double v, const char* what) {
  // Zero is accepted; negative, NaN and infinite sizes raise.
  if (!std::isfinite(v) || v < 0) app::Raise(app::ErrorKind::InvalidPropertyValue, what);
}

void CheckFinite(double v, const char* what) {
  if (!std::isfinite(v)) app::Raise(app::ErrorKind::InvalidPropertyValue, what);
}
}  // namespace

Control::Control(Container& parent, QString name, Layer layer)
    : parent_(&parent), form_(&parent.OwnerForm()), name_(std::move(name)), layer_(layer) {
  // form_ is taken from the parent, so a control and its container always share one form.
  form_->AddControl(this);
  parent_->AttachChild(this);
}

Control::~Control() {
  // Leaves the container's stack and the form's list first, so neither keeps a pointer to a dying
  // control.
  parent_->DetachChild(this);
  form_->RemoveControl(this);
  if (!widget_.isNull()) {
    // A widget that is an OwnerLink is detached from this control, since with deleteLater it
    // outlives the control.
    if (auto* link = dynamic_cast<OwnerLink*>(widget_.data())) link->Detach();
    widget_->hide();
    // The widget may be in the middle of delivering the event whose handler unloads us.
    if (QCoreApplication::instance() != nullptr) {
      widget_->deleteLater();
    } else {
      // Without an application object, deleteLater has no event loop to run it, so the widget is
      // deleted at once.
      delete widget_.data();
    }
  }
}

void Control::AttachWidget(QWidget* widget) {
  widget_ = widget;
  // Pushes the whole stored state onto the new widget, so properties set before it existed take
  // effect.
  ApplyGeometry();
  ApplyVisibility();
  widget_->setEnabled(s_.enabled);
  widget_->setToolTip(s_.toolTip);
  ApplyCursor();
  // A new widget can land above windowed siblings, so a light one triggers Restack.
  if (layer_ == Layer::Light) parent_->Restack();
}

void Control::Touch() const {
  form_->EnsureLoaded();
}

bool Control::Resetting() const {
  return form_->InLayoutReset();
}

double Control::Left() const {
  Touch();
  return s_.left;
}
double Control::Top() const {
  Touch();
  return s_.top;
}
double Control::Width() const {
  Touch();
  return s_.width;
}
double Control::Height() const {
  Touch();
  return s_.height;
}

void Control::SetLeft(double v) {
  // Each single setter reads the other three values and goes through the four-argument Move, so
  // the same checks apply.
  Move(v, Top(), Width(), Height());
}
void Control::SetTop(double v) {
  Move(Left(), v, Width(), Height());
}
void Control::SetWidth(double v) {
  Move(Left(), Top(), v, Height());
}
void Control::SetHeight(double v) {
  Move(Left(), Top(), Width(), v);
}
void Control::Move(double left) {
  Move(left, Top(), Width(), Height());
}
void Control::Move(double left, double top) {
  Move(left, top, Width(), Height());
}
void Control::Move(double left, double top, double width) {
  Move(left, top, width, Height());
}

void Control::Move(double left, double top, double width, double height) {
  // All four values are checked before any is stored, so a raised error leaves the old geometry
  // whole.
  Touch();
  CheckFinite(left, "Left");
  CheckFinite(top, "Top");
  CheckSize(width, "Width");
  CheckSize(height, "Height");
  s_.left = left;
  s_.top = top;
  s_.width = width;
  s_.height = height;
  ApplyGeometry();
  OnGeometryChanged();
}

void Control::SetSizeInternal(double width, double height) {
  // Negative sizes become 0 here instead of raising.
  s_.width = std::max(0.0, width);
  s_.height = std::max(0.0, height);
  ApplyGeometry();
  OnGeometryChanged();
}

QRect Control::PixelRect() const {
  const double u = parent_->UnitsPerPixel();
  // In twips, Left 150 becomes 10 pixels; the width and height never go below 0.
  return QRect(ToPixels(s_.left, u), ToPixels(s_.top, u), std::max(0, ToPixels(s_.width, u)),
               std::max(0, ToPixels(s_.height, u)));
}

void Control::ApplyGeometry() {
  // Without a widget the geometry is only stored, and AttachWidget applies it later.
  if (widget_ != nullptr) widget_->setGeometry(PixelRect());
}

bool Control::Visible() const {
  Touch();
  return s_.visible;
}

void Control::SetVisible(bool on) {
  Touch();
  s_.visible = on;
  ApplyVisibility();
}

void Control::ApplyVisibility() {
  if (widget_ != nullptr) widget_->setVisible(s_.visible);
  // The hook runs even when no widget exists yet.
  OnVisibleChanged();
}

bool Control::Enabled() const {
  Touch();
  return s_.enabled;
}

void Control::SetEnabled(bool on) {
  Touch();
  // An unchanged value returns early; a change also repaints the widget.
  if (on == s_.enabled) return;
  s_.enabled = on;
  if (widget_ != nullptr) {
    widget_->setEnabled(on);
    widget_->update();
  }
}

const QString& Control::Tag() const {
  Touch();
  return s_.tag;
}

void Control::SetTag(const QString& tag) {
  Touch();
  s_.tag = tag;
}

const QString& Control::ToolTipText() const {
  Touch();
  return s_.toolTip;
}

void Control::SetToolTipText(const QString& text) {
  Touch();
  s_.toolTip = text;
  if (widget_ != nullptr) widget_->setToolTip(text);
}

int Control::MousePointer() const {
  Touch();
  return s_.mousePointer;
}

void Control::SetMousePointer(int pointer) {
  Touch();
  s_.mousePointer = pointer;
  ApplyCursor();
}

const PointerIcon& Control::MouseIcon() const {
  Touch();
  return s_.mouseIcon;
}

void Control::SetMouseIcon(const PointerIcon& icon) {
  Touch();
  s_.mouseIcon = icon;
  ApplyCursor();
}

void Control::ApplyCursor() {
  if (widget_ == nullptr) return;
  CursorChoice c = CursorFor(s_.mousePointer, s_.mouseIcon);
  if (c.hasCursor) {
    widget_->setCursor(c.cursor);
  } else {
    widget_->unsetCursor();
  }
}

void Control::ZOrder(int position) {
  Touch();
  // Only 0 brings the control to the front; every other value sends it to the back.
  if (position == 0) {
    parent_->ToFront(this);
  } else {
    parent_->ToBack(this);
  }
}

void Control::SetFocus() {
  Touch();
  QWidget* window = form_->Window();
  // The stored flags and Qt's own view must both allow focus; a hidden or disabled container makes
  // isVisibleTo or isEnabledTo false.
  const bool canFocus = widget_ != nullptr && widget_->focusPolicy() != Qt::NoFocus && s_.visible &&
                        s_.enabled && form_->Visible() && form_->Enabled() &&
                        widget_->isVisibleTo(window) && widget_->isEnabledTo(window);
  if (!canFocus)
    app::Raise(app::ErrorKind::InvalidProcedureCall, "SetFocus " + name_.toStdString());
  widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const {
  // No Touch here, so asking for focus never loads the form.
  return widget_ != nullptr && widget_->hasFocus();
}

void Control::Refresh() {
  Touch();
  if (widget_ != nullptr) widget_->repaint();
}

void Control::ResetProperties() {
  // Restores the defaults of State, then mirrors them onto the widget when there is one.
  s_ = State{};
  if (widget_ == nullptr) return;
  ApplyGeometry();
  ApplyVisibility();
  widget_->setEnabled(true);
  widget_->setToolTip(QString());
  ApplyCursor();
}

void Control::CopyPropertiesFrom(const Control& source) {
  s_ = source.s_;
  // A copied element always starts hidden, whatever the source shows.
  s_.visible = false;
  if (widget_ == nullptr) return;
  ApplyGeometry();
  ApplyVisibility();
  widget_->setEnabled(s_.enabled);
  widget_->setToolTip(s_.toolTip);
  ApplyCursor();
}

Forms& Control::Registry() const {
  return form_->Registry();
}
double Control::EventUnitsPerPixel() const {
  return parent_->UnitsPerPixel();
}
Form* Control::KeyPreviewForm() const {
  // Non-null only while the form has keyPreview set.
  return form_->s_.keyPreview ? form_ : nullptr;
}
QSize Control::TargetSizePx() const {
  return widget_ != nullptr ? widget_->size() : QSize();
}

bool Control::OnPaint(QWidget& target, const QRect& dirty) {
  // Opens a painter on the target for Paint and always reports the paint as handled.
  QPainter p(&target);
  Paint(p, dirty);
  return true;
}

void Control::Paint(QPainter& /*painter*/, const QRect& /*dirty*/) {}

namespace {
// An element's event goes to its array's event, with its index first.
template <class ArrayEvent, class OwnEvent, class... A>
void Route(ControlArrayBase* array, int index, ArrayEvent ControlArrayBase::*arrayEvent,
           OwnEvent& own, A&&... args) {
  // Exactly one of the two events is raised: the array's, with the index first, or the control's
  // own.
  if (array != nullptr) {
    (array->*arrayEvent)(index, std::forward<A>(args)...);
  } else {
    own(std::forward<A>(args)...);
  }
}
}  // namespace

void Control::RaiseClick() {
  Route(array_, index_, &ControlArrayBase::Click, Click);
}
void Control::RaiseDblClick() {
  Route(array_, index_, &ControlArrayBase::DblClick, DblClick);
}
void Control::RaiseMouseDown(int button, int shift, double x, double y) {
  Route(array_, index_, &ControlArrayBase::MouseDown, MouseDown, button, shift, x, y);
}
void Control::RaiseMouseUp(int button, int shift, double x, double y) {
  Route(array_, index_, &ControlArrayBase::MouseUp, MouseUp, button, shift, x, y);
}
void Control::RaiseMouseMove(int button, int shift, double x, double y) {
  Route(array_, index_, &ControlArrayBase::MouseMove, MouseMove, button, shift, x, y);
}
void Control::RaiseKeyDown(int& keyCode, int shift) {
  // keyCode is forwarded by reference, so a handler's change reaches the caller.
  Route(array_, index_, &ControlArrayBase::KeyDown, KeyDown, keyCode, shift);
}
void Control::RaiseKeyPress(int& keyAscii) {
  Route(array_, index_, &ControlArrayBase::KeyPress, KeyPress, keyAscii);
}
void Control::RaiseKeyUp(int& keyCode, int shift) {
  Route(array_, index_, &ControlArrayBase::KeyUp, KeyUp, keyCode, shift);
}
void Control::RaiseGotFocus() {
  Route(array_, index_, &ControlArrayBase::GotFocus, GotFocus);
}
void Control::RaiseLostFocus() {
  Route(array_, index_, &ControlArrayBase::LostFocus, LostFocus);
}

// Control arrays.

ControlArrayBase::ControlArrayBase(Container& parent, QString name, int layoutElements)
    : parent_(&parent), name_(std::move(name)), layoutElements_(std::max(0, layoutElements)) {
  parent_->OwnerForm().AddArray(this);
}

ControlArrayBase::~ControlArrayBase() {
  parent_->OwnerForm().RemoveArray(this);
}

void ControlArrayBase::Enlist(Control& element, int index) {
  // From now on this element's events go to the array with this index.
  element.array_ = this;
  element.index_ = index;
}

void ControlArrayBase::CopyInto(Control& element, const Control& source) {
  element.CopyPropertiesFrom(source);
}

void ControlArrayBase::TouchForm() const {
  parent_->OwnerForm().EnsureLoaded();
}

void ControlArrayBase::Missing(int index) const {
  // Always raises "Control array element doesn't exist" with the name and index, such as Name(3).
  app::Raise(kElementMissing, name_.toStdString() + "(" + std::to_string(index) + ")");
}

}  // namespace tobrin::forms
