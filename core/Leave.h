#pragma once
// Leaving or losing the table: the leave message, the table reset, the leave dialog frmExit and
// the table-lost dialog frmOtherExit, and the set-up the small dialogs share.

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace tobrin::core {

class Client;

// Tells the server the seat is left (when connected), stops the tick and every slot.
void SendLeaveTable(Client& c);
// Closes the connection and empties the table view and the seats' state.
void ResetTable(Client& c);
// The dialogs' load handler set-up: translucent (alpha 200 of 255).
void SetUpDialog(forms::Form& form);
// Centres a dialog on the table window.
void CenterOnTable(Client& c, forms::Form& form);

class frmExit : public forms::Form {
 public:
  frmExit(forms::Forms& forms, Client& client);

  forms::Label Label1;
  forms::Label Label2;
  forms::Image pbCloseMe;
  forms::Image pbCancel;

  void pbCloseMe_Click();
  void pbCancel_Click();

 protected:
  void Design() override;

 private:
  void Form_Load_();
  Client& c_;
};

class frmOtherExit : public forms::Form {
 public:
  frmOtherExit(forms::Forms& forms, Client& client);

  forms::Label Label1;
  forms::Image imgOK;
  forms::Image imgCancel;

  void imgOK_Click();
  void imgCancel_Click();

 protected:
  void Design() override;

 private:
  void Form_Load_();
  Client& c_;
};

}  // namespace tobrin::core
