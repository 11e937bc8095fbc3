/*
 * A top-level form window whose properties live in s_ and are pushed onto a FormWidget. FormWidget
 * forwards the window system's state changes, moves, close requests, activations and pointer
 * entries to Form's Native handlers. Every property read or write first loads the form through
 * EnsureLoaded, and Unload resets it to its design through ResetToLayout. Geometry is kept in
 * twips and shown in pixels. Moves and state changes that Form requests are recorded with their
 * times, so that a late report of one of them is not taken for the user's doing.
 */
#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "platform/desktop/OwnWindows.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FormWidget.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Timer.h"

namespace tobrin::forms {

namespace {

// A report from the window system this long after our request for the same thing answers it; a
// later one is something else's doing.
constexpr int64_t kLateReportMs = 1000;

// Rounds half up to the nearest pixel; a non-finite result gives 0, and others are clamped to plus
// or minus a million before the int cast.
int TwipsToPixels(double twips) {
  double px = std::floor(twips / kTwipsPerPixel + 0.5);
  if (!std::isfinite(px)) return 0;
  return static_cast<int>(std::clamp(px, -1.0e6, 1.0e6));
}

// Minimized wins when both bits are set.
int StateOf(Qt::WindowStates s) {
  if (s & Qt::WindowMinimized) return kStateMinimized;
  if (s & Qt::WindowMaximized) return kStateMaximized;
  return kStateNormal;
}
}  // namespace

// The window.

FormWidget::FormWidget(Form& form) : HostedWidget<QWidget>(&form, nullptr), form_(form) {
  // Closing this window never counts toward Qt quitting on the last window closed.
  setAttribute(Qt::WA_QuitOnClose, false);
}

void FormWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && Owner() != nullptr) {
    form_.NativeStateChanged(StateOf(windowState()));
  }
}

void FormWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (Owner() != nullptr) form_.NativeMoved();
}

void FormWidget::closeEvent(QCloseEvent* e) {
  // The close is always refused here; the window goes away only if the unload runs and is not
  // cancelled.
  e->ignore();
  if (Owner() != nullptr) form_.NativeCloseRequested();
}

bool FormWidget::event(QEvent* e) {
  if (Owner() != nullptr) {
    if (e->type() == QEvent::WindowActivate) form_.NativeActivated(true);
    if (e->type() == QEvent::WindowDeactivate) form_.NativeActivated(false);
    if (e->type() == QEvent::Enter) form_.NativePointerEntered();
  }
  return HostedWidget<QWidget>::event(e);
}

// Follows the mouse while the window is dragged without a window manager; every mouse move and
// the release belong to the drag, as they did to the system's move loop.
class Form::DragFollower : public QObject {
 public:
  // Installed on the application, so the filter sees mouse events for every window.
  explicit DragFollower(Form& form) : form_(form) { qApp->installEventFilter(this); }
  ~DragFollower() override { qApp->removeEventFilter(this); }

 protected:
  // Mouse events reach the window before its widgets: taking them there keeps them from both.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWindowType()) return false;
    if (e->type() == QEvent::MouseMove) {
      const QPointF global = static_cast<QMouseEvent*>(e)->globalPosition();
      // The first move fixes the grab point and the form's position; later moves offset that
      // position by the pointer's travel in twips, e.g. 10 px right adds 10 * kTwipsPerPixel to
      // Left.
      if (!started_) {
        started_ = true;
        grabbedAt_ = global;
        origin_ = QPointF(form_.s_.left, form_.s_.top);
      } else {
        const QPointF delta = (global - grabbedAt_) * kTwipsPerPixel;
        form_.Move(origin_.x() + delta.x(), origin_.y() + delta.y());
      }
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
      qApp->removeEventFilter(this);
      // release() gives up ownership without deleting, because the filter is still running;
      // deleteLater destroys it once the event has returned.
      form_.drag_.release();
      deleteLater();
      // The release goes on to the pressed control, which lets go of the mouse; otherwise it
      // would keep receiving every move until the next click.
      return false;
    }
    return false;
  }

 private:
  Form& form_;
  bool started_ = false;
  QPointF grabbedAt_;
  QPointF origin_;
};

// The form.

