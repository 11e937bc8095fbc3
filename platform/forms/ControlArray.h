#pragma once
// Control arrays: the elements of the layout (element 0, sometimes a few more) exist with the
// form; Load(i) creates element i at run time as a hidden copy of the lowest element (picture,
// size, position, stretch, font, colours, caption...), Unload(i) removes it again. The events of
// every element arrive at the array's events with the element's index first.

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/app/RuntimeError.h"
#include "platform/forms/Control.h"
#include "platform/forms/Event.h"

namespace tobrin::forms {

// The original runtime's errors of control arrays.
constexpr app::ErrorKind kElementMissing = app::ErrorKind::ControlArrayElementMissing;
constexpr app::ErrorKind kAlreadyLoaded = app::ErrorKind::ObjectAlreadyLoaded;
constexpr app::ErrorKind kLayoutElement = app::ErrorKind::CannotUnloadLayoutControl;
constexpr int kMaxElementIndex = 32767;

class ControlArrayBase {
 public:
  virtual ~ControlArrayBase();
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;

  const QString& Name() const { return name_; }
  Container& Parent() const { return *parent_; }

  virtual Control* Element(int index) const = 0;
  bool Exists(int index) const { return Element(index) != nullptr; }
  virtual int Count() const = 0;
  virtual int LBound() const = 0;
  virtual int UBound() const = 0;
  virtual std::vector<int> Indexes() const = 0;
  // Elements 0 .. n-1 belong to the layout and cannot be unloaded.
  int LayoutElements() const { return layoutElements_; }

  Event<void(int index)> Click;
  Event<void(int index)> DblClick;
  Event<void(int index, int button, int shift, double x, double y)> MouseDown;
  Event<void(int index, int button, int shift, double x, double y)> MouseUp;
  Event<void(int index, int button, int shift, double x, double y)> MouseMove;
  Event<void(int index, int& keyCode, int shift)> KeyDown;
  Event<void(int index, int& keyAscii)> KeyPress;
  Event<void(int index, int& keyCode, int shift)> KeyUp;
  Event<void(int index)> GotFocus;
  Event<void(int index)> LostFocus;
  Event<void(int index)> Change;

 protected:
  ControlArrayBase(Container& parent, QString name, int layoutElements);
  void Enlist(Control& element, int index);
  void CopyInto(Control& element, const Control& source);
  void TouchForm() const;
  [[noreturn]] void Missing(int index) const;
  // At the form's unload: the elements created at run time go.
  virtual void DropRunTimeElements() = 0;

 private:
  friend class Form;
  Container* parent_;
  QString name_;
  int layoutElements_;
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  ControlArray(Container& parent, const QString& name, int layoutElements = 1)
      : ControlArrayBase(parent, name, layoutElements) {
    for (int i = 0; i < layoutElements; ++i) {
      auto element = std::make_unique<T>(parent, name);
      Enlist(*element, i);
      elements_[i] = std::move(element);
    }
  }

  // "Control array element doesn't exist" (340) for an index that is not loaded.
  T& operator[](int index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) Missing(index);
    return *it->second;
  }
  T& operator()(int index) const { return (*this)[index]; }

  void Load(int index) {
    TouchForm();
    if (index < 0 || index > kMaxElementIndex) Missing(index);
    if (elements_.count(index) != 0) {
      app::Raise(kAlreadyLoaded, Name().toStdString() + "(" + std::to_string(index) + ")");
    }
    if (elements_.empty()) Missing(index);
    const T& source = *elements_.begin()->second;
    auto element = std::make_unique<T>(Parent(), Name());
    Enlist(*element, index);
    CopyInto(*element, source);
    elements_[index] = std::move(element);
  }

  void Unload(int index) {
    TouchForm();
    auto it = elements_.find(index);
    if (it == elements_.end()) Missing(index);
    if (index < LayoutElements()) {
      app::Raise(kLayoutElement, Name().toStdString() + "(" + std::to_string(index) + ")");
    }
    std::unique_ptr<T> gone = std::move(it->second);
    elements_.erase(it);
  }

  Control* Element(int index) const override {
    auto it = elements_.find(index);
    return it == elements_.end() ? nullptr : it->second.get();
  }
  int Count() const override { return static_cast<int>(elements_.size()); }
  int LBound() const override { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const override { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  std::vector<int> Indexes() const override {
    std::vector<int> out;
    for (const auto& [i, e] : elements_) out.push_back(i);
    return out;
  }

 protected:
  void DropRunTimeElements() override {
    for (auto it = elements_.begin(); it != elements_.end();) {
      if (it->first >= LayoutElements()) {
        it = elements_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace tobrin::forms
