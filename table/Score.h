#pragma once
// The score window Score: the seats' avatars and names and the eight lists of the sheet. Only
// the controls the client core touches are declared here; the window's layout comes with the
// score and ranking windows.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::table {

class Score : public forms::Form {
 public:
  explicit Score(forms::Forms& forms)
      : Form(forms, QStringLiteral("Score")),
        Tou(*this, QStringLiteral("Tou"), 4),
        ID(*this, QStringLiteral("ID"), 4),
        State(*this, QStringLiteral("State"), 8) {}

  forms::ControlArray<forms::Image> Tou;
  forms::ControlArray<forms::Label> ID;
  forms::ControlArray<forms::ListBox> State;
};

}  // namespace tobrin::table