Form::Form(Forms& forms, QString name)
    : Container(kScaleTwips),
      forms_(&forms),
      name_(std::move(name)),
      widget_(new FormWidget(*this)) {
  // The caption starts as the form's name, as ResetToLayout restores it.
  s_.caption = name_;
  widget_->setWindowTitle(s_.caption);
  ApplyWindowFlags();
  ApplyGeometry();
  ResetCanvas();
}

Form::~Form() {
  // The drag filter goes first, so it no longer acts on this form.
  drag_.reset();
  widget_->Detach();
  forms_->FormDestroyed(this);
  delete widget_;
}

app::App& Form::App() const {
  return forms_->App();
}
QWidget* Form::Window() const {
  return widget_;
}
QWidget* Form::ChildHost() const {
  return widget_;
}

QSize Form::InnerSizePx() const {
  return QSize(std::max(0, TwipsToPixels(s_.width)), std::max(0, TwipsToPixels(s_.height)));
}

QSize Form::TargetSizePx() const {
  return widget_->size();
}

void Form::EnsureLoaded() {
  // Forms load lazily on first use, but not while unloading or resetting, where property changes
  // must not reload them.
  if (!loaded_ && !unloading_ && !resetting_) Load();
}

void Form::Load() {
  if (loaded_) return;
  // loaded_ is set before Design so that property calls made there do not start a second Load
  // through EnsureLoaded.
  loaded_ = true;
  loading_ = true;
  shownSinceLoad_ = false;
  forms_->FormLoaded(this);
  Design();
  for (Timer* t : timers_) t->ResetToDesign();
  loading_ = false;
  // Form_Load runs last, after the timers are back at their design settings.
  forms_->Raise([this] { Form_Load(); });
}

bool Form::Unload() {
  return UnloadWithMode(kUnloadByCode);
}

bool Form::UnloadWithMode(int mode) {
  // An unloaded form, or one already unloading, reports success without raising events.
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  // QueryUnload runs first and Unload only if it left cancel at 0; a nonzero cancel from either
  // keeps the form loaded and returns false.
  forms_->Raise([&] {
    Form_QueryUnload(cancel, mode);
    if (cancel == 0) Form_Unload(cancel);
  });
  if (cancel != 0) {
    unloading_ = false;
    return false;
  }
  widget_->hide();
  ResetToLayout();
  loaded_ = false;
  unloading_ = false;
  forms_->FormUnloaded(this);
  return true;
}

void Form::ResetToLayout() {
  resetting_ = true;
  // Walks copies of the lists, so they can change while they are walked.
  for (ControlArrayBase* a : std::vector<ControlArrayBase*>(arrays_)) a->DropRunTimeElements();
  for (Control* c : std::vector<Control*>(controls_)) c->ResetProperties();
  for (Timer* t : timers_) {
    t->timer_.SetEnabled(false);
    t->timer_.SetInterval(t->designInterval_);
  }
  // The scale returns to twips and is set only when it differs.
  const int scaleBefore = ScaleMode();
  s_ = State{};
  s_.caption = name_;
  if (scaleBefore != kScaleTwips) SetScaleMode(kScaleTwips);
  widget_->setWindowTitle(s_.caption);
  widget_->setWindowOpacity(1.0);
  widget_->clearMask();
  widget_->setWindowIcon(QIcon());
  widget_->setEnabled(true);
  widget_->unsetCursor();
  ApplyWindowFlags();
  ApplyGeometry();
  ResetCanvas();
  resetting_ = false;
}

void Form::Show() {
  EnsureLoaded();
  if (s_.visible) {
    if (s_.windowState != kStateMinimized && widget_->isVisible()) BringWindowForward();
    return;
  }
  s_.visible = true;
  ApplyNativeVisibility();
  // Form_Resize is raised on the first show after each Load, even if the size never changed.
  if (!shownSinceLoad_) {
    shownSinceLoad_ = true;
    RaiseResize();
  }
}

void Form::ShowWithoutActivation() {
  showingQuietly_ = true;
  // The guard clears the flag however Show returns.
  const auto done = qScopeGuard([this] { showingQuietly_ = false; });
  Show();
}

void Form::Hide() {
  EnsureLoaded();
  s_.visible = false;
  ApplyNativeVisibility();
}

bool Form::Visible() const {
  // Reading a property may load the form, hence the const_cast.
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.visible;
}

