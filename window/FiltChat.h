#pragma once
// The word filter every chat line from a player passes before it is shown.

#include <QString>

namespace tobrin::window {

// The text with every occurrence of each filter word removed, word after word in the list's
// order (exact, case-sensitive; nothing is put in their place). One pass over the list: a
// removal that joins two pieces into an earlier word leaves that word in place.
QString FiltChatText(const QString& text);

}  // namespace tobrin::window
