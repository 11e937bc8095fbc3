// The word filter: every entry goes wherever it stands, in the list's order and in one pass.
#include <gtest/gtest.h>

#include "window/FiltChat.h"

namespace tobrin::window {
namespace {

// One filter check: the line before filtering, the line expected after it, and a name that gtest
// prints on a mismatch.
struct Case {
  const char* name;
  QString in;
  QString out;
};

TEST(FiltChatTest, RemovesEveryEntryAsTheListOrdersIt) {
  // In the one-pass case, removing 屌 joins 钱多 and 多 into 钱多多, and that result is kept because the
  // filter never looks at its own output. In the insult case, 王八羔子 goes first, so 王八 finds nothing
  // left to remove.
  const Case cases[] = {
      {"each entry", QStringLiteral("钱多多冯昭焦大仙阮小七天魔教操你妈草你妈日你妈屌色情黄片"),
       QString()},
      {"every occurrence, nothing in its place", QStringLiteral("a屌b屌c"), QStringLiteral("abc")},
      {"the insult goes whole before its first two characters", QStringLiteral("你这王八羔子"),
       QStringLiteral("你这")},
      {"its first two characters alone", QStringLiteral("王八蛋"), QStringLiteral("蛋")},
      {"one pass: a join makes an earlier entry that stays", QStringLiteral("钱多屌多"),
       QStringLiteral("钱多多")},
      {"English words in lower case", QStringLiteral("oh fuck, shit!"), QStringLiteral("oh , !")},
      {"case-sensitive", QStringLiteral("FUCK Shit"), QStringLiteral("FUCK Shit")},
      {"a clean line stays", QStringLiteral("小明说道： 出七吧"),
       QStringLiteral("小明说道： 出七吧")},
  };
  for (const Case& c : cases) EXPECT_EQ(FiltChatText(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace tobrin::window
