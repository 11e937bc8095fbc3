#pragma once
// The ranking window Hero: the seats' avatars, names and totals and the ranking lists. Only the
// controls the client core touches are declared here; the window's layout comes with the score
// and ranking windows.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace tobrin::table {

class Hero : public forms::Form {
 public:
  explicit Hero(forms::Forms& forms)
      : Form(forms, QStringLiteral("Hero")),
        Tou(*this, QStringLiteral("Tou"), 4),
        ID(*this, QStringLiteral("ID"), 4),
        sunScore(*this, QStringLiteral("sunScore"), 4),
        Num(*this, QStringLiteral("Num")),
        Grade(*this, QStringLiteral("Grade"), 4) {}

  forms::ControlArray<forms::Image> Tou;
  forms::ControlArray<forms::Label> ID;
  forms::ControlArray<forms::Label> sunScore;
  forms::ListBox Num;
  forms::ControlArray<forms::ListBox> Grade;
};

}  // namespace tobrin::table
