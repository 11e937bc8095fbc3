/*
 * Derives a player's level from points and spells it as a Chinese ordinal.
 */
#include "tools/server/Profile.h"

#include <algorithm>

namespace tobrin::server {

int LevelOf(const Profile& p) {
  return static_cast<int>(std::min<uint64_t>(40, 1 + p.points / 10));
}

std::string LevelName(int level) {
  static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  level = std::clamp(level, 1, 40);
  std::string numeral;
  // For example, 12 gives 十二, 20 gives 二十, and 10 gives 十: a tens digit of 1 adds no numeral.
  int tens = level / 10;
  int ones = level % 10;
  if (tens > 1) numeral += kDigits[tens];
  if (tens > 0) numeral += "十";
  numeral += kDigits[ones];
  return "第" + numeral + "级";
}

}  // namespace tobrin::server
