#pragma once
// The settlement sheet of a hand: the fields of a result message (command 9), the lines one
// message gives its seat's column, and the level names. ShowGameResult (TableProcedures.h)
// collects the four messages and builds the sheet from these.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::table {

// What the sheet reads of one result message; every number is unsigned on the wire.
struct ResultFields {
  uint8_t seatBit = 0;              // byte 6, low four bits: the player described
  uint32_t stake = 0;               // bytes 8..11, big-endian
  uint8_t currency = 0;             // byte 15: 1 coins, else gold bars
  uint8_t cardsLeft = 0;            // byte 16
  bool subsidyGain = false;         // byte 18: the subsidy receiver's final amount is a gain
  uint8_t subsidySeat = 0;          // byte 19: its low four bits name the receiver; 0 = no subsidy
  std::array<int32_t, 13> cards{};  // bytes 20..71, little-endian
  uint8_t level = 0;                // byte 72
  uint8_t coveredPoints = 0;        // byte 73
  bool cleanHand = false;           // byte 74
  bool daoLa7 = false;              // byte 75
  uint8_t place = 0;                // byte 76: 1 = the winner
  double subtotal = 0;              // bytes 77..84
  double amount = 0;                // bytes 85..92
  bool capped = false;              // byte 102
  uint8_t winRate = 0;              // byte 103

  bool Winner() const { return place == 1; }
};

ResultFields ReadResult(const core::GameMessage& message);

// What the sheet takes from the rest of the table for one block.
struct SheetTerms {
  bool yang7 = false;
  QString wealthText = QStringLiteral("1");  // the hand's wealth multiple as text
  int32_t wealthMultiple = 0;                // the room's (isWealthMutiple), 0 = none
  QString winNote;
  int16_t winNoteOnly = 0;
  uint32_t stake = 0;
  bool subsidyReceiver = false;  // this column receives the subsidy
  double propAdjustment = 0;     // the plug-in's prize for this column (the winner's counts)
};

// One message's block in its column.
struct SheetBlock {
  QStringList lines;  // ends with the final line
  QString finalLine;  // also the column's final list
  double amount = 0;  // the final amount (the winner's raised by its prize)
  QString rankingLine;
  double signedAmount = 0;  // + for the winner, - for the others
};

SheetBlock BuildBlock(const ResultFields& r, const SheetTerms& t);

// "第一级" .. "第四十级" for 1..40; empty for any other level.
QString LevelName(int level);
// An amount as plain decimal digits (a fraction, which only a plug-in prize can bring, as the
// runtime prints numbers).
QString AmountText(double amount);
// The multiple the wealth text names; none when it is not a 16-bit number.
bool ReadWealthFactor(const QString& text, int16_t& factor);

}  // namespace tobrin::table
