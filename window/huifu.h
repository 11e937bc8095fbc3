#pragma once
// huifu: the quick-phrase window. Two lists of ready-made chat lines read from "chat.ini" beside
// the program when the window loads, shown one at a time in the same place; a double-click sends
// the phrase, the strip at the top closes the window.

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

class huifu : public forms::Form {
 public:
  huifu(forms::Forms& forms, core::Client& client);

  forms::ListBox List1;  // list 1 (phrases with voices)
  forms::ListBox List2;  // list 2
  forms::Label Label1;   // the closing strip

  void Form_Load_();
  void Label1_Click();

 protected:
  void Design() override;

 private:
  core::Client& c_;
};

// The quick-phrase window, made (not loaded) at its first use.
huifu& QuickPhraseWindow(core::Client& c);

// Reads the phrases of one section ("Phrase1", "Phrase2") of the file into the list: "num"
// phrases under the keys "1", "2"...; a missing key gives an empty phrase.
void ReadPhraseList(const QString& iniPath, const QString& section, forms::ListBox& list);

}  // namespace tobrin::window
