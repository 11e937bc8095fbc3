#pragma once
// Message boxes with an OK button: a real modal box in the program, a record in the tests.

#include <QString>
#include <vector>

namespace tobrin::app {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows text with the given title and returns once the user has answered.
  virtual void Show(const QString& text, const QString& title) = 0;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  void Show(const QString& text, const QString& title) override;
};

class RecordingMessageBoxes : public MessageBoxes {
 public:
  struct Box {
    QString text;
    QString title;
  };
  void Show(const QString& text, const QString& title) override { shown.push_back({text, title}); }
  std::vector<Box> shown;
};

}  // namespace tobrin::app
