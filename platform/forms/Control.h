#pragma once
// The base of every control: its place in the container (Left, Top, Width, Height as doubles in
// the container's units, kept exactly; only what reaches Qt is rounded to pixels), Visible,
// Enabled, Tag, ToolTipText, the mouse pointer, z-order, focus and the common events. A control
// may be an element of a control array; its events then go to the array's events with the index.

#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/forms/Event.h"
#include "platform/forms/InputTarget.h"
#include "platform/forms/MousePointer.h"

namespace tobrin::forms {

class Container;
class ControlArrayBase;
class Form;

enum class Layer { Light, Windowed };

class Control : public InputTarget {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& Name() const { return name_; }
  // The element index within its control array, -1 outside an array.
  int Index() const { return index_; }
  Container& Parent() const { return *parent_; }
  Form& OwnerForm() const { return *form_; }
  Layer ControlLayer() const { return layer_; }

  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  // A negative size is the original's "Invalid property value" (380).
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left);
  void Move(double left, double top);
  void Move(double left, double top, double width);
  void Move(double left, double top, double width, double height);

  bool Visible() const;
  void SetVisible(bool on);
  bool Enabled() const;
  void SetEnabled(bool on);
  const QString& Tag() const;
  void SetTag(const QString& tag);
  const QString& ToolTipText() const;
  void SetToolTipText(const QString& text);
  int MousePointer() const;
  void SetMousePointer(int pointer);
  const PointerIcon& MouseIcon() const;
  void SetMouseIcon(const PointerIcon& icon);

  // 0 brings the control to the front of its layer, 1 sends it to the back.
  void ZOrder(int position = 0);
  // Raises "Invalid procedure call" (5) when the control or its form cannot take the focus.
  void SetFocus();
  bool HasFocus() const;
  void Refresh();

  Event<void()> Click;
  Event<void()> DblClick;
  Event<void(int button, int shift, double x, double y)> MouseDown;
  Event<void(int button, int shift, double x, double y)> MouseUp;
  Event<void(int button, int shift, double x, double y)> MouseMove;
  Event<void(int& keyCode, int shift)> KeyDown;
  Event<void(int& keyAscii)> KeyPress;
  Event<void(int& keyCode, int shift)> KeyUp;
  Event<void()> GotFocus;
  Event<void()> LostFocus;

  void RaiseClick() override;
  void RaiseDblClick() override;
  void RaiseMouseDown(int button, int shift, double x, double y) override;
  void RaiseMouseUp(int button, int shift, double x, double y) override;
  void RaiseMouseMove(int button, int shift, double x, double y) override;
  void RaiseKeyDown(int& keyCode, int shift) override;
  void RaiseKeyPress(int& keyAscii) override;
  void RaiseKeyUp(int& keyCode, int shift) override;
  void RaiseGotFocus() override;
  void RaiseLostFocus() override;

  // Platform side (tests, the other platform layers).
  QWidget* Widget() const { return widget_.data(); }
  // The rectangle that reaches Qt, in pixels of the container.
  QRect PixelRect() const;
  ControlArrayBase* Array() const { return array_; }

 protected:
  Control(Container& parent, QString name, Layer layer);

  // Called once by the derived constructor with the widget it made (a child of ChildHost()).
  void AttachWidget(QWidget* widget);
  // Back to the state of a new control; the form's layout then applies its design values.
  virtual void ResetProperties();
  // A new array element takes these from the element it copies.
  virtual void CopyPropertiesFrom(const Control& source);
  virtual void OnGeometryChanged() {}
  virtual void OnVisibleChanged() {}
  // The first use of a control loads its form, as in the original.
  void Touch() const;
  // For derived classes that size themselves (pictures, auto-sized labels): in the container's
  // units, without the checks of the public setters.
  void SetSizeInternal(double width, double height);
  void ApplyGeometry();
  void ApplyCursor();
  bool Resetting() const;

  Forms& Registry() const override;
  double EventUnitsPerPixel() const override;
  Form* KeyPreviewForm() const override;
  QSize TargetSizePx() const override;
  bool OnPaint(QWidget& target, const QRect& dirty) override;
  // Painting of light controls and picture boxes; nothing by default.
  virtual void Paint(QPainter& painter, const QRect& dirty);

 private:
  friend class ControlArrayBase;
  friend class Container;
  friend class Form;

  struct State {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    QString tag;
    QString toolTip;
    int mousePointer = kPointerDefault;
    PointerIcon mouseIcon;
  };

  void ApplyVisibility();

  Container* parent_;
  Form* form_;
  QString name_;
  Layer layer_;
  QPointer<QWidget> widget_;
  State s_;
  ControlArrayBase* array_ = nullptr;
  int index_ = -1;
};

}  // namespace tobrin::forms