void Form::SetVisible(bool on) {
  if (on) {
    Show();
  } else {
    Hide();
  }
}

void Form::ApplyNativeVisibility() {
  // A hidden form, or one whose rectangle lies wholly off the screen, is unmapped.
  if (!s_.visible || !OnTheScreen()) {
    widget_->hide();
    return;
  }
  // Recorded so that the window system's report of this state is known as ours.
  NoteStateRequest(s_.windowState);
  if (s_.windowState == kStateNormal) {
    ShowNatively();
    BringWindowForward();
  } else {
    forms_->applyWindowState(*widget_, s_.windowState);
  }
}

void Form::RaiseResize() {
  forms_->Raise([this] { Form_Resize(); });
}

QString Form::Caption() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.caption;
}

void Form::SetCaption(const QString& caption) {
  EnsureLoaded();
  s_.caption = caption;
  widget_->setWindowTitle(caption);
}

int Form::BorderStyle() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.borderStyle;
}

void Form::SetBorderStyle(int style) {
  EnsureLoaded();
  if (style < kBorderNone || style > kBorderSizableToolWindow) {
    app::Raise(app::ErrorKind::InvalidPropertyValue, "BorderStyle");
  }
  s_.borderStyle = style;
  ApplyWindowFlags();
  ApplyGeometry();
}

bool Form::ShowInTaskbar() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.showInTaskbar;
}

void Form::SetShowInTaskbar(bool on) {
  EnsureLoaded();
  s_.showInTaskbar = on;
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  Qt::WindowFlags f = Qt::Window;
  // A tool window replaces the normal one for either tool-window border style and whenever
  // ShowInTaskbar is false.
  if (s_.borderStyle == kBorderFixedToolWindow || s_.borderStyle == kBorderSizableToolWindow ||
      !s_.showInTaskbar) {
    f = Qt::Tool;
  }
  if (s_.borderStyle == kBorderNone) f |= Qt::FramelessWindowHint;
  if (s_.topMost) f |= Qt::WindowStaysOnTopHint;
  if (s_.noActivate) f |= Qt::WindowDoesNotAcceptFocus;
  const Qt::WindowFlags now = widget_->windowFlags();
  if (now == f) return;
  // Staying on top changes on the native window alone: setWindowFlags would hide the window and
  // make a new native one, which other programs know by its id.
  if ((now ^ f) == Qt::WindowStaysOnTopHint && widget_->windowHandle() != nullptr) {
    widget_->overrideWindowFlags(f);
    widget_->windowHandle()->setFlags(f);
    if (s_.topMost && WindowSystemStacks()) widget_->raise();
    desktop::FlushWindowSystem();
    return;
  }
  // setWindowFlags hides a visible widget, so it is shown again and its owner named again.
  const bool shown = widget_->isVisible();
  widget_->setWindowFlags(f);
  if (shown) {
    widget_->show();
    desktop::NameOwnOwner(widget_, owner_);
  }
}

double Form::Left() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.left;
}
double Form::Top() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.top;
}
double Form::Width() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.width;
}
double Form::Height() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.height;
}

void Form::SetLeft(double twips) {
  // Each setter passes the three current values, so Move checks and applies all four together.
  Move(twips, Top(), Width(), Height());
}
void Form::SetTop(double twips) {
  Move(Left(), twips, Width(), Height());
}
void Form::SetWidth(double twips) {
  Move(Left(), Top(), twips, Height());
}
void Form::SetHeight(double twips) {
  Move(Left(), Top(), Width(), twips);
}
void Form::Move(double left, double top) {
  Move(left, top, Width(), Height());
}

void Form::Move(double left, double top, double width, double height) {
  EnsureLoaded();
  for (double v : {left, top}) {
    if (!std::isfinite(v)) app::Raise(app::ErrorKind::InvalidPropertyValue, "Left/Top");
  }
  for (double v : {width, height}) {
    if (!std::isfinite(v) || v < 0)
      app::Raise(app::ErrorKind::InvalidPropertyValue, "Width/Height");
  }
  // Sizes are compared in pixels, so a change under a pixel raises no Resize; a minimized form
  // raises none.
  const QSize before = InnerSizePx();
  s_.left = left;
  s_.top = top;
  s_.width = width;
  s_.height = height;
  ApplyGeometry();
  if (InnerSizePx() != before && s_.windowState != kStateMinimized) RaiseResize();
}

