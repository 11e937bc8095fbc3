/*
 * Wraps a QLineEdit in a hosted widget that sends input-method commits through KeyPress and the
 * length limit. Change comes from textChanged only for the user's edits: code paths set
 * settingText_ around their writes and raise Change themselves or not at all. MaxLength is kept in
 * two ways. The edit's own max length is widened by ApplyLimitFor to the current text, so text set
 * by code is never cut. FilterTyped and TypeCharacter also check the room left explicitly.
 */
#include "platform/forms/TextBox.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Container.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HostedWidget.h"

namespace tobrin::forms {

namespace {
// The edit limit used when MaxLength is 0.
constexpr int kNoLimit = 32767;
}  // namespace

class TextBoxWidget : public HostedWidget<QLineEdit> {
 public:
  TextBoxWidget(TextBox& box, QWidget* parent) : HostedWidget<QLineEdit>(&box, parent), box_(box) {}

 protected:
  // Text committed by an input method goes through KeyPress and the length limit like typing.
  void inputMethodEvent(QInputMethodEvent* e) override {
    // A commit with no owner, or an empty commit (preedit only), passes through untouched.
    if (Owner() == nullptr || e->commitString().isEmpty()) {
      QLineEdit::inputMethodEvent(e);
      return;
    }
    const QString kept = box_.FilterTyped(e->commitString());
    if (kept == e->commitString()) {
      QLineEdit::inputMethodEvent(e);
      return;
    }
    // A new event carries the shortened commit, keeping the preedit text and its attributes.
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
  }

