#pragma once
// A form: a top-level window with its controls, measured in twips (15 to the pixel) on the
// screen. Like the original's forms it is loaded on first use (Load runs Form_Load once), shown
// and hidden, and unloaded (Form_QueryUnload and Form_Unload may cancel; the controls return to
// the layout, the run-time array elements go, the timers stop; a later use loads it again).
// Derived classes declare their controls as members and set their design values in Design().

#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/forms/Color.h"
#include "platform/forms/Container.h"
#include "platform/forms/Event.h"
#include "platform/forms/Font.h"
#include "platform/forms/InputTarget.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Picture.h"

class QWidget;

namespace tobrin::app {
class App;
}

namespace tobrin::forms {

class ControlArrayBase;
class Forms;
class FormWidget;
class Timer;

enum WindowStateValue : int { kStateNormal = 0, kStateMinimized = 1, kStateMaximized = 2 };
enum FormBorderStyle : int {
  kBorderNone = 0,
  kBorderFixedSingle = 1,
  kBorderSizable = 2,
  kBorderFixedDialog = 3,
  kBorderFixedToolWindow = 4,
  kBorderSizableToolWindow = 5,
};
// Why a form is unloaded (Form_QueryUnload's second argument).
enum UnloadMode : int { kUnloadFromMenu = 0, kUnloadByCode = 1 };

class Form : public Container, public InputTarget, public PictureHolder {
 public:
  Form(Forms& forms, QString name);
  ~Form() override;

  const QString& Name() const { return name_; }
  Forms& Registry() const override { return *forms_; }
  app::App& App() const;
  Form& OwnerForm() const override { return const_cast<Form&>(*this); }

  // Lifecycle.
  bool Loaded() const { return loaded_; }
  void Load();
  // Loads the form when it is not loaded (every property and control use does this).
  void EnsureLoaded();
  // Returns false when a handler cancelled.
  bool Unload();
  void Show();
  // Shows the form, or brings a shown one forward, leaving the keyboard where it is: the window
  // is not activated, and a window system that activates it anyway before the mouse has come
  // into it sees that activation handed back to the window of ours that had the keyboard, or to
  // the last of ours that has asked for it since. Once the form is shown as usual or given the
  // focus, or clicked, its activation is its own.
  void ShowWithoutActivation();
  void Hide();
  bool Visible() const;
  void SetVisible(bool on);

  // Window.
  QString Caption() const;
  void SetCaption(const QString& caption);
  int BorderStyle() const;
  void SetBorderStyle(int style);
  bool ShowInTaskbar() const;
  void SetShowInTaskbar(bool on);
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);
  // Centres the form on another one (left and top from the other's rectangle).
  void CenterOn(const Form& other);
  int WindowState() const;
  void SetWindowState(int state);
  bool Enabled() const;
  void SetEnabled(bool on);
  const QString& Tag() const;
  void SetTag(const QString& tag);
  bool KeyPreview() const;
  void SetKeyPreview(bool on);
  // Stays on top of other windows.
  bool TopMost() const;
  void SetTopMost(bool on);
  // Constant alpha 0..255 (a layered window); other values are not applied.
  int Alpha() const;
  void SetAlpha(int alpha);
  // A window that never takes the keyboard (a speech bubble): it is shown without being
  // activated, a click on it leaves the focus where it is, and a window system that activates it
  // anyway sees the activation handed back to the window of ours that had it.
  bool NoActivate() const;
  void SetNoActivate(bool on);
  // The form whose window this one belongs to (none by default; kept across unloads): the window
  // system keeps this window in front of its owner's, in the owner's layer (a transient window
  // of it), even where the owner fills the screen. Takes effect at the next show.
  void SetOwner(const Form* owner);
  // The window has the keyboard of the desktop.
  bool Active() const;
  // The window's shape in pixels; an empty region removes the shape.
  const QRegion& Shape() const;
  void SetShape(const QRegion& region);
  void ZOrder(int position = 0);
  // Activates the window, and the focus goes to its active control (the one that had it last,
  // else the first that can take it), as a form's focus does; a form without such a control
  // takes the focus itself.
  void SetFocus();
  void Refresh();
  // Moves the window with the mouse until the button is released, as dragging its caption does:
  // by the window manager where there is one, else by following the mouse here.
  void StartDrag();

  // Look.
  OleColor BackColor() const;
  void SetBackColor(OleColor color);
  OleColor ForeColor() const;
  void SetForeColor(OleColor color);
  const FontSpec& Font() const;
  void SetFont(const FontSpec& font);
  void SetFontSize(double points);
  void SetFontBold(bool bold);
  void SetFontName(const QString& name);
  const Picture& GetPicture() const override;
  void SetPicture(const Picture& picture) override;
  const Picture& Icon() const;
  void SetIcon(const Picture& icon);
  int MousePointer() const;
  void SetMousePointer(int pointer);
  const PointerIcon& MouseIcon() const;
  void SetMouseIcon(const PointerIcon& icon);

  // Drawing into the window's persistent background (coordinates in the form's units; source
  // coordinates in the same units, measured on the picture).
  void PaintPicture(const Picture& picture, double x, double y);
  void PaintPicture(const Picture& picture, double x, double y, double width, double height);
  void PaintPicture(const Picture& picture, double x, double y, double width, double height,
                    double srcX, double srcY, double srcWidth, double srcHeight);
  void Cls();
  // The persistent background as a picture (the original's Image property).
  Picture BackgroundImage() const;

  QWidget* Window() const;
  QSize InnerSizePx() const override;
  QWidget* ChildHost() const override;
  // Every control of the form, in creation order.
  const std::vector<Control*>& Controls() const { return controls_; }

