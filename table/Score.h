#pragma once
// The score window Score ("战绩板"): the sheet of one hand, one column per seat (display
// position) under its avatar and name, and each column's final line below it. The settlement
// fills it, the score-history file reloads an earlier hand into it. It is dragged by any point
// of its body and hidden by its close buttons.

#include <string_view>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::table {

class Score : public forms::Form {
 public:
  explicit Score(forms::Forms& forms);

  forms::ControlArray<forms::Image> Tou;      // avatars
  forms::ControlArray<forms::Label> ID;       // nicknames
  forms::ControlArray<forms::ListBox> State;  // 0..3 the columns, 4..7 their final lines
  forms::ControlArray<forms::Image> Image1;   // the close buttons

  void Form_Load_();
  void Form_MouseDown_(int button);
  void Image1_Click(int index);

 protected:
  void Design() override;
};

// The two close buttons of the score and ranking windows, side by side from left (twips).
void DesignCloseButtons(forms::ControlArray<forms::Image>& buttons, double left,
                        std::string_view picture0, std::string_view picture1);

// Centres a window on the table window (top = (table height - height) / 2 + table top, left
// likewise); nothing when the table window is not loaded.
void CenterOnTableWindow(forms::Form& form);

}  // namespace tobrin::table