 private:
  TextBox& box_;
};

TextBox::TextBox(Container& parent, QString name)
    : TextControl(parent, std::move(name), Layer::Windowed, kSysWindowText, kSysWindowBackground) {
  auto* w = new TextBoxWidget(*this, parent.ChildHost());
  w->setFocusPolicy(Qt::StrongFocus);
  w->setContextMenuPolicy(Qt::NoContextMenu);
  // Runs on every change, so after a deletion the edit's limit shrinks back toward MaxLength.
  QObject::connect(w, &QLineEdit::textChanged, w, [this](const QString&) {
    ApplyLimit();
    // Changes by code raise Change themselves; this one is the user's.
    if (settingText_) return;
    Registry().FromWindowSystem([this] { RaiseChange(); });
  });
  AttachWidget(w);
  OnStyleChanged();
  ApplyLimit();
}

QLineEdit* TextBox::Edit() const {
  return static_cast<QLineEdit*>(Widget());
}

// A member of a control array raises the array's Change with its index instead of its own.
void TextBox::RaiseChange() {
  if (Array() != nullptr) {
    Array()->Change(Index());
  } else {
    Change();
  }
}

QString TextBox::Text() const {
  Touch();
  return Edit()->text();
}

void TextBox::SetText(const QString& text) {
  Touch();
  // An identical text neither touches the edit nor raises Change.
  if (Edit()->text() == text) return;
  settingText_ = true;
  // Widening first stops setText from cutting the text to the old limit: with MaxLength 5, setting
  // "abcdefgh" makes the limit 8, and the text stays whole.
  ApplyLimitFor(text);
  Edit()->setText(text);
  settingText_ = false;
  ApplyLimit();
  Registry().Raise([this] { RaiseChange(); });
}

int TextBox::MaxLength() const {
  Touch();
  return x_.maxLength;
}

void TextBox::SetMaxLength(int length) {
  Touch();
  if (length < 0) app::Raise(app::ErrorKind::InvalidPropertyValue, "MaxLength");
  x_.maxLength = length;
  ApplyLimit();
}

void TextBox::ApplyLimit() {
  ApplyLimitFor(Edit()->text());
}

// The edit's own limit never cuts a text that is already there: typing stops at the larger of
// the limit and the current length, so a longer text set by code stays whole.
void TextBox::ApplyLimitFor(const QString& text) {
  const int limit = x_.maxLength == 0 ? kNoLimit : x_.maxLength;
  // With MaxLength 5, text "ab" gives limit 5 and text "abcdefgh" gives limit 8. In the second
  // case typing adds nothing until the text is shorter than 5.
  Edit()->setMaxLength(std::max(limit, static_cast<int>(text.size())));
}

// Each character raises KeyPress with its code. The handler may change the code, and 0 drops the
// character. What is kept is then cut to the room left, counting the selection as free because the
// commit replaces it: MaxLength 10, text 9, selection 2 gives room 3.
QString TextBox::FilterTyped(const QString& typed) {
  QString kept;
  Registry().FromWindowSystem([&] {
    for (QChar ch : typed) {
      int ascii = ch.unicode();
      RaiseKeyPress(ascii);
      if (ascii != 0) kept.append(QChar(static_cast<char16_t>(ascii)));
    }
  });
  if (x_.maxLength > 0) {
    const int room = x_.maxLength - static_cast<int>(Edit()->text().size()) +
                     static_cast<int>(Edit()->selectedText().size());
    kept = kept.left(std::max(0, room));
  }
  return kept;
}

void TextBox::TypeCharacter(int keyAscii) {
  // Enter, backspace, escape and tab are never inserted as characters.
  if (keyAscii == 13 || keyAscii == 8 || keyAscii == 27 || keyAscii == 9) return;
  if (x_.locked) return;
  const QString ch(QChar(static_cast<char16_t>(keyAscii)));
  // Same room rule as FilterTyped: a selection that the insert would replace counts as space.
  if (x_.maxLength > 0 && Edit()->text().size() - Edit()->selectedText().size() >= x_.maxLength) {
    return;
  }
  Edit()->insert(ch);
}

int TextBox::SelStart() const {
  Touch();
  // The start of a selection, or the caret when nothing is selected.
  return Edit()->hasSelectedText() ? Edit()->selectionStart() : Edit()->cursorPosition();
}

void TextBox::SetSelStart(int position) {
  Touch();
  if (position < 0) app::Raise(app::ErrorKind::InvalidPropertyValue, "SelStart");
  // A position past the end puts the caret at the end.
  Edit()->setCursorPosition(std::min(position, static_cast<int>(Edit()->text().size())));
}

int TextBox::SelLength() const {
  Touch();
  return static_cast<int>(Edit()->selectedText().size());
}

void TextBox::SetSelLength(int length) {
  Touch();
  if (length < 0) app::Raise(app::ErrorKind::InvalidPropertyValue, "SelLength");
  const int start = SelStart();
  // Clamped to what lies after the start: text of 5, start 3, length 10 selects 2. A result of
  // zero or less collapses to a caret.
  const int len = std::min(length, static_cast<int>(Edit()->text().size()) - start);
  if (len <= 0) {
    Edit()->setCursorPosition(start);
  } else {
    Edit()->setSelection(start, len);
  }
}

QString TextBox::SelText() const {
  Touch();
  return Edit()->selectedText();
}

void TextBox::SetSelText(const QString& text) {
  Touch();
  settingText_ = true;
  const QString before = Edit()->text();
  // The limit is widened to the old text plus the new, which is at least the result since insert
  // replaces the selection, so the insert is not cut.
  ApplyLimitFor(before + text);
  Edit()->insert(text);
  settingText_ = false;
  ApplyLimit();
  // Change is raised only when the insert really altered the text, not for an empty insert with no
  // selection.
  if (Edit()->text() != before) Registry().Raise([this] { RaiseChange(); });
}

bool TextBox::Locked() const {
  Touch();
  return x_.locked;
}

void TextBox::SetLocked(bool on) {
  Touch();
  x_.locked = on;
  Edit()->setReadOnly(on);
}

int TextBox::Alignment() const {
  Touch();
  return x_.alignment;
}

void TextBox::SetAlignment(int alignment) {
  Touch();
  if (alignment < 0 || alignment > 2) app::Raise(app::ErrorKind::InvalidPropertyValue, "Alignment");
  x_.alignment = alignment;
  // 1 right, 2 centre, otherwise left; all are vertically centred.
  Edit()->setAlignment(alignment == 1   ? Qt::AlignRight | Qt::AlignVCenter
                       : alignment == 2 ? Qt::AlignHCenter | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
}

int TextBox::BorderStyle() const {
  Touch();
  return x_.borderStyle;
}

void TextBox::SetBorderStyle(int style) {
  Touch();
  if (style != 0 && style != 1) app::Raise(app::ErrorKind::InvalidPropertyValue, "BorderStyle");
  x_.borderStyle = style;
  Edit()->setFrame(style == 1);
}

void TextBox::OnStyleChanged() {
  TextControl::OnStyleChanged();
  QLineEdit* e = Edit();
  // Without a widget nothing is styled. The constructor calls this again after AttachWidget.
  if (e == nullptr) return;
  QPalette pal = e->palette();
  // All three groups are set, so the colours hold when the window is inactive or the edit is
  // disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, ToQColor(Style().back));
    pal.setColor(group, QPalette::Window, ToQColor(Style().back));
    pal.setColor(group, QPalette::Text, ToQColor(Style().fore));
  }
  e->setPalette(pal);
  // Needed for the Window colour to be painted behind the edit.
  e->setAutoFillBackground(true);
}

void TextBox::ResetProperties() {
  // x_ is reset before the base reset, which calls OnStyleChanged.
  x_ = State{};
  TextControl::ResetProperties();
  // Clearing under settingText_ keeps a reset from raising Change.
  settingText_ = true;
  Edit()->clear();
  settingText_ = false;
  Edit()->setReadOnly(false);
  Edit()->setFrame(true);
  Edit()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ApplyLimit();
}

void TextBox::CopyPropertiesFrom(const Control& source) {
  TextControl::CopyPropertiesFrom(source);
  // Only another TextBox supplies text and box state; any other control copies just the shared
  // part.
  if (auto* s = dynamic_cast<const TextBox*>(&source)) {
    x_ = s->x_;
    settingText_ = true;
    Edit()->setText(s->Edit()->text());
    settingText_ = false;
    Edit()->setReadOnly(x_.locked);
    Edit()->setFrame(x_.borderStyle == 1);
    ApplyLimit();
  }
}

}  // namespace tobrin::forms
