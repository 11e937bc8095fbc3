#pragma once
// The table window's keys: F1 the boss key (every dialog closes, auto-play, the table and the
// lobby window go down), F1 to F6 for the item plug-in, Esc on the table for the leave dialog,
// Alt then C on the table for the chat log; the boss key's other forms (the frame's minimise
// button, the panel's hide button, the tick after too many time-outs) and the restore that
// ends boss-key mode. Pic1_KeyDown and MainForm_Resize are declared with the procedures the
// client core calls (window/WindowProcedures.h).

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF6 = 117;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyC = 67;

// Keys typed while the chat box has the focus.
void Chat_KeyDown(core::Client& c, int& keyCode, int shift);
// The window's own key handler; it sees keys only while the window's key preview is on.
void Form_KeyDown(core::Client& c, int& keyCode, int shift);
// The frame's minimise button (index 0 is the button).
void ImgMin_Click(core::Client& c, int index);

}  // namespace tobrin::window
