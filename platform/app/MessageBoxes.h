#pragma once
// Message boxes with an OK button: a real modal box in the program, a record in the tests.

#include <QString>
#include <functional>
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
  void Show(const QString& text, const QString& title) override;
  std::vector<Box> shown;
  // Runs before Show returns, while the box counts as open: a player who takes a while to answer
  // a modal box, inside which the program's loop runs on.
  std::function<void(const Box&)> whileOpen;
  int open = 0;      // boxes open now
  int mostOpen = 0;  // the most that were open at once
};

}  // namespace tobrin::app