void Form::ApplyGeometry() {
  const QSize size = InnerSizePx();
  const QPoint at(TwipsToPixels(s_.left), TwipsToPixels(s_.top));
  // A window that leaves the screen is taken off it first, so no window manager pulls it back.
  const bool shown = loaded_ && s_.visible && s_.windowState == kStateNormal;
  const bool onScreen = OnTheScreen();
  if (shown && !onScreen && widget_->isVisible()) widget_->hide();
  if (at != widget_->pos()) {
    // At most 16 pending positions are kept, the oldest dropped first, each with its request time
    // for NativeMoved to match.
    constexpr size_t kMovesKept = 16;
    if (movesInFlight_.size() == kMovesKept) movesInFlight_.erase(movesInFlight_.begin());
    movesInFlight_.push_back({at, App().Loop().NowMs()});
  }
  // Qt reports our own move at once as well; only the window system's reports count.
  applyingGeometry_ = true;
  widget_->move(at);
  // Only a sizable border lets the user (or the window manager) resize the window.
  const bool fixed = s_.borderStyle != kBorderSizable && s_.borderStyle != kBorderSizableToolWindow;
  if (fixed) {
    widget_->setFixedSize(size);
  } else {
    // A sizable style lifts the fixed size that an earlier fixed style set.
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget_->resize(size);
  }
  applyingGeometry_ = false;
  canvas_.Resize(size, ToQColor(s_.backColor));
  // A window that has come back onto the screen is mapped again and raised.
  if (shown && onScreen && !widget_->isVisible()) {
    ShowNatively();
    if (WindowSystemStacks()) widget_->raise();
    desktop::FlushWindowSystem();
  }
}

void Form::ShowNatively() {
  // Preparation runs only when the widget is about to be mapped.
  const bool maps = !widget_->isVisible();
  if (maps) PrepareNativeShow();
  widget_->show();
  if (maps) desktop::NameOwnOwner(widget_, owner_);
}

void Form::PrepareNativeShow() {
  // The active window is remembered so NativeActivated can hand an unwanted activation back to it.
  const bool quiet = s_.noActivate || showingQuietly_;
  if (quiet) activeBeforeShow_ = QApplication::activeWindow();
  quietShow_.reset();
  // quietShow_ keeps the activation request count at show time; NativeActivated compares it to see
  // whether any window has asked since.
  if (showingQuietly_) quietShow_ = forms_->activationRequests_;
  widget_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  if (owner_ != nullptr) {
    // Forces native windows so that both window handles exist for setTransientParent.
    owner_->winId();
    widget_->winId();
  }
  QWindow* window = widget_->windowHandle();
  if (window == nullptr) return;  // show() makes it, from the attribute
  // Qt hands the attribute to the native window only as it makes it.
  window->setProperty("_q_showWithoutActivating", quiet);
  window->setTransientParent(owner_ != nullptr ? owner_->windowHandle() : nullptr);
}

bool Form::OnTheScreen() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect window(QPoint(TwipsToPixels(s_.left), TwipsToPixels(s_.top)), InnerSizePx());
  // No screen, an empty rectangle or any overlap with the virtual desktop counts as on the screen.
  return screen == nullptr || window.isEmpty() || window.intersects(screen->virtualGeometry());
}

// Where the window is now (its frame's corner, as Move places it): the window manager may have
// moved it (a drag by the caption, its own placement, keeping it on the screen).
void Form::NativeMoved() {
  // Moves made inside ApplyGeometry are Form's own and are ignored here.
  if (applyingGeometry_ || !loaded_) return;
  const QPoint at = widget_->pos();
  // The window system answers a request at once; a position asked for long ago that comes back
  // now is where something else put the window.
  const int64_t now = App().Loop().NowMs();
  // With requests A, B and C pending, a report of B within a second takes A and B off and leaves
  // C.
  auto ours = std::find_if(movesInFlight_.begin(), movesInFlight_.end(), [&](const MoveRequest& r) {
    return r.at == at && now - r.atMs < kLateReportMs;
  });
  if (ours != movesInFlight_.end()) {
    movesInFlight_.erase(movesInFlight_.begin(), ours + 1);
    return;
  }
  // An unmatched report clears the pending list; its position is adopted unless it equals the
  // current pixel position, which keeps Left and Top exact in twips.
  movesInFlight_.clear();
  if (at == QPoint(TwipsToPixels(s_.left), TwipsToPixels(s_.top))) return;
  s_.left = at.x() * static_cast<double>(kTwipsPerPixel);
  s_.top = at.y() * static_cast<double>(kTwipsPerPixel);
}

