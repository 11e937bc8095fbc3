#pragma once
// The quick phrases: the two small pictures imgword1 and imgword2 of the bottom bar open, switch
// or close the phrase window on their list; a double-click on a phrase sends it, with its list
// and number, as a chat line (neither rate-limited nor refused to spectators).

namespace tobrin::core {
class Client;
}

namespace tobrin::window {

void imgword1_Click(core::Client& c);
void imgword2_Click(core::Client& c);
void imgword1_MouseMove(core::Client& c);
void imgword2_MouseMove(core::Client& c);
// huifu.List1_DblClick / huifu.List2_DblClick.
void List1_DblClick(core::Client& c);
void List2_DblClick(core::Client& c);

}  // namespace tobrin::window
