#pragma once
// The players' profiles from the user-information message (command 20), one per display
// position, and the seat panels, voices and wealth display they fill.

#include <QString>
#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::core {

class Client;

struct PlayerInfo {
  QString Nickname;
  QString Figure;
  uint8_t Sex = 0;
  QString Location;
  double Points = 0;
  double Credit = 0;
  double Coins = 0;
  double Reserved1 = 0;
  QString LevelTitle;
  double Reserved2 = 0;
  double Reserved3 = 0;
  double Reserved4 = 0;
  int32_t Logins = 0;
  int32_t Disconnects = 0;
  int32_t Wins = 0;
  int32_t Losses = 0;
  QString AccountId;
  QString Title;
  QString Voice;
  QString VoiceSet;
  uint8_t VoiceKind = 0;
  double Reserved5 = 0;
};

// The score sheet's record of a seat.
struct PlayerFace {
  QString Nickname;
  QString Face;  // avatar index as text
};

struct ProfileState {
  std::array<PlayerInfo, 4> g_Players;
  std::array<PlayerFace, 4> g_PlayerFaces;
  int16_t g_nUserInfoCount = 0;
  std::array<bool, 4> g_bManVoiceUsed{};
  std::array<bool, 4> g_bWomanVoiceUsed{};
  std::array<QString, 4> g_strVoiceSet;
  int32_t isWealthMutiple = 0;
  std::array<int32_t, 4> g_lngSeatWealth{};
  float g_WealthBase = 100;
};

// Lead-byte text of a field [from, from + length): GBK, a byte of 128 or more before the field's
// last byte starts a two-byte character. (The other readings of message fields are in
// core/MessageFields.h.)
QString ReadLeadByteText(const GameMessage& m, int from, int length);

// Empties what a seat's leaving clears: texts, sex, the seven amounts and the four counters
// (account id, title, voices and Reserved5 stay).
void ClearProfile(PlayerInfo& p);
// Fills one profile from a command-20 message.
void ParsePlayerInfo(PlayerInfo& record, const GameMessage& message);
// The display position of a seat bit: (index - own index + 4) mod 4.
int DisplayPosition(Client& c, int seatBit);
// Command 20.
void HandleUserInfo(Client& c, const GameMessage& message);
// The avatar index of a figure code (m1..m10 give 0..9, w1..w10 10..19).
int16_t AvatarIndex(const QString& figure);
// Places and shows the wealth display from the value lbwealth shows.
void PlaceWealthLabel(Client& c);
// The voice draw over the four positions.
void DrawVoices(Client& c);

}  // namespace tobrin::core
