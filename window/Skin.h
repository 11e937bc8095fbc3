#pragma once
// The table window's frame on a screen larger than the table: painted from the skin picture
// (DrawFormSkin, declared with the procedures the client core calls), with the window's icon, its
// name, a strip that drags the window, and a minimise and a close button with normal, hover and
// pressed pictures.

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

// The pictures of the two frame buttons: 1 normal, 2 hover, 3 pressed (the holder elements of
// ImgClose and ImgMin).
enum ChromePicture : int { kChromeNormal = 1, kChromeHover = 2, kChromePressed = 3 };

// The close button opens (or closes) the leave dialog, as the panel's exit button does.
void ImgClose_Click(core::Client& c, int index);
// Either frame button (close: true, minimise: false); only index 0 is a button.
void ChromeButton_MouseDown(core::Client& c, bool close, int index);
void ChromeButton_MouseUp(core::Client& c, bool close, int index);
void ChromeButton_MouseMove(core::Client& c, bool close, int index);
// The drag strip and the frame itself.
void LbMove_MouseDown(core::Client& c, int button);
void LbMove_MouseMove(core::Client& c);
void Form_MouseMove(core::Client& c);

}  // namespace tobrin::window
