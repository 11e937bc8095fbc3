#pragma once
// What the server knows of a player (a person by account id, or a bot); texts in UTF-8.

#include <cstdint>
#include <string>

namespace tobrin::server {

struct Profile {
  std::string account;   // at most 16 bytes on the wire
  std::string nickname;  // UTF-8
  std::string figure;    // m1..m10, w1..w10
  uint8_t sex = 1;       // 1 male, 0 female
  std::string location;  // UTF-8
  std::string title;     // UTF-8
  uint64_t points = 0;
  uint64_t credit = 100;
  uint64_t coins = 0;
  int32_t logins = 0;
  int32_t disconnects = 0;
  int32_t wins = 0;
  int32_t losses = 0;
};

// Level 1..40 from the points: one level per 10 points.
int LevelOf(const Profile& p);
// "第一级" .. "第四十级" (UTF-8).
std::string LevelName(int level);

}  // namespace tobrin::server
