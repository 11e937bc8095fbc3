#pragma once
// The text box: a windowed one-line edit. Text, MaxLength (a limit on typing only, as in the
// original: code may set a longer text), SelStart/SelLength/SelText, Locked; the Change event
// after every change of the text by the user or by code; KeyDown, KeyPress (the handler may
// change or cancel the character) and KeyUp; GotFocus and LostFocus.

#include "platform/forms/TextControl.h"

class QLineEdit;

namespace tobrin::forms {

class TextBox : public TextControl {
 public:
  TextBox(Container& parent, QString name);

  QString Text() const;
  void SetText(const QString& text);
  // 0 means no limit.
  int MaxLength() const;
  void SetMaxLength(int length);
  int SelStart() const;
  void SetSelStart(int position);
  int SelLength() const;
  void SetSelLength(int length);
  QString SelText() const;
  void SetSelText(const QString& text);
  bool Locked() const;
  void SetLocked(bool on);
  int Alignment() const;
  void SetAlignment(int alignment);
  // 0 none, 1 fixed single.
  int BorderStyle() const;
  void SetBorderStyle(int style);

  Event<void()> Change;
  void RaiseChange();

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  void OnStyleChanged() override;
  bool OnPaint(QWidget&, const QRect&) override { return false; }
  bool PassInputToBase() const override { return true; }
  void TypeCharacter(int keyAscii) override;

 private:
  friend class TextBoxWidget;
  QLineEdit* Edit() const;
  void ApplyLimit();
  void ApplyLimitFor(const QString& text);
  // Typed text (an input method's commit) after KeyPress and the limit; may come back shorter.
  QString FilterTyped(const QString& typed);

  struct State {
    int maxLength = 0;
    bool locked = false;
    int alignment = 0;
    int borderStyle = 1;
  };
  State x_;
  bool settingText_ = false;
};

}  // namespace tobrin::forms
