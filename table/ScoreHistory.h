#pragma once
// The score-history file "info.vezra" beside the program: one INI section per finished hand of
// the table ("juNum:1", "juNum:2", ...), holding the score window's names, avatars, the lines of
// its eight lists and the colours of the four columns. Hand numbers restart at every table, so
// sections are overwritten in place, key by key, and never deleted.

#include <QString>
#include <cstdint>

namespace tobrin::core {
class Client;
}

namespace tobrin::table {

// The file's path: the program's folder and "info.vezra".
QString ScoreHistoryPath(core::Client& c);

// Writes the score window as it stands as the record of hand n.
void SaveHandRecord(core::Client& c, int16_t n);
// Reads the record of hand n back into the score window; n = 0 does nothing.
void LoadHandRecord(core::Client& c, int16_t n);

}  // namespace tobrin::table