void Form::CenterOn(const Form& other) {
  // With the other form at 0,0 sized 6000 by 4000, a 2000 by 1000 form goes to 2000,1500.
  Move(other.Left() + (other.Width() - Width()) / 2, other.Top() + (other.Height() - Height()) / 2);
}

int Form::WindowState() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.windowState;
}

void Form::SetWindowState(int state) {
  EnsureLoaded();
  if (state < kStateNormal || state > kStateMaximized) {
    app::Raise(app::ErrorKind::InvalidPropertyValue, "WindowState");
  }
  // Setting the current state again changes nothing and raises no Resize.
  if (state == s_.windowState) return;
  s_.windowState = state;
  NoteStateRequest(state);
  // A hidden form keeps the state, and ApplyNativeVisibility applies it when shown.
  if (s_.visible) forms_->applyWindowState(*widget_, state);
  RaiseResize();
}

void Form::NoteStateRequest(int state) {
  // Each state remembers the sequence number and time of its latest request.
  requestedSeq_[state] = ++requestSeq_;
  requestedAtMs_[state] = App().Loop().NowMs();
}

void Form::NativeStateChanged(int state) {
  if (!loaded_ || !s_.visible) return;
  if (state == s_.windowState) {
    // The window system has caught up with our last request: nothing earlier is still on its way.
    std::fill(std::begin(requestedSeq_), std::end(requestedSeq_), 0);
    return;
  }
  // The window system may report a state we asked for after we already asked for the next one.
  const bool lateReport = requestedSeq_[state] != 0 && requestedSeq_[state] < requestSeq_ &&
                          App().Loop().NowMs() - requestedAtMs_[state] < kLateReportMs;
  if (lateReport) return;
  // Otherwise the user or window manager changed the state; it is adopted and Resize raised.
  s_.windowState = state;
  forms_->FromWindowSystem([this] { Form_Resize(); });
}

void Form::NativeActivated(bool active) {
  if (!loaded_) return;
  // An activation the window did not ask for goes back to the window of ours that had the
  // keyboard, or, after a show without activation, to the last one that has asked for it since.
  if (active && (s_.noActivate || quietShow_)) {
    QWidget* back = activeBeforeShow_;
    // If any window asked for activation since the quiet show, the counter has moved and the last
    // one to ask gets the activation instead.
    if (!s_.noActivate && forms_->activationRequests_ != *quietShow_) {
      back = forms_->lastActivationRequest_;
    }
    // The quiet show is forgotten after its first activation.
    quietShow_.reset();
    if (back != nullptr && back->isVisible()) back->activateWindow();
    return;
  }
  // Forms with NoActivate never raise Activate or Deactivate.
  if (s_.noActivate) return;
  if (active) {
    forms_->FromWindowSystem([this] { Form_Activate(); });
  } else {
    forms_->FromWindowSystem([this] { Form_Deactivate(); });
  }
}

// The mouse in the window: an activation from now on is the player's.
void Form::NativePointerEntered() {
  quietShow_.reset();
}

void Form::NativeCloseRequested() {
  if (!loaded_) return;
  // A close from the window system unloads with the menu mode and may still be cancelled.
  forms_->FromWindowSystem([this] { UnloadWithMode(kUnloadFromMenu); });
}

bool Form::Enabled() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.enabled;
}

void Form::SetEnabled(bool on) {
  EnsureLoaded();
  s_.enabled = on;
  widget_->setEnabled(on);
}

const QString& Form::Tag() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.tag;
}

void Form::SetTag(const QString& tag) {
  EnsureLoaded();
  s_.tag = tag;
}

bool Form::KeyPreview() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.keyPreview;
}

void Form::SetKeyPreview(bool on) {
  EnsureLoaded();
  s_.keyPreview = on;
}

