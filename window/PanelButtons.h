#pragma once
// The nine panel buttons AnNiu(0..8) of the bottom bar and the action buttons Operation(0..5):
// what a panel button does when clicked, the hover picture a button shows from the first mouse
// move over it, and the restore of the normal pictures by the pictures around the buttons (the
// buttons have no mouse-leave event).

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

enum PanelButton : int {
  kSendButton = 0,
  kChatButton = 1,
  kStartButton = 2,
  kSettingsButton = 3,
  kHideButton = 4,
  kRecordButton = 5,
  kHistoryButton = 6,
  kRulesButton = 7,
  kExitButton = 8,
};
inline constexpr int kPanelButtons = 9;
inline constexpr int kActionButtons = 6;

// The path of the rules page on the game-information web host.
inline constexpr char kRulesPath[] = "/gameinfo/Tobrin/index.php";

// The picture of a panel button in g_strBtnGif: normal or hover. The start button shows the
// start pair until a hand was finished or the button was pressed, then the continue pair.
int PanelPictureIndex(core::Client& c, int index, bool hover);

void AnNiu_Click(core::Client& c, int index);
void AnNiu_MouseMove(core::Client& c, int index);
void Operation_MouseMove(core::Client& c, int index);
// The bottom bar, the table and the location picture: they restore the normal pictures (the
// bar and the table also hide the information card).
void imgDilan_MouseMove(core::Client& c);
void Pic1_MouseMove(core::Client& c);
void imgLocation_MouseMove(core::Client& c);
void Bank_MouseMove(core::Client& c);

}  // namespace tobrin::window
