#pragma once
// VosSet ("音效设置"): the sound settings of the run, four rows of a caption picture and a
// toggle (background music, system sounds, function sounds, table colour). A toggle acts at once
// and is remembered as pending; OK keeps the changes, Cancel undoes the pending rows, and both
// close the window. Nothing is written to disk.

#include <array>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

enum SettingsRow : int { kMusicRow = 0, kCardSoundRow = 1, kFuncSoundRow = 2, kTableColourRow = 3 };
inline constexpr int kSettingsRows = 4;

class VosSet : public forms::Form {
 public:
  VosSet(forms::Forms& forms, core::Client& client);

  forms::ControlArray<forms::Image> Image1;    // the rows' caption pictures
  forms::ControlArray<forms::Image> Command2;  // the rows' toggles (1..3 made at load)
  forms::ControlArray<forms::Image> Command1;  // 0 OK, 1 Cancel

  // Rows toggled an odd number of times since the window was last loaded, or closed by OK or
  // Cancel.
  std::array<bool, kSettingsRows> m_nPending{};

  void Form_Load_();
  void Command2_Click(int index);
  void Command1_Click(int index);

 protected:
  void Design() override;

 private:
  void ShowToggle(int row, int dialogPicture);
  // Switches a row's setting over and shows its toggle picture.
  void FlipRow(int row, bool showColourInPlace);
  core::Client& c_;
};

// The settings window, made (not loaded) at its first use and again after an unload.
VosSet& VosSetWindow(core::Client& c);

// Paints the table surface with the green (pic3) or the blue (pic4) table.
void PaintTableColour(core::Client& c, bool blue);

}  // namespace tobrin::window
