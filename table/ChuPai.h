#pragma once
// ChuPai: the small window that tells the player a choice of cards breaks the rules. Loading
// it (at its first showing) places it on top, centred on the table window; a click hides it.

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

class ChuPai : public forms::Form {
 public:
  ChuPai(forms::Forms& forms, core::Client& client);

  forms::Label Label2;  // the notice
  forms::Label Label1;  // the click area over the whole window

  void Form_Load_();
  void Label1_Click();

 protected:
  void Design() override;

 private:
  core::Client& c_;
};

}  // namespace tobrin::table
