#pragma once
// The animated GIF control: reads an animated GIF (file, bytes, picture, download or saved
// settings), builds its frames into one strip, draws the current frame with transparency,
// disposal, mirroring and stretching, advances the frames on a one-shot timer of the event loop,
// and hands the current frame out as a one-image GIF picture.
//
// It is a child widget of a container (a picture box or a form). Left, Top, Width and Height are
// in the container's units (pixels by default); wherever it paints nothing the container shows.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "anigif/AnimationFrames.h"
#include "anigif/FrameDecoder.h"
#include "anigif/PropertyBag.h"
#include "anigif/TimerForwarder.h"
#include "platform/app/App.h"
#include "platform/app/Timer.h"
#include "platform/forms/Picture.h"

class QNetworkAccessManager;

namespace tobrin::anigif {

// The raw memory of an array of one or two dimensions of any element type.
struct RawArray {
  const void* data = nullptr;  // null: not allocated
  size_t elementSize = 1;
  std::vector<size_t> counts;  // elements per dimension
};

class ucAniGIF : public QWidget {
 public:
  explicit ucAniGIF(app::App& app, QWidget* parent = nullptr);
  ~ucAniGIF() override;

  // Container units per pixel (1 in a pixel container, 15 in a form measured in twips).
  void SetContainerScale(double unitsPerPixelX, double unitsPerPixelY);
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  bool Visible() const { return isVisible(); }
  void SetVisible(bool on) { setVisible(on); }

  // Properties.
  forms::Picture AnimatedGIF() const;
  void SetAnimatedGIF(const forms::Picture& picture);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool on);
  int32_t FrameCount() const;
  void SetFrameCount(int32_t) {}
  int32_t ActualWidth() const;
  int32_t ActualHeight() const;
  int32_t Stretch() const { return stretchMode_; }
  void SetStretch(int32_t mode);
  int16_t MinFrameDelay() const { return minDelay_; }
  void SetMinFrameDelay(int32_t ms);
  int32_t Loops() const { return frames_.info.Loops; }
  void SetLoops(int32_t loops);
  int32_t LoopsRemaining() const;
  int32_t Mirrored() const { return mirrorBits_ & 3; }
  void SetMirrored(int32_t bits);
  int32_t Action() const { return state_; }
  void SetAction(int32_t action);
  int32_t DelayAnimation() const { return delayMode_; }
  void SetDelayAnimation(int32_t mode);
  forms::Picture MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const forms::Picture& icon);
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t pointer);

  // Methods.
  bool LoadAnimatedGIF_File(const QString& path);
  bool LoadAnimatedGIF_Array(const QByteArray& bytes);
  bool LoadAnimatedGIF_Array(const RawArray& array);
  void LoadAnimatedGIF_Remote(const QString& url);
  void Refresh();

  // Events.
  std::function<void()> Click;
  std::function<void(int16_t button, int16_t shift, float& x, float& y)> MouseDown;
  std::function<void(int16_t button, int16_t shift, float& x, float& y)> MouseUp;
  std::function<void(int16_t button, int16_t shift, float& x, float& y)> MouseMove;
  std::function<void()> LoopsEnded;
  std::function<void(float width, float height, bool& cancel)> RemoteLoadComplete;
  std::function<void()> RemoteLoadFailure;
  std::function<void(int32_t frame)> reportOver;

  // The host's notification that a saved property changed.
  std::function<void(const QString& key)> PropertyChanged;

  // Host notifications.
  void UserControl_ReadProperties(const PropertyBag& bag);
  void UserControl_WriteProperties(PropertyBag& bag) const;
  void UserControl_Resize();
  void UserControl_AsyncReadComplete(const QByteArray& bytes);
  void UserControl_AsyncReadFailed();
  // The paint handler's work on any painter: the current frame, then reportOver.
  void UserControl_Paint(QPainter& painter);

  // For the forwarder of the timer (ordinal 1 the animation tick, 2 the deferred build).
  TimerForwarder& Forwarder() { return forwarder_; }

  // What is loaded, for tools and tests.
  const AnimationFrames& Frames() const { return frames_; }
  int32_t CurrentFrame() const { return curFrame_; }
  bool HoldsGifData() const { return !gifData_.isEmpty(); }
  bool TimerArmed() const { return timer_.Enabled(); }
  int TimerInterval() const { return timer_.Interval(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int32_t LoadGifData();
  void ClearGif();
  bool LoadedAndResized(int32_t count);
  bool BuildFrames(bool& firstPass);
  void DecodeFrames(int from, int to);
  void FinishBuild();
  void CompletePendingBuild();
  bool SetAnimationTimer(int mode);
  void ArmTimer(int ms);
  int FrameInterval(int frame) const;
  void AnimationTimerProc();
  void DeferredLoadTimerProc();
  void Notify(const char* key);
  void ApplyCursor();
  void RaiseMouse(const std::function<void(int16_t, int16_t, float&, float&)>& handler,
                  int16_t button, QMouseEvent* event);
  QNetworkAccessManager& Network();

  app::App& app_;
  app::Timer timer_;
  TimerForwarder forwarder_;
  QByteArray gifData_;
  AnimationFrames frames_;
  FrameDecoder decoder_;
  int32_t frameTotal_ = 0;
  int32_t curFrame_ = 0;
  int32_t state_ = 0;
  int16_t minDelay_ = 50;
  int32_t loopsDone_ = 0;
  int32_t stretchMode_ = 1;
  int32_t delayMode_ = 1;
  int32_t mirrorBits_ = 0;
  bool deferredPending_ = false;
  bool resizing_ = false;
  forms::Picture mouseIcon_;
  int16_t mousePointer_ = 0;
  double unitsPerPixelX_ = 1.0;
  double unitsPerPixelY_ = 1.0;
  std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace tobrin::anigif
