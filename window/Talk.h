#pragma once
// Talk: the chat log window. Every chat line the table has seen since the last table reset, in
// lines of 44 columns; the strip at its top closes it, and Alt then C in its list hides it.

#include <string_view>

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

class Talk : public forms::Form {
 public:
  Talk(forms::Forms& forms, core::Client& client);

  forms::Label Label1;   // the closing strip
  forms::ListBox Text1;  // the chat log

  void Form_Load_();
  void Label1_Click();
  void Text1_KeyDown(int keyCode);

 protected:
  void Design() override;

 private:
  core::Client& c_;
};

// The strip at the top of the chat windows that closes them: transparent, the table's pointer.
void DesignCloseStrip(forms::Label& strip);

// The chat log window, made (not loaded) at its first use.
Talk& TalkWindow(core::Client& c);
// The table window's label Lbchat (and the chat button): hides the chat log when it shows,
// otherwise shows it on top, placed over the lower part of the table window.
void Lbchat_Click(core::Client& c);

}  // namespace tobrin::window