bool Form::TopMost() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.topMost;
}

void Form::SetTopMost(bool on) {
  EnsureLoaded();
  s_.topMost = on;
  ApplyWindowFlags();
}

int Form::Alpha() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.alpha;
}

void Form::SetAlpha(int alpha) {
  EnsureLoaded();
  // Out-of-range values are ignored; 128 gives an opacity of 128 / 255, about 0.5.
  if (alpha < 0 || alpha > 255) return;
  s_.alpha = alpha;
  widget_->setWindowOpacity(alpha / 255.0);
}

bool Form::NoActivate() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.noActivate;
}

void Form::SetNoActivate(bool on) {
  EnsureLoaded();
  s_.noActivate = on;
  ApplyWindowFlags();
}

void Form::SetOwner(const Form* owner) {
  // The owner takes effect at the next native show, as transient parent and named owner.
  owner_ = owner != nullptr ? owner->widget_ : nullptr;
}

bool Form::Active() const {
  return loaded_ && widget_->isActiveWindow();
}

const QRegion& Form::Shape() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.shape;
}

void Form::SetShape(const QRegion& region) {
  EnsureLoaded();
  s_.shape = region;
  // An empty region removes the shape.
  if (region.isEmpty()) {
    widget_->clearMask();
  } else {
    widget_->setMask(region);
  }
}

void Form::ZOrder(int position) {
  EnsureLoaded();
  if (!WindowSystemStacks()) return;
  // Position 0 raises the window; any other value lowers it.
  if (position == 0) {
    widget_->raise();
  } else {
    widget_->lower();
  }
  desktop::FlushWindowSystem();
}

// The offscreen platform of the tests has no stacking of windows (and says so on every call).
bool Form::WindowSystemStacks() {
  return QGuiApplication::platformName() != QStringLiteral("offscreen");
}

// Raising from a timer handler reaches the X server only when flushed.
void Form::BringWindowForward() {
  if (WindowSystemStacks()) widget_->raise();
  if (!s_.noActivate && !showingQuietly_) RequestActivation();
  desktop::FlushWindowSystem();
}

// Asked for, the window's next activation is its own, also after a show without activation.
void Form::RequestActivation() {
  quietShow_.reset();
  ++forms_->activationRequests_;
  forms_->lastActivationRequest_ = widget_;
  widget_->activateWindow();
}

void Form::SetFocus() {
  EnsureLoaded();
  if (!s_.visible || !s_.enabled) {
    app::Raise(app::ErrorKind::InvalidProcedureCall, "SetFocus " + name_.toStdString());
  }
  if (!s_.noActivate) RequestActivation();
  QWidget* active = widget_->focusWidget();
  // The focused widget is kept only if it is a control of this form that is visible and enabled;
  // otherwise the first focusable control is used, and failing that the form itself.
  if (active == nullptr || active == widget_ || !active->isVisibleTo(widget_) ||
      !active->isEnabledTo(widget_)) {
    active = FirstFocusableControl();
  }
  (active != nullptr ? active : widget_)->setFocus(Qt::OtherFocusReason);
}

// The first control in the tab order that can take the focus now.
QWidget* Form::FirstFocusableControl() const {
  // Walks the focus chain from the form until it wraps back to it.
  for (QWidget* w = widget_->nextInFocusChain(); w != nullptr && w != widget_;
       w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisibleTo(widget_) &&
        w->isEnabledTo(widget_)) {
      return w;
    }
  }
  return nullptr;
}

void Form::StartDrag() {
  EnsureLoaded();
  if (drag_) return;
  QWindow* window = widget_->windowHandle();
  // The system move is preferred; the follower drags only when the window system refuses.
  if (window != nullptr && window->startSystemMove()) return;
  drag_ = std::make_unique<DragFollower>(*this);
}

void Form::Refresh() {
  EnsureLoaded();
  widget_->repaint();
}

OleColor Form::BackColor() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.backColor;
}

void Form::SetBackColor(OleColor color) {
  EnsureLoaded();
  s_.backColor = color;
  ResetCanvas();
}

OleColor Form::ForeColor() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.foreColor;
}

void Form::SetForeColor(OleColor color) {
  EnsureLoaded();
  s_.foreColor = color;
}

