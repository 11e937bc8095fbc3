/*
 * Label, a light control that draws a caption with no widget of its own to type into. Its
 * properties live in l_. Each setter checks the value, stores it, calls FitToText and asks for a
 * repaint. FitToText resizes the control only when AutoSize is on; it measures the caption with
 * the same TextFlags and DisplayText that Paint later draws with, so the size and the drawn text
 * agree. Paint draws in this order: the background if opaque, then the border, then the caption
 * inside the border.
 */
#include "platform/forms/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Container.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

namespace {
constexpr int kBorderPx = 1;
}  // namespace

Label::Label(Container& parent, QString name)
    : TextControl(parent, std::move(name), Layer::Light, kSysWindowText, kSysButtonFace) {
  // The widget is hosted under the parent's child host. NoFocus keeps the label out of keyboard
  // focus.
  auto* w = new HostedWidget<QWidget>(this, parent.ChildHost());
  w->setFocusPolicy(Qt::NoFocus);
  AttachWidget(w);
  // Applies the style colours and fits the size once the widget exists, since FitToText does
  // nothing without one.
  OnStyleChanged();
}

const QString& Label::Caption() const {
  Touch();
  return l_.caption;
}

void Label::SetCaption(const QString& caption) {
  Touch();
  // Only a changed caption asks for a repaint, but FitToText still runs either way.
  const bool same = caption == l_.caption;
  l_.caption = caption;
  FitToText();
  if (!same && Widget() != nullptr) Widget()->update();
}

int Label::Alignment() const {
  Touch();
  return l_.alignment;
}

void Label::SetAlignment(int alignment) {
  Touch();
  // Only the three values 0 to 2 are accepted; anything else raises before the state changes.
  if (alignment < kAlignLeft || alignment > kAlignCenter) {
    app::Raise(app::ErrorKind::InvalidPropertyValue, "Alignment");
  }
  if (alignment == l_.alignment) return;
  l_.alignment = alignment;
  if (Widget() != nullptr) Widget()->update();
}

bool Label::AutoSize() const {
  Touch();
  return l_.autoSize;
}

void Label::SetAutoSize(bool on) {
  Touch();
  l_.autoSize = on;
  FitToText();
}

bool Label::WordWrap() const {
  Touch();
  return l_.wordWrap;
}

void Label::SetWordWrap(bool on) {
  Touch();
  l_.wordWrap = on;
  FitToText();
  if (Widget() != nullptr) Widget()->update();
}

int Label::BackStyle() const {
  Touch();
  return l_.backStyle;
}

void Label::SetBackStyle(int style) {
  Touch();
  if (style != kBackTransparent && style != kBackOpaque) {
    app::Raise(app::ErrorKind::InvalidPropertyValue, "BackStyle");
  }
  if (style == l_.backStyle) return;
  l_.backStyle = style;
  if (Widget() != nullptr) Widget()->update();
}

int Label::BorderStyle() const {
  Touch();
  return l_.borderStyle;
}

void Label::SetBorderStyle(int style) {
  Touch();
  // No early return for an unchanged value, so the size is refitted and a repaint requested each
  // time.
  if (style != 0 && style != 1) app::Raise(app::ErrorKind::InvalidPropertyValue, "BorderStyle");
  l_.borderStyle = style;
  FitToText();
  if (Widget() != nullptr) Widget()->update();
}

bool Label::UseMnemonic() const {
  Touch();
  return l_.useMnemonic;
}

void Label::SetUseMnemonic(bool on) {
  Touch();
  l_.useMnemonic = on;
  FitToText();
  if (Widget() != nullptr) Widget()->update();
}

// Captions break lines at CR LF (or either alone), as the original's labels did.
QString Label::DisplayText() const {
  QString text = l_.caption;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

int Label::TextFlags() const {
  // Text always starts at the top. The horizontal flag follows the alignment, and an unknown value
  // falls back to left.
  int f = Qt::AlignTop;
  switch (l_.alignment) {
    case kAlignRight:
      f |= Qt::AlignRight;
      break;
    case kAlignCenter:
      f |= Qt::AlignHCenter;
      break;
    default:
      f |= Qt::AlignLeft;
      break;
  }
  // Wraps unless AutoSize is on without WordWrap, because only that case lets the width grow to
  // fit the text.
  if (!l_.autoSize || l_.wordWrap) f |= Qt::TextWordWrap;
  if (l_.useMnemonic) f |= Qt::TextShowMnemonic;
  return f;
}

void Label::FitToText() {
  // Does nothing without AutoSize, so the control keeps the size it was given.
  if (!l_.autoSize || Widget() == nullptr) return;
  const QFontMetrics fm(QtFont());
  // The border takes one pixel on each side, so it adds 2 pixels to each dimension.
  const int border = l_.borderStyle == 1 ? 2 * kBorderPx : 0;
  const double u = Parent().UnitsPerPixel();
  int flags = TextFlags();
  // An empty caption is measured as one space, so the height still covers one line of the font.
  QString text = l_.caption.isEmpty() ? QStringLiteral(" ") : DisplayText();
  QSize size;
  if (l_.wordWrap) {
    const int width = std::max(1, PixelRect().width() - border);
    // The very tall rectangle lets the height grow freely while the width stays fixed; the width
    // is then set back to the control's own inner width.
    size = fm.boundingRect(QRect(0, 0, width, 100000), flags, text).size();
    size.setWidth(PixelRect().width() - border);
  } else {
    size = fm.boundingRect(QRect(0, 0, 100000, 100000), flags, text).size();
  }
  // Without wrapping, an empty caption gets zero width, leaving only the border.
  if (l_.caption.isEmpty()) size.setWidth(l_.wordWrap ? size.width() : 0);
  // Pixels become parent units. For example, 40 by 13 text with a border and u of 15 gives (42*15,
  // 15*15), which is 630 by 225.
  SetSizeInternal((size.width() + border) * u, (size.height() + border) * u);
}

void Label::ResetProperties() {
  // Defaults are an opaque background, left alignment, no AutoSize or WordWrap, no border and
  // mnemonics on.
  l_ = State{};
  TextControl::ResetProperties();
  if (Widget() != nullptr) Widget()->update();
}

void Label::CopyPropertiesFrom(const Control& source) {
  // Label state is copied only from another Label; the base properties are copied from any
  // control.
  if (auto* s = dynamic_cast<const Label*>(&source)) l_ = s->l_;
  TextControl::CopyPropertiesFrom(source);
  if (Widget() != nullptr) Widget()->update();
}

void Label::OnStyleChanged() {
  TextControl::OnStyleChanged();
  FitToText();
}

void Label::Paint(QPainter& painter, const QRect& /*dirty*/) {
  QWidget* w = Widget();
  QRect r(QPoint(0, 0), w->size());
  // A transparent label leaves its background unpainted.
  if (l_.backStyle == kBackOpaque) painter.fillRect(r, ToQColor(Style().back));
  if (l_.borderStyle == 1) {
    painter.setPen(QColor(0, 0, 0));
    // The rect is shrunk by one pixel so the outline stays inside the widget. The text area then
    // moves inside the border.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(kBorderPx, kBorderPx, -kBorderPx, -kBorderPx);
  }
  if (l_.caption.isEmpty()) return;
  painter.setFont(QtFont());
  // A disabled label draws its caption in the system grey text colour instead of its fore colour.
  painter.setPen(w->isEnabled() ? ToQColor(Style().fore) : ToQColor(kSysGrayText));
  painter.drawText(r, TextFlags(), DisplayText());
}

}  // namespace tobrin::forms
