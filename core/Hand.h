#pragma once
// The hand's messages: deal (1), turn (2), result (9) and the item plug-in's score data (46),
// and the state they keep between them.

#include <QString>
#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {

class Client;

struct HandState {
  // Item messages of kinds 129 and 386 held back during the pause after a hand's results.
  bool g_bHoldItem129 = false;
  bool g_bHoldItem386 = false;
  GameMessage g_bytHeldItem1{};
  GameMessage g_bytHeldItem2{};
  bool g_bSeatShuffle = false;
  std::array<QString, 3> g_strOtherNames;
  int32_t g_lngGameId = 0;
  int16_t g_nWinNoteOnly = 0;
  QString g_strWinNote;
  QString g_strWealthText;
  // The web panel addresses of the login result.
  QString g_strAdUrl;
  QString g_strShuffleUrl;
};

void HandleDeal(Client& c, const GameMessage& message);
void HandleTurn(Client& c, const GameMessage& message);
void HandleResult(Client& c, const GameMessage& message);
void HandleItemScore(Client& c, GameMessage& message);

}  // namespace tobrin::core