const FontSpec& Form::Font() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.font;
}

void Form::SetFont(const FontSpec& font) {
  EnsureLoaded();
  s_.font = font;
}

void Form::SetFontSize(double points) {
  EnsureLoaded();
  s_.font.size = points;
}

void Form::SetFontBold(bool bold) {
  EnsureLoaded();
  s_.font.bold = bold;
}

void Form::SetFontName(const QString& name) {
  EnsureLoaded();
  s_.font.name = name;
}

const Picture& Form::GetPicture() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.picture;
}

void Form::SetPicture(const Picture& picture) {
  EnsureLoaded();
  s_.picture = picture;
  ResetCanvas();
}

const Picture& Form::Icon() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.icon;
}

void Form::SetIcon(const Picture& icon) {
  EnsureLoaded();
  s_.icon = icon;
  // A null picture clears the icon.
  widget_->setWindowIcon(icon.IsNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.Image())));
}

int Form::MousePointer() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.mousePointer;
}

void Form::SetMousePointer(int pointer) {
  EnsureLoaded();
  s_.mousePointer = pointer;
  // Without a chosen cursor the form falls back to its parent's.
  CursorChoice c = CursorFor(pointer, s_.mouseIcon);
  if (c.hasCursor) {
    widget_->setCursor(c.cursor);
  } else {
    widget_->unsetCursor();
  }
}

const PointerIcon& Form::MouseIcon() const {
  const_cast<Form*>(this)->EnsureLoaded();
  return s_.mouseIcon;
}

void Form::SetMouseIcon(const PointerIcon& icon) {
  EnsureLoaded();
  s_.mouseIcon = icon;
  // Applies the pointer again so that a custom pointer takes the new icon.
  SetMousePointer(s_.mousePointer);
}

void Form::ResetCanvas() {
  canvas_.Reset(InnerSizePx(), ToQColor(s_.backColor), s_.picture);
  widget_->update();
}

void Form::Cls() {
  EnsureLoaded();
  ResetCanvas();
}

void Form::PaintPicture(const Picture& picture, double x, double y) {
  const double u = UnitsPerPixel();
  PaintPicture(picture, x, y, picture.Width() * u, picture.Height() * u, 0, 0, picture.Width() * u,
               picture.Height() * u);
}

void Form::PaintPicture(const Picture& picture, double x, double y, double width, double height) {
  const double u = UnitsPerPixel();
  PaintPicture(picture, x, y, width, height, 0, 0, picture.Width() * u, picture.Height() * u);
}

void Form::PaintPicture(const Picture& picture, double x, double y, double width, double height,
                        double srcX, double srcY, double srcWidth, double srcHeight) {
  EnsureLoaded();
  if (picture.IsNull()) app::Raise(app::ErrorKind::InvalidPicture, "PaintPicture");
  // Units become pixels by dividing by UnitsPerPixel; at 2 units per pixel, x = 100 is pixel 50.
  const double u = UnitsPerPixel();
  canvas_.Draw(picture, QRectF(x / u, y / u, width / u, height / u),
               QRectF(srcX / u, srcY / u, srcWidth / u, srcHeight / u));
  widget_->update();
}

Picture Form::BackgroundImage() const {
  return Picture::FromImage(canvas_.Render());
}

bool Form::OnPaint(QWidget& target, const QRect& dirty) {
  QPainter p(&target);
  // Before any drawing the window is simply filled with the back color.
  if (canvas_.IsEmpty()) {
    p.fillRect(target.rect(), ToQColor(s_.backColor));
  } else {
    canvas_.Paint(p, dirty);
  }
  return true;
}

PictureStore* Form::SharedPictures() const {
  return &forms_->Pictures();
}

void Form::AddControl(Control* c) {
  controls_.push_back(c);
}
void Form::RemoveControl(Control* c) {
  // Removes every entry equal to the pointer, duplicates included.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}
void Form::AddArray(ControlArrayBase* a) {
  arrays_.push_back(a);
}
void Form::RemoveArray(ControlArrayBase* a) {
  arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), a), arrays_.end());
}
void Form::AddTimer(Timer* t) {
  timers_.push_back(t);
}
void Form::RemoveTimer(Timer* t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

}  // namespace tobrin::forms
