#pragma once
// The table play state the client core reads and writes: the per-seat play records and the
// flags of the hand. The table subsystem extends this with the rest of its state.

#include <QString>
#include <array>
#include <cstdint>

#include "table/SettlementState.h"

namespace tobrin::forms {
class Form;
}

namespace tobrin::table {

struct CardSlot {
  int32_t Value = 0;
  int16_t ImageSlot = -1;
};

struct SeatState {
  QString name;  // account id of the player on this seat
  uint8_t SeatBit = 0;
  int16_t AnchorX = 0;
  int16_t AnchorY = 0;
  std::array<CardSlot, 13> Cards{};
  int16_t CardCount = 0;
};

struct TableState {
  std::array<SeatState, 4> custom;  // by display position
  int16_t g_nHandTop = 565;
  std::array<uint8_t, 9> g_bytPlayable{};
  bool g_bNoPlayable = true;
  bool g_bOpening = false;
  bool g_bAnySeven = false;
  bool g_bYang7 = false;
  bool g_bRightPlay = false;
  bool g_bPrevTrickReady = false;
  std::array<double, 4> g_dblTotalScore{};

  // The suit columns: for row r (0 spades, 1 hearts, 2 clubs, 3 diamonds) element 2r is the rank
  // that may be played next below, 2r + 1 the one above; 7 and 7 while the row is unopened.
  std::array<int16_t, 8> g_SuitEnds{7, 7, 7, 7, 7, 7, 7, 7};
  // Covered cards this hand, by display position (position 0's count is also the index of the
  // next picture of the local covered pile).
  int16_t g_nKouPai0 = 0;
  int16_t g_nKouPai1 = 0;
  int16_t g_nKouPai2 = 0;
  int16_t g_nKouPai3 = 0;
  std::array<double, 4> g_dblSeatResult{};
  // Which panel buttons and action buttons show their hover picture.
  std::array<bool, 9> g_vBtnHover{};
  std::array<bool, 6> g_vOpHover{};
  // The rule-hint window, created at its first use (table/ChuPai.h).
  forms::Form* chuPai = nullptr;
  // The result messages of the hand and the settlement's own state.
  SettlementState settlement;
};

}  // namespace tobrin::table
