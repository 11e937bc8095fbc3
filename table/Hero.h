#pragma once
// The ranking window Hero ("英雄榜"): one line per finished hand of the table, the hand numbers
// in Num and every seat's amount in Grade, line for line, with the seats' avatars, names and
// running totals. Picking a line in one list picks the same hand in all five; a double-click
// shows that hand's sheet from the score-history file.

#include <functional>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

class Hero : public forms::Form {
 public:
  explicit Hero(forms::Forms& forms);

  forms::Label Label1;  // "局 数"
  forms::ListBox Num;   // hand numbers
  forms::ControlArray<forms::Image> Tou;
  forms::ControlArray<forms::Label> ID;
  forms::ControlArray<forms::ListBox> Grade;   // each seat's amount per hand
  forms::Label Label2;                         // "输赢总分："
  forms::ControlArray<forms::Label> sunScore;  // running totals
  forms::ControlArray<forms::Image> Image1;    // the close buttons

  void Form_Load_();
  void Image1_Click(int index);
  void Num_Click();
  void Grade_Click(int index);

  // A double-click on a line of Num or Grade(k) asks for the sheet of that line's hand
  // (1 for the first line, 0 without a selection); WireScoreWindows installs it.
  std::function<void(int16_t hand)> ShowHand;

 protected:
  void Design() override;

 private:
  // The other lists take the selected line and the first shown line of this one.
  void FollowSelection(const forms::ListBox& from);
  // Set while the lists follow one of them: the clicks that their new selection raises change
  // nothing more.
  bool following_ = false;
};

// Installs what the score and ranking windows do with the client: a double-click in the
// ranking loads that hand's record into the score window and shows it. Once per client.
void WireScoreWindows(core::Client& c);

}  // namespace tobrin::table
