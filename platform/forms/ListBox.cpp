/*
 * A list box drawn by ListBoxWidget, a scroll area that reads the ListBox's state b_ directly
 * through friendship. TopIndex and the vertical scroll bar are kept in step two ways:
 * UpdateScrollBar pushes range, page and value into the bar with its signals blocked, and a user
 * scroll flows back through the bar's valueChanged into b_.topIndex. The item calls check their
 * indexes and shift the selection to match each insert or removal. Mouse and key handlers select
 * through Pick, which raises Click through Registry().FromWindowSystem, while SetListIndex raises
 * it through Registry().Raise. Handlers that first call the base use Life() to stop once the
 * control is gone.
 */
#include "platform/forms/ListBox.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Container.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

namespace {
constexpr int kTextMarginPx = 2;
}  // namespace

class ListBoxWidget : public HostedWidget<QAbstractScrollArea> {
 public:
  ListBoxWidget(ListBox& box, QWidget* parent)
      : HostedWidget<QAbstractScrollArea>(&box, parent), box_(box) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    // A scroll by the user writes the new first row into the box and repaints. Once the widget has
    // no owner, it is ignored.
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
      if (Owner() == nullptr) return;
      box_.b_.topIndex = v;
      viewport()->update();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(viewport());
    if (Owner() == nullptr) return;
    const auto& st = box_.Style();
    const QRect area = viewport()->rect();
    p.fillRect(area, ToQColor(st.back));
    p.setFont(font());
    const int h = box_.ItemHeightPx();
    const auto& items = box_.b_.items;
    // Draws from topIndex down until the items run out or the viewport is full.
    for (int row = box_.b_.topIndex, y = 0; row < items.size() && y < area.height();
         ++row, y += h) {
      const QRect line(0, y, area.width(), h);
      const bool selected = row == box_.b_.listIndex;
      if (selected) p.fillRect(line, ToQColor(kSysHighlight));
      // Disabled beats selected, and selected beats normal, when choosing the text colour.
      p.setPen(!isEnabled() ? ToQColor(kSysGrayText)
               : selected   ? ToQColor(kSysHighlightText)
                            : ToQColor(st.fore));
      p.drawText(line.adjusted(kTextMarginPx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 items.at(row));
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    // A new size changes how many rows fit, so the scroll range is rebuilt.
    if (Owner() != nullptr) box_.UpdateScrollBar();
  }
  void wheelEvent(QWheelEvent* e) override {
    // Wheel scrolling stops once the widget has no owner.
    if (Owner() != nullptr) QAbstractScrollArea::wheelEvent(e);
  }

 private:
  ListBox& box_;
};

ListBox::ListBox(Container& parent, QString name)
    : TextControl(parent, std::move(name), Layer::Windowed, kSysWindowText, kSysWindowBackground) {
  auto* w = new ListBoxWidget(*this, parent.ChildHost());
  w->setFocusPolicy(Qt::StrongFocus);
  AttachWidget(w);
  OnStyleChanged();
  ApplyBorder();
}

ListBoxWidget* ListBox::View() const {
  return static_cast<ListBoxWidget*>(Widget());
}

int ListBox::ItemHeightPx() const {
  return std::max(1, QFontMetrics(QtFont()).height());
}

// From the control's own height: a hidden widget's viewport is not laid out yet.
int ListBox::VisibleRows() const {
  // Uses the control's pixel height less the frame on both sides. For example, 100 px with a 2 px
  // frame and 16 px rows gives 96 / 16, which is 6 rows.
  const int inner = PixelRect().height() - 2 * View()->frameWidth();
  return std::max(1, inner / ItemHeightPx());
}

int ListBox::MaxTop() const {
  // The highest first row that still fills the view. For example, 10 items with 6 visible rows
  // gives 4; if the items fit, it is 0.
  return std::max(0, static_cast<int>(b_.items.size()) - VisibleRows());
}

void ListBox::UpdateScrollBar() {
  QScrollBar* bar = View()->verticalScrollBar();
  // Blocking valueChanged keeps these changes from running the widget's lambda; topIndex is set
  // directly below.
  const QSignalBlocker block(bar);
  bar->setRange(0, MaxTop());
  bar->setPageStep(VisibleRows());
  bar->setSingleStep(1);
  // Clamps topIndex after items are removed or the view grows, so the view never scrolls past the
  // last full page.
  b_.topIndex = std::clamp(b_.topIndex, 0, MaxTop());
  bar->setValue(b_.topIndex);
  View()->viewport()->update();
}

void ListBox::ScrollTo(int top) {
  b_.topIndex = std::clamp(top, 0, MaxTop());
  UpdateScrollBar();
}

void ListBox::EnsureVisible(int index) {
  if (index < 0) return;
  if (index < b_.topIndex) {
    ScrollTo(index);
  } else if (index >= b_.topIndex + VisibleRows()) {
    // Scrolls so the index becomes the last visible row. For example, index 9 with 6 rows gives a
    // top of 4.
    ScrollTo(index - VisibleRows() + 1);
  }
}

void ListBox::AddItem(const QString& item, int index) {
  Touch();
  const int count = static_cast<int>(b_.items.size());
  if (index == -1) index = count;
  if (index < 0 || index > count) app::Raise(app::ErrorKind::InvalidProcedureCall, "AddItem");
  b_.items.insert(index, item);
  // Keeps the same line selected. For example, with a selection at 2, inserting at 2 moves the
  // selection to 3.
  if (b_.listIndex >= index) ++b_.listIndex;
  UpdateScrollBar();
}

void ListBox::RemoveItem(int index) {
  Touch();
  if (index < 0 || index >= b_.items.size()) {
    app::Raise(app::ErrorKind::InvalidProcedureCall, "RemoveItem");
  }
  b_.items.removeAt(index);
  // Removing the selected line clears the selection, and a selection below it moves up by one.
  if (b_.listIndex == index) {
    b_.listIndex = -1;
  } else if (b_.listIndex > index) {
    --b_.listIndex;
  }
  UpdateScrollBar();
}

void ListBox::Clear() {
  Touch();
  b_.items.clear();
  b_.listIndex = -1;
  b_.topIndex = 0;
  UpdateScrollBar();
}

QString ListBox::List(int index) const {
  Touch();
  // Out-of-range indexes, -1 included, give empty text instead of an error; Text relies on this
  // when nothing is selected.
  if (index < 0 || index >= b_.items.size()) return QString();
  return b_.items.at(index);
}

void ListBox::SetList(int index, const QString& item) {
  Touch();
  if (index < 0 || index >= b_.items.size())
    app::Raise(app::ErrorKind::InvalidPropertyArrayIndex, "List");
  b_.items[index] = item;
  View()->viewport()->update();
}

int ListBox::ListCount() const {
  Touch();
  return static_cast<int>(b_.items.size());
}

int ListBox::ListIndex() const {
  Touch();
  return b_.listIndex;
}

void ListBox::SetListIndex(int index) {
  Touch();
  if (index < -1 || index >= b_.items.size())
    app::Raise(app::ErrorKind::InvalidPropertyValue, "ListIndex");
  // Setting the current index again raises no Click.
  if (index == b_.listIndex) return;
  b_.listIndex = index;
  EnsureVisible(index);
  View()->viewport()->update();
  Registry().Raise([this] { RaiseClick(); });
}

int ListBox::TopIndex() const {
  Touch();
  return b_.topIndex;
}

void ListBox::SetTopIndex(int index) {
  Touch();
  // Index 0 is allowed on an empty list. ScrollTo clamps to MaxTop, so the list may stop short of
  // the index.
  if (index < 0 || (index >= b_.items.size() && index != 0)) {
    app::Raise(app::ErrorKind::InvalidPropertyValue, "TopIndex");
  }
  ScrollTo(index);
}

QString ListBox::Text() const {
  Touch();
  return List(b_.listIndex);
}

int ListBox::BorderStyle() const {
  Touch();
  return b_.borderStyle;
}

void ListBox::SetBorderStyle(int style) {
  Touch();
  if (style != 0 && style != 1) app::Raise(app::ErrorKind::InvalidPropertyValue, "BorderStyle");
  b_.borderStyle = style;
  ApplyBorder();
}

void ListBox::ApplyBorder() {
  View()->setFrameStyle(b_.borderStyle == 1 ? (QFrame::StyledPanel | QFrame::Sunken)
                                            : QFrame::NoFrame);
  UpdateScrollBar();
}

int ListBox::RowAt(double y) const {
  if (y < 0) return -1;
  // Rows count from topIndex. For example, y of 35 with 16 px rows and a top of 3 gives row 5;
  // past the last item the result is -1.
  const int row = b_.topIndex + static_cast<int>(y) / ItemHeightPx();
  return row < b_.items.size() ? row : -1;
}

void ListBox::Pick(int index) {
  b_.listIndex = index;
  EnsureVisible(index);
  View()->viewport()->update();
  // Pick does not compare with the current selection, so its callers check that first to avoid an
  // extra Click.
  Registry().FromWindowSystem([this] { RaiseClick(); });
}

bool ListBox::OnMousePress(QMouseEvent& e) {
  std::weak_ptr<char> life = Life();
  TextControl::OnMousePress(e);
  // If the base handler ended the control's life, the weak pointer has expired and no member is
  // touched. Only the left button selects.
  if (life.expired() || e.button() != Qt::LeftButton) return false;
  const int row = RowAt(e.position().y());
  if (row >= 0) Pick(row);
  return false;
}

bool ListBox::OnMouseDoubleClick(QMouseEvent& e) {
  // A non-left double click is handled as a plain press.
  if (e.button() != Qt::LeftButton) return OnMousePress(e);
  const int row = RowAt(e.position().y());
  if (row < 0) return false;
  // Double-clicking a row that is not yet selected picks it first, raising Click, and then the
  // double click is passed on. The life check covers a Click handler that ends the control.
  if (row != b_.listIndex) {
    std::weak_ptr<char> life = Life();
    Pick(row);
    if (life.expired()) return false;
  }
  TextControl::OnMouseDoubleClick(e);
  return false;
}

bool ListBox::OnKeyPress(QKeyEvent& e) {
  std::weak_ptr<char> life = Life();
  TextControl::OnKeyPress(e);
  if (life.expired()) return false;
  const int count = static_cast<int>(b_.items.size());
  // With no items the keys do nothing, so count - 1 is never -1 below.
  if (count == 0) return false;
  int next = b_.listIndex;
  switch (e.key()) {
    case Qt::Key_Up:
      // From no selection (-1), both Up and Down land on row 0.
      next = std::max(0, b_.listIndex - 1);
      break;
    case Qt::Key_Down:
      next = std::min(count - 1, b_.listIndex + 1);
      break;
    case Qt::Key_Home:
      next = 0;
      break;
    case Qt::Key_End:
      next = count - 1;
      break;
    case Qt::Key_PageUp:
      next = std::max(0, b_.listIndex - VisibleRows());
      break;
    case Qt::Key_PageDown:
      // max(0, …) treats no selection as row 0. For example, with 6 visible rows, PageDown from -1
      // goes to row 6, clamped to the last row.
      next = std::min(count - 1, std::max(0, b_.listIndex) + VisibleRows());
      break;
    default:
      return false;
  }
  if (next != b_.listIndex) Pick(next);
  return false;
}

void ListBox::ResetProperties() {
  b_ = State{};
  TextControl::ResetProperties();
  // Reapplies the default frame, which also rebuilds the scroll bar for the cleared list.
  ApplyBorder();
}

void ListBox::CopyPropertiesFrom(const Control& source) {
  if (auto* s = dynamic_cast<const ListBox*>(&source)) b_ = s->b_;
  TextControl::CopyPropertiesFrom(source);
  ApplyBorder();
}

void ListBox::OnStyleChanged() {
  TextControl::OnStyleChanged();
  // The row height follows the font, so a style change can change the visible rows and the scroll
  // range.
  if (View() != nullptr) UpdateScrollBar();
}

void ListBox::OnGeometryChanged() {
  UpdateScrollBar();
}

}  // namespace tobrin::forms
