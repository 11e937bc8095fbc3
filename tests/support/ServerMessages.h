#pragma once
// Server messages with the fields the client reads, for scenario tests.

#include <QString>
#include <array>
#include <cstdint>

#include "core/GameMessage.h"

namespace tobrin::test {

core::GameMessage LoginResult(uint8_t result, uint8_t maxTimeouts = 0, uint8_t countdown = 15,
                              const QByteArray& url = {});
core::GameMessage ReconnectResult(uint8_t result);

struct Profile {
  uint8_t receiverSeat = 1;  // byte 6: the local player's seat bit
  uint8_t seat = 1;          // byte 226: the described player's seat bit
  QByteArray account = "acct";
  QString nickname = QStringLiteral("玩家");
  QByteArray figure = "m1";
  uint8_t sex = 1;
  QString location = QStringLiteral("北京");
  uint64_t points = 0, credit = 0, coins = 20000;
  QString levelTitle = QStringLiteral("新手");
  uint32_t logins = 0, disconnects = 0, wins = 0, losses = 0;
  QString title = QStringLiteral("大侠");
  bool ready = false;
  uint32_t wealth = 0;
  bool noPlugin = false;
};
core::GameMessage UserInfo(const Profile& p);

// Subtype 0: seat change flag (byte 11), show now (byte 13), wealth multiple (16..19).
core::GameMessage TableState(bool seatChange, bool showNow, int32_t wealth);
// A coin shortage: the seats lacking coins (byte 6), those that must change room (byte 11).
core::GameMessage CoinShortage(uint8_t seats, uint8_t changeRoom = 0, uint8_t subtype = 3);
// A deal for the seat bit, with its 13 cards, winner's note and game id.
core::GameMessage Deal(uint8_t seatBit, uint32_t gameId, const QString& winNote = {});
// A turn: the next seat, the action, the acting seat and the card, the seconds.
core::GameMessage Turn(uint8_t nextSeat, uint8_t action, uint8_t seconds, uint8_t actor = 0,
                       uint8_t rank = 0, uint8_t suit = 0);
core::GameMessage Result(uint8_t seatBit);
core::GameMessage PlayerLeft(const QByteArray& account, bool shorterCountdown = false);
core::GameMessage Notice(const QString& text);
core::GameMessage PlayerReady(const QByteArray& account, bool ready = true);
core::GameMessage WithToken(core::GameMessage m, uint8_t t0, uint8_t t1);

}  // namespace tobrin::test
