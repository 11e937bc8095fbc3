#include "platform/forms/TextControl.h"

#include <QWidget>

namespace tobrin::forms {

TextControl::TextControl(Container& parent, QString name, Layer layer, OleColor defaultFore,
                         OleColor defaultBack)
    : Control(parent, std::move(name), layer),
      t_{FontSpec{}, defaultFore, defaultBack},
      defaults_(t_) {}

const FontSpec& TextControl::Font() const {
  Touch();
  return t_.font;
}

void TextControl::SetFont(const FontSpec& font) {
  Touch();
  t_.font = font;
  OnStyleChanged();
}

void TextControl::SetFontName(const QString& name) {
  Touch();
  t_.font.name = name;
  OnStyleChanged();
}

void TextControl::SetFontSize(double points) {
  Touch();
  t_.font.size = points;
  OnStyleChanged();
}

void TextControl::SetFontBold(bool bold) {
  Touch();
  t_.font.bold = bold;
  OnStyleChanged();
}

void TextControl::SetFontItalic(bool italic) {
  Touch();
  t_.font.italic = italic;
  OnStyleChanged();
}

void TextControl::SetFontUnderline(bool underline) {
  Touch();
  t_.font.underline = underline;
  OnStyleChanged();
}

OleColor TextControl::ForeColor() const {
  Touch();
  return t_.fore;
}

void TextControl::SetForeColor(OleColor color) {
  Touch();
  t_.fore = color;
  OnStyleChanged();
}

OleColor TextControl::BackColor() const {
  Touch();
  return t_.back;
}

void TextControl::SetBackColor(OleColor color) {
  Touch();
  t_.back = color;
  OnStyleChanged();
}

void TextControl::ResetProperties() {
  Control::ResetProperties();
  t_ = defaults_;
  OnStyleChanged();
}

void TextControl::CopyPropertiesFrom(const Control& source) {
  Control::CopyPropertiesFrom(source);
  if (auto* s = dynamic_cast<const TextControl*>(&source)) t_ = s->t_;
  OnStyleChanged();
}

void TextControl::OnStyleChanged() {
  if (QWidget* w = Widget()) {
    w->setFont(QtFont());
    w->update();
  }
}

}  // namespace tobrin::forms
