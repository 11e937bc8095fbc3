#pragma once
// The table play state the client core reads and writes: the per-seat play
// records and the flags of the hand. The table subsystem extends this with the
// rest of its state.

#include <QString>
#include <array>
#include <cstdint>

namespace tobrin::table {

struct CardSlot {
  int32_t Value = 0;
  int16_t ImageSlot = -1;
};

struct SeatState {
  QString name; // account id of the player on this seat
  uint8_t SeatBit = 0;
  int16_t AnchorX = 0;
  int16_t AnchorY = 0;
  std::array<CardSlot, 13> Cards{};
  int16_t CardCount = 0;
};

struct TableState {
  std::array<SeatState, 4> custom; // by display position
  int16_t g_nHandTop = 565;
  std::array<uint8_t, 9> g_bytPlayable{};
  bool g_bNoPlayable = true;
  bool g_bOpening = false;
  bool g_bAnySeven = false;
  bool g_bYang7 = false;
  bool g_bRightPlay = false;
  bool g_bPrevTrickReady = false;
  std::array<double, 4> g_dblTotalScore{};
};

} // namespace tobrin::table
