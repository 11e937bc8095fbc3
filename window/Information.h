#pragma once
// Information: the card with a seated player's profile (nickname, sex, location, points, credit,
// logins, disconnections, wins and losses) that shows beside the seat while the mouse is over
// the seat's avatar or labels. A shown card is neither refilled nor moved; the table and the bars
// hide it, the boss keys hide or unload it.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

class Information : public forms::Form {
 public:
  explicit Information(forms::Forms& forms);

  forms::Label Label1;
  forms::Label Label2;
  forms::Label Label3;
  forms::Label Label4;
  forms::Label Label5;
  forms::Label Label6;
  forms::Label Label7;
  forms::Label Label8;
  forms::Label Label9;
  forms::ControlArray<forms::Label> Inf;  // the values, one per row

  void Form_Load_();
  // The caption label of a row (0 for Label1).
  forms::Label& CaptionLabel(int row);

 protected:
  void Design() override;
};

// The card, made (not loaded) at its first use and again after an unload.
Information& InformationWindow(core::Client& c);

// The mouse over the avatar (or the name, coin or level label) of display position index.
void Tou_MouseMove(core::Client& c, int index);
// The top bar picture; the bottom bar and the table hide the card too (window/PanelButtons.h).
void imgDinglan_MouseMove(core::Client& c);
// Hides the card when it shows.
void HideInformation(core::Client& c);

}  // namespace tobrin::window
