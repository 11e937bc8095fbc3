#pragma once
// What a table must remember to go on after the server restarts: the table token, the random
// generator, every account and bot with its purse, who sits where, and the hand in progress as
// its deal and the actions so far (the columns, the covered cards and whose turn it is follow
// from them). Kept as a small text file, one record per line; see README.md, "Resuming".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/server/Hand.h"
#include "tools/server/Profile.h"

namespace tobrin::server {

enum class SeatKind { Empty, Bot, Person };

struct SavedSeat {
  SeatKind kind = SeatKind::Empty;
  std::string account;  // people only
  bool ready = false;
  bool departed = false;  // left during the hand; the server plays it out
};

struct SavedHand {
  uint32_t gameId = 0;
  int opener = 0;
  bool anySeven = false;
  std::array<std::vector<Card>, 4> dealt;
  std::vector<Action> actions;
};

struct SavedTable {
  uint16_t token = 0;
  std::string generator;  // the table's std::mt19937_64 as its stream output writes it
  int handsPlayed = 0;
  uint32_t gameId = 0;  // of the last hand dealt
  std::vector<Profile> accounts;
  std::array<std::optional<Profile>, 4> bots;  // by seat
  std::array<SavedSeat, 4> seats;
  std::optional<SavedHand> hand;
};

std::string FormatSavedTable(const SavedTable& table);
// Reads what FormatSavedTable wrote. Checks the form of every record; whether the hand follows
// the rules is for the table to check when it resumes. False with a message naming the line.
bool ParseSavedTable(const std::string& text, SavedTable* table, std::string* error);

}  // namespace tobrin::server
