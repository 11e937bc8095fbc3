#pragma once
// The table window's load, activate and unload handlers: start-up and shut-down of the client.

namespace tobrin::core {

class Client;

// MainForm.Form_Load: the start-up sequence.
void MainForm_Load(Client& c);
// MainForm.Form_Activate: the chat box takes the focus.
void MainForm_Activate(Client& c);
// MainForm.Form_Unload: shut-down; the process ends.
void MainForm_Unload(Client& c);
// The window's size and place on the screen, and the display scale.
void SetWindowGeometry(Client& c);

}  // namespace tobrin::core
