/*
 * Implements the control's geometry in container units, its properties and their change
 * notifications, saving and restoring settings through a property bag, and the routing of widget
 * events to the control's callbacks. Geometry converts between units and pixels with the per-axis
 * scale that SetContainerScale sets. Setters that change the frames pause with SetAction(2), then
 * resume with SetAction(1) when the state saved beforehand was 1, or else repaint. Qt event
 * handlers run their work inside the app's Guard.
 */
#include "anigif/ucAniGIF.h"

#include <QCursor>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "anigif/FrameDrawing.h"
#include "anigif/GifEncoder.h"
#include "anigif/StretchScale.h"
#include "platform/app/Checked.h"

namespace tobrin::anigif {

namespace {

// MinFrameDelay is clamped to this range of milliseconds.
constexpr int16_t kMinDelayFloor = 10;
constexpr int16_t kMinDelayCeiling = 32700;
// MousePointer value that selects the MouseIcon picture as cursor.
constexpr int16_t kPointerCustom = 99;

// Example: 150 units at 15 per pixel gives 10 pixels; a non-finite result or one of magnitude 1e9
// or more gives 0.
int ToPixels(double units, double unitsPerPixel) {
  const double v = std::nearbyint(units / unitsPerPixel);
  return std::isfinite(v) && std::abs(v) < 1e9 ? static_cast<int>(v) : 0;
}

// Bit mask: 1 Shift, 2 Ctrl, 4 Alt; Ctrl+Shift gives 3.
int16_t ShiftState(Qt::KeyboardModifiers m) {
  int16_t s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

// Bit mask: 1 left, 2 right, 4 middle; other buttons add nothing.
int16_t ButtonBits(Qt::MouseButtons b) {
  int16_t v = 0;
  if (b & Qt::LeftButton) v |= 1;
  if (b & Qt::RightButton) v |= 2;
  if (b & Qt::MiddleButton) v |= 4;
  return v;
}

// The standard mouse pointers by number (0 the default of the container).
Qt::CursorShape PointerShape(int16_t pointer) {
  // Unlisted numbers, such as 1, 4 or 99 without an icon, fall to the arrow.
  switch (pointer) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

// The forwarder's list puts the animation tick first, so ordinal 1 is AnimationTimerProc and 2 is
// DeferredLoadTimerProc.
ucAniGIF::ucAniGIF(app::App& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      timer_(app.Loop()),
      forwarder_(app.Boxes(), QStringLiteral("ucAniGIF"),
                 {[this] { AnimationTimerProc(); }, [this] { DeferredLoadTimerProc(); }}) {
  // Transparent background: the container's pixels stay wherever no frame is drawn.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  // Mouse tracking delivers mouseMoveEvent without a held button, so MouseMove also sees hover
  // moves.
  setMouseTracking(true);
}

ucAniGIF::~ucAniGIF() {
  // Runs while every member still exists; members are destroyed only after the destructor body.
  ClearGif();
}

// --- geometry in the container's units ---

void ucAniGIF::SetContainerScale(double unitsPerPixelX, double unitsPerPixelY) {
  // Non-positive scales are ignored, so ToPixels never divides by zero or flips sign.
  if (unitsPerPixelX > 0) unitsPerPixelX_ = unitsPerPixelX;
  if (unitsPerPixelY > 0) unitsPerPixelY_ = unitsPerPixelY;
}
double ucAniGIF::Left() const {
  // Reads back as pixels times units per pixel: 10 pixels in a form at 15 gives 150.
  return x() * unitsPerPixelX_;
}
double ucAniGIF::Top() const {
  return y() * unitsPerPixelY_;
}
double ucAniGIF::Width() const {
  return width() * unitsPerPixelX_;
}
double ucAniGIF::Height() const {
  return height() * unitsPerPixelY_;
}
void ucAniGIF::SetLeft(double v) {
  move(ToPixels(v, unitsPerPixelX_), y());
}
void ucAniGIF::SetTop(double v) {
  move(x(), ToPixels(v, unitsPerPixelY_));
}
void ucAniGIF::SetWidth(double v) {
  // A negative width becomes 0.
  resize(std::max(0, ToPixels(v, unitsPerPixelX_)), height());
}
void ucAniGIF::SetHeight(double v) {
  resize(width(), std::max(0, ToPixels(v, unitsPerPixelY_)));
}

// --- properties ---

void ucAniGIF::Notify(const char* key) {
  // Without a host handler the change goes unreported.
  if (PropertyChanged) PropertyChanged(QString::fromLatin1(key));
}

forms::Picture ucAniGIF::AnimatedGIF() const {
  // curFrame_ of 0 is treated as nothing loaded, here and by FrameCount, LoopsRemaining and
  // SetMirrored.
  if (curFrame_ == 0) return forms::Picture();
  // Only the current frame is encoded, as a one-image GIF.
  return forms::Picture::FromBytes(EncodeFrameAsGif(frames_, curFrame_));
}

void ucAniGIF::SetAnimatedGIF(const forms::Picture& picture) {
  // A null picture stores empty bytes before the reload.
  gifData_ = picture.IsNull() ? QByteArray() : picture.Bytes();
  LoadGifData();
  Refresh();
  Notify("AnimatedGIF");
}

void ucAniGIF::SetEnabled(bool on) {
  setEnabled(on);
  Notify("Enabled");
}

int32_t ucAniGIF::FrameCount() const {
  return curFrame_ != 0 ? frames_.Count() : 0;
}

int32_t ucAniGIF::ActualWidth() const {
  // Pixel width converted to container units and rounded down: 33 pixels at 15 per pixel gives
  // 495.
  return static_cast<int32_t>(std::floor(frames_.info.ActualWidth * unitsPerPixelX_));
}

int32_t ucAniGIF::ActualHeight() const {
  return static_cast<int32_t>(std::floor(frames_.info.ActualHeight * unitsPerPixelY_));
}

void ucAniGIF::SetStretch(int32_t mode) {
  // Out-of-range and unchanged modes return without notifying.
  if (mode < kStretchActualSize || mode > kStretchControlFollows || mode == stretchMode_) return;
  const int32_t saved = state_;
  SetAction(2);
  stretchMode_ = mode;
  // Recomputes the scales and may resize the widget for the new mode.
  UserControl_Resize();
  if (saved == 1) {
    SetAction(1);
  } else {
    Refresh();
  }
  Notify("Stretch");
}

void ucAniGIF::SetMinFrameDelay(int32_t ms) {
  // Example: 5 becomes 10 and 40000 becomes 32700; clamping in 32 bits first keeps the int16_t
  // cast in range.
  const auto v = static_cast<int16_t>(std::clamp<int32_t>(ms, kMinDelayFloor, kMinDelayCeiling));
  if (v == minDelay_) return;
  minDelay_ = v;
  Notify("Delay");
}

void ucAniGIF::SetLoops(int32_t loops) {
  if (loops == frames_.info.Loops) return;
  // A negative count is stored as its magnitude: -3 becomes 3.
  frames_.info.Loops = app::I32(std::llabs(static_cast<long long>(loops)));
  Notify("Loops");
}

int32_t ucAniGIF::LoopsRemaining() const {
  // -1 when nothing is loaded, 0 when Loops is 0, otherwise the loops left: Loops 5 with 2 done
  // gives 3.
  if (curFrame_ == 0) return -1;
  if (frames_.info.Loops == 0) return 0;
  return frames_.info.Loops - loopsDone_;
}

void ucAniGIF::SetMirrored(int32_t bits) {
  if (bits < 0 || bits > 3) return;
  // With nothing loaded only the bits are kept; otherwise any pending build is completed and the
  // frames are mirrored from the old bits to the new.
  if (curFrame_ == 0) {
    mirrorBits_ = bits;
  } else {
    CompletePendingBuild();
    if (bits != mirrorBits_) {
      const int32_t saved = state_;
      SetAction(2);
      MirrorFrames(frames_, mirrorBits_, bits, false, true);
      mirrorBits_ = bits;
      if (saved == 1) {
        SetAction(1);
      } else {
        Refresh();
      }
    }
  }
  // Notified even when the bits did not change.
  Notify("Mirrored");
}

void ucAniGIF::SetDelayAnimation(int32_t mode) {
  if (mode < 0 || mode > 3 || mode == delayMode_) return;
  delayMode_ = mode;
  Notify("DelayAnimation");
}

void ucAniGIF::ApplyCursor() {
  // Pointer 99 without an icon reaches PointerShape and shows the arrow; pointer 0 leaves the
  // container's cursor.
  if (mousePointer_ == kPointerCustom && !mouseIcon_.IsNull()) {
    setCursor(QCursor(QPixmap::fromImage(mouseIcon_.Image())));
  } else if (mousePointer_ == 0) {
    unsetCursor();
  } else {
    setCursor(PointerShape(mousePointer_));
  }
}

void ucAniGIF::SetMouseIcon(const forms::Picture& icon) {
  mouseIcon_ = icon;
  // Clearing the icon also resets the pointer to the container default.
  if (icon.IsNull()) mousePointer_ = 0;
  ApplyCursor();
  Notify("MouseIcon");
}

void ucAniGIF::SetMousePointer(int16_t pointer) {
  mousePointer_ = pointer;
  // Unlike the other setters, this raises no PropertyChanged.
  ApplyCursor();
}

void ucAniGIF::Refresh() {
  // repaint paints at once instead of queueing an update.
  repaint();
}

// --- property bag ---

void ucAniGIF::UserControl_WriteProperties(PropertyBag& bag) const {
  // Each default matches its member's initial value, so an untouched control writes no keys.
  bag.WriteProperty("GIF", gifData_, QByteArray());
  bag.WriteProperty("Delay", int32_t{minDelay_}, int32_t{50});
  bag.WriteProperty("Stretch", stretchMode_, int32_t{1});
  bag.WriteProperty("Loops", frames_.info.Loops, int32_t{0});
  bag.WriteProperty("DelayLoad", delayMode_, int32_t{1});
  bag.WriteProperty("Mirror", mirrorBits_, int32_t{0});
  bag.WriteProperty("MouseIcon", mouseIcon_, forms::Picture());
  bag.WriteProperty("MousePointer", int32_t{mousePointer_}, int32_t{0});
  bag.WriteProperty("Enabled", isEnabled(), true);
}

void ucAniGIF::UserControl_ReadProperties(const PropertyBag& bag) {
  // The current bytes are the fallback for a missing or mistyped key; ReadProperty then returns
  // def's alternative, so these std::get calls cannot throw.
  gifData_ = std::get<QByteArray>(bag.ReadProperty("GIF", gifData_));
  minDelay_ = static_cast<int16_t>(bag.ReadInt("Delay", minDelay_));
  stretchMode_ = bag.ReadInt("Stretch", 1);
  delayMode_ = bag.ReadInt("DelayLoad", 1);
  // -1 in the bag is read as the default mode 1.
  if (delayMode_ == -1) delayMode_ = 1;
  mirrorBits_ = bag.ReadInt("Mirror", 0);
  setEnabled(std::get<bool>(bag.ReadProperty("Enabled", true)));
  mouseIcon_ = std::get<forms::Picture>(bag.ReadProperty("MouseIcon", forms::Picture()));
  mousePointer_ = static_cast<int16_t>(bag.ReadInt("MousePointer", 0));
  ApplyCursor();
  // Loops is read only when LoadGifData returns more than 0, with the loaded value as fallback.
  if (LoadGifData() > 0) frames_.info.Loops = bag.ReadInt("Loops", frames_.info.Loops);
}

// --- host notifications ---

void ucAniGIF::UserControl_Resize() {
  // resizing_ stops the resize made below from re-entering through resizeEvent.
  if (curFrame_ == 0 || resizing_) return;
  const GifInfo& info = frames_.info;
  const ScaleResult r = CalcScale(stretchMode_, width(), height(), info.ActualWidth,
                                  info.ActualHeight, info.ScaleX, info.ScaleY);
  frames_.info.ScaleX = r.scaleX;
  frames_.info.ScaleY = r.scaleY;
  resizing_ = true;
  resize(std::max(0, r.width), std::max(0, r.height));
  resizing_ = false;
}

void ucAniGIF::UserControl_Paint(QPainter& painter) {
  QRect bounds = rect();
  // Bounds shrink to the clip's bounding rectangle, so the drawing can skip pixels outside it.
  if (painter.isActive() && painter.hasClipping()) {
    bounds &= painter.clipBoundingRect().toAlignedRect();
  }
  DrawCurrentFrame(frames_, curFrame_, painter, bounds);
  // Fires on every paint that shows the last frame, not just once.
  if (curFrame_ == frameTotal_ && reportOver) reportOver(curFrame_);
}

void ucAniGIF::paintEvent(QPaintEvent*) {
  app_.Guard([this] {
    QPainter painter(this);
    UserControl_Paint(painter);
  });
}

void ucAniGIF::resizeEvent(QResizeEvent*) {
  app_.Guard([this] { UserControl_Resize(); });
}

void ucAniGIF::showEvent(QShowEvent*) {
  // Showing arms the timer with mode 1; hiding pauses with action 2.
  app_.Guard([this] { SetAnimationTimer(1); });
}

void ucAniGIF::hideEvent(QHideEvent*) {
  app_.Guard([this] { SetAction(2); });
}

void ucAniGIF::RaiseMouse(const std::function<void(int16_t, int16_t, float&, float&)>& handler,
                          int16_t button, QMouseEvent* event) {
  if (!handler) return;
  const QPointF p = event->position();
  // Example: pixel 10.6 at 15 units per pixel gives 159.
  float x = static_cast<float>(std::floor(p.x() * unitsPerPixelX_));
  float y = static_cast<float>(std::floor(p.y() * unitsPerPixelY_));
  const int16_t shift = ShiftState(event->modifiers());
  // x and y pass by reference, so the handler may change them; nothing reads them back.
  app_.Guard([&] { handler(button, shift, x, y); });
}

void ucAniGIF::mousePressEvent(QMouseEvent* event) {
  // Press and release report only the button that changed; move reports all held buttons.
  RaiseMouse(MouseDown, ButtonBits(event->button()), event);
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent* event) {
  RaiseMouse(MouseUp, ButtonBits(event->button()), event);
  // A left release outside the widget raises no Click, so dragging out before releasing cancels
  // it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click) {
    app_.Guard([this] { Click(); });
  }
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* event) {
  RaiseMouse(MouseMove, ButtonBits(event->buttons()), event);
}

}  // namespace tobrin::anigif
