#pragma once
// The part shared by controls that show text: font, text colour and background colour.

#include "platform/forms/Color.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

namespace tobrin::forms {

class TextControl : public Control {
 public:
  const FontSpec& Font() const;
  void SetFont(const FontSpec& font);
  void SetFontName(const QString& name);
  void SetFontSize(double points);
  void SetFontBold(bool bold);
  void SetFontItalic(bool italic);
  void SetFontUnderline(bool underline);
  double FontSize() const { return Font().size; }
  bool FontBold() const { return Font().bold; }

  OleColor ForeColor() const;
  void SetForeColor(OleColor color);
  OleColor BackColor() const;
  void SetBackColor(OleColor color);

 protected:
  TextControl(Container& parent, QString name, Layer layer, OleColor defaultFore,
              OleColor defaultBack);
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  // The font or a colour changed.
  virtual void OnStyleChanged();
  const QFont& QtFont() const { return qtFont_; }

  struct TextState {
    FontSpec font;
    OleColor fore;
    OleColor back;
  };
  const TextState& Style() const { return t_; }

 private:
  // A new font or colour; nothing happens when it is the one the control has.
  void Restyle(const TextState& next);

  TextState t_;
  TextState defaults_;
  QFont qtFont_;
};

}  // namespace tobrin::forms
