#pragma once
// The list box: a windowed list of text lines with one selected line (ListIndex, -1 for none),
// the first line shown (TopIndex) and a vertical scroll bar when the lines do not fit. Click is
// raised when the user picks a line (mouse or keys) and when code changes ListIndex.

#include <QStringList>

#include "platform/forms/TextControl.h"

namespace tobrin::forms {

class ListBoxWidget;

class ListBox : public TextControl {
 public:
  ListBox(Container& parent, QString name);

  // Index -1 appends; any other index outside 0..ListCount is "Invalid procedure call" (5).
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  // The line at index, or empty text outside the list.
  QString List(int index) const;
  void SetList(int index, const QString& item);
  int ListCount() const;
  int ListIndex() const;
  // -1..ListCount-1, else "Invalid property value" (380).
  void SetListIndex(int index);
  int TopIndex() const;
  // 0..ListCount-1; the list scrolls as far as it can towards it.
  void SetTopIndex(int index);
  // The selected line, empty without one.
  QString Text() const;
  int BorderStyle() const;
  void SetBorderStyle(int style);
  // The height of one line in pixels and the number of whole lines that fit.
  int ItemHeightPx() const;
  int VisibleRows() const;

 protected:
  void ResetProperties() override;
  void CopyPropertiesFrom(const Control& source) override;
  void OnStyleChanged() override;
  void OnGeometryChanged() override;
  bool OnPaint(QWidget&, const QRect&) override { return false; }
  bool OnMousePress(QMouseEvent& e) override;
  bool OnMouseDoubleClick(QMouseEvent& e) override;
  bool OnKeyPress(QKeyEvent& e) override;
  bool ClickOnRelease() const override { return false; }

 private:
  friend class ListBoxWidget;
  ListBoxWidget* View() const;
  int RowAt(double y) const;
  int MaxTop() const;
  void ScrollTo(int top);
  void UpdateScrollBar();
  void ApplyBorder();
  void EnsureVisible(int index);
  // A line picked by the user: selected, shown, Click raised.
  void Pick(int index);

  struct State {
    QStringList items;
    int listIndex = -1;
    int topIndex = 0;
    int borderStyle = 1;
  };
  State b_;
};

}  // namespace tobrin::forms
