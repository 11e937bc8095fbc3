/*
 * Keeps font and colours in one TextState. Each setter builds a changed copy and hands it to
 * Restyle. Restyle ignores a copy equal to the current state, rebuilds the cached QFont only when
 * the font differs, and then calls the virtual OnStyleChanged so a subclass can update its widget.
 * The state at construction is kept as the defaults that ResetProperties restores.
 */
#include "platform/forms/TextControl.h"

#include <QWidget>

namespace tobrin::forms {

// defaults_ and qtFont_ are initialised from t_, which relies on t_ being declared before them.
TextControl::TextControl(Container& parent, QString name, Layer layer, OleColor defaultFore,
                         OleColor defaultBack)
    : Control(parent, std::move(name), layer),
      t_{FontSpec{}, defaultFore, defaultBack},
      defaults_(t_),
      qtFont_(ToQFont(t_.font)) {}

const FontSpec& TextControl::Font() const {
  Touch();
  return t_.font;
}

void TextControl::SetFont(const FontSpec& font) {
  Touch();
  TextState next = t_;
  next.font = font;
  Restyle(next);
}

void TextControl::SetFontName(const QString& name) {
  Touch();
  TextState next = t_;
  next.font.name = name;
  Restyle(next);
}

void TextControl::SetFontSize(double points) {
  Touch();
  TextState next = t_;
  next.font.size = points;
  Restyle(next);
}

void TextControl::SetFontBold(bool bold) {
  Touch();
  TextState next = t_;
  next.font.bold = bold;
  Restyle(next);
}

void TextControl::SetFontItalic(bool italic) {
  Touch();
  TextState next = t_;
  next.font.italic = italic;
  Restyle(next);
}

void TextControl::SetFontUnderline(bool underline) {
  Touch();
  TextState next = t_;
  next.font.underline = underline;
  Restyle(next);
}

OleColor TextControl::ForeColor() const {
  Touch();
  return t_.fore;
}

void TextControl::SetForeColor(OleColor color) {
  Touch();
  TextState next = t_;
  next.fore = color;
  Restyle(next);
}

OleColor TextControl::BackColor() const {
  Touch();
  return t_.back;
}

void TextControl::SetBackColor(OleColor color) {
  Touch();
  TextState next = t_;
  next.back = color;
  Restyle(next);
}

void TextControl::Restyle(const TextState& next) {
  if (next.font == t_.font && next.fore == t_.fore && next.back == t_.back) return;
  // A colour-only change keeps the cached QFont.
  if (!(next.font == t_.font)) qtFont_ = ToQFont(next.font);
  t_ = next;
  OnStyleChanged();
}

void TextControl::ResetProperties() {
  Control::ResetProperties();
  t_ = defaults_;
  qtFont_ = ToQFont(t_.font);
  OnStyleChanged();
}

void TextControl::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  if (auto* s = dynamic_cast<const TextControl*>(&source)) {
    t_ = s->t_;
    qtFont_ = s->qtFont_;
  }
  // Runs even when the source is not a text control, so the widget matches the current state.
  OnStyleChanged();
}

void TextControl::OnStyleChanged() {
  // The base applies only the font and repaints; colours are left to overrides such as TextBox's.
  if (QWidget* w = Widget()) {
    w->setFont(QtFont());
    w->update();
  }
}

}  // namespace tobrin::forms
