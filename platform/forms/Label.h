#pragma once
// The label control: light, showing a caption in its font and colour. It paints its background
// only with BackStyle opaque; the text wraps at the control's width unless AutoSize without
// WordWrap lets it grow; AutoSize sizes the control to its text.

#include "platform/forms/TextControl.h"

namespace tobrin::forms {

enum Alignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };
enum BackStyleValue : int { kBackTransparent = 0, kBackOpaque = 1 };

class Label : public TextControl {
 public:
  Label(Container& parent, QString name);

  const QString& Caption() const;
  void SetCaption(const QString& caption);
  int Alignment() const;
  void SetAlignment(int alignment);
  bool AutoSize() const;
  void SetAutoSize(bool on);
  bool WordWrap() const;
  void SetWordWrap(bool on);
  int BackStyle() const;
  void SetBackStyle(int style);
  // 0 none, 1 a fixed single line.
  int BorderStyle() const;
  void SetBorderStyle(int style);
  // "&" marks the next character as the access key ("&&" is one "&").
  bool UseMnemonic() const;
  void SetUseMnemonic(bool on);

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  void OnStyleChanged() override;
  void Paint(QPainter& painter, const QRect& dirty) override;

 private:
  int TextFlags() const;
  QString DisplayText() const;
  void FitToText();

  struct State {
    QString caption;
    int alignment = kAlignLeft;
    bool autoSize = false;
    bool wordWrap = false;
    int backStyle = kBackOpaque;
    int borderStyle = 0;
    bool useMnemonic = true;
  };
  State l_;
};

}  // namespace tobrin::forms
