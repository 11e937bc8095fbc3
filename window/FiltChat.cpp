#include "window/FiltChat.h"

#include <array>

namespace tobrin::window {

namespace {

// The filter words, in the order they are removed: four personal names, a banned sect, three
// curses, an insult before its own first two characters (so that it goes whole), a vulgar
// character, two words for pornography and two English swear words.
const std::array<QString, 15> kFilterWords = {
    QStringLiteral("钱多多"), QStringLiteral("冯昭"),   QStringLiteral("焦大仙"),
    QStringLiteral("阮小七"), QStringLiteral("天魔教"), QStringLiteral("操你妈"),
    QStringLiteral("草你妈"), QStringLiteral("日你妈"), QStringLiteral("王八羔子"),
    QStringLiteral("王八"),   QStringLiteral("屌"),     QStringLiteral("色情"),
    QStringLiteral("黄片"),   QStringLiteral("fuck"),   QStringLiteral("shit"),
};

}  // namespace

QString FiltChatText(const QString& text) {
  QString out = text;
  for (const QString& word : kFilterWords) out.remove(word, Qt::CaseSensitive);
  return out;
}

}  // namespace tobrin::window