  Event<void()> Form_Load;
  Event<void(int& cancel, int unloadMode)> Form_QueryUnload;
  Event<void(int& cancel)> Form_Unload;
  Event<void()> Form_Activate;
  Event<void()> Form_Deactivate;
  Event<void()> Form_Resize;
  Event<void()> Form_Click;
  Event<void()> Form_DblClick;
  Event<void(int button, int shift, double x, double y)> Form_MouseDown;
  Event<void(int button, int shift, double x, double y)> Form_MouseUp;
  Event<void(int button, int shift, double x, double y)> Form_MouseMove;
  Event<void(int& keyCode, int shift)> Form_KeyDown;
  Event<void(int& keyAscii)> Form_KeyPress;
  Event<void(int& keyCode, int shift)> Form_KeyUp;
  Event<void()> Form_GotFocus;
  Event<void()> Form_LostFocus;

  void RaiseClick() override { Form_Click(); }
  void RaiseDblClick() override { Form_DblClick(); }
  void RaiseMouseDown(int b, int s, double x, double y) override { Form_MouseDown(b, s, x, y); }
  void RaiseMouseUp(int b, int s, double x, double y) override { Form_MouseUp(b, s, x, y); }
  void RaiseMouseMove(int b, int s, double x, double y) override { Form_MouseMove(b, s, x, y); }
  void RaiseKeyDown(int& keyCode, int shift) override { Form_KeyDown(keyCode, shift); }
  void RaiseKeyPress(int& keyAscii) override { Form_KeyPress(keyAscii); }
  void RaiseKeyUp(int& keyCode, int shift) override { Form_KeyUp(keyCode, shift); }
  void RaiseGotFocus() override { Form_GotFocus(); }
  void RaiseLostFocus() override { Form_LostFocus(); }

 protected:
  // The layout: design values of the form and of every control. Runs at every load, on controls
  // that have just returned to their defaults.
  virtual void Design() {}

  double EventUnitsPerPixel() const override { return UnitsPerPixel(); }
  Form* KeyPreviewForm() const override { return nullptr; }
  QSize TargetSizePx() const override;
  bool OnPaint(QWidget& target, const QRect& dirty) override;
  PictureStore* SharedPictures() const override;

 private:
  friend class Control;
  friend class ControlArrayBase;
  friend class Timer;
  friend class FormWidget;
  friend class Forms;

  struct State {
    QString caption;
    int borderStyle = kBorderSizable;
    bool showInTaskbar = true;
    double left = 0, top = 0, width = 4800, height = 3600;
    int windowState = kStateNormal;
    bool visible = false;
    bool enabled = true;
    QString tag;
    bool keyPreview = false;
    bool topMost = false;
    int alpha = 255;
    bool noActivate = false;
    QRegion shape;
    OleColor backColor = kSysButtonFace;
    OleColor foreColor = kSysWindowText;
    FontSpec font;
    Picture picture;
    Picture icon;
    int mousePointer = kPointerDefault;
    PointerIcon mouseIcon;
  };

  bool UnloadWithMode(int mode);
  void ResetToLayout();
  void ApplyWindowFlags();
  void ApplyGeometry();
  void ApplyNativeVisibility();
  // A visible form whose window lies wholly off the screen is kept unmapped: a window manager
  // would pull it back until a part of it shows.
  bool OnTheScreen() const;
  void BringWindowForward();
  // Asks the window system to activate the window.
  void RequestActivation();
  static bool WindowSystemStacks();
  void ResetCanvas();
  void RaiseResize();
  // From the window system.
  void NativeStateChanged(int state);
  void NativeMoved();
  void NativeActivated(bool active);
  void NativePointerEntered();
  void NativeCloseRequested();
  // Registration of the parts.
  void AddControl(Control* c);
  void RemoveControl(Control* c);
  void AddArray(ControlArrayBase* a);
  void RemoveArray(ControlArrayBase* a);
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  bool InLayoutReset() const { return resetting_; }

  class DragFollower;
  std::unique_ptr<DragFollower> drag_;
  Forms* forms_;
  QString name_;
  FormWidget* widget_;
  State s_;
  Canvas canvas_;
  bool loaded_ = false;
  bool loading_ = false;
  bool resetting_ = false;
  bool unloading_ = false;
  bool shownSinceLoad_ = false;
  // When each window state was last asked for (loop milliseconds), to tell the window system's
  // late reports of our own requests from the user's changes.
  int64_t requestedAtMs_[3] = {-1000000, -1000000, -1000000};
  uint64_t requestedSeq_[3] = {0, 0, 0};
  uint64_t requestSeq_ = 0;
  void NoteStateRequest(int state);
  // The positions (pixels) lately asked of the window system, oldest first, with when they were
  // asked (loop milliseconds): a report of one of them is our own move arriving (late when a
  // newer one follows); a report of any other position is a move the window system made.
  struct MoveRequest {
    QPoint at;
    int64_t atMs;
  };
  std::vector<MoveRequest> movesInFlight_;
  bool applyingGeometry_ = false;
  QPointer<QWidget> activeBeforeShow_;
  QPointer<QWidget> owner_;
  bool showingQuietly_ = false;
  // Shown without activation and not yet entered by the mouse: how many activations the forms
  // had asked for when the window was mapped.
  std::optional<uint64_t> quietShow_;
  void ShowNatively();
  // What the window system reads as it maps the window: whether to activate it, and its owner.
  void PrepareNativeShow();
  QWidget* FirstFocusableControl() const;
  std::vector<Control*> controls_;
  std::vector<ControlArrayBase*> arrays_;
  std::vector<Timer*> timers_;
};

}  // namespace tobrin::forms
