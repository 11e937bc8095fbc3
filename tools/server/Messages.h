#pragma once
// Building the messages the server sends and reading the ones clients send. Every message is a
// 272-byte record that starts all zero; the table stamps its token into bytes 260-261 on sending.
// Offsets are those the client reads; texts are GBK.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameMessage.h"
#include "tools/server/Cards.h"
#include "tools/server/Profile.h"
#include "tools/server/Scoring.h"

namespace tobrin::server {

using core::GameMessage;

inline uint8_t SeatBit(int seat) {
  return static_cast<uint8_t>(1u << seat);
}
// The seat of a one-bit seat value, or -1.
int SeatOfBit(uint8_t bit);

// ---- from clients -------------------------------------------------------------------------

// Login (18) and reconnect (28) carry the account id from byte 16 and the ticket from byte 32,
// one byte per character, each ended by a 0 byte (an id of 16 characters runs into the ticket).
struct Credentials {
  std::string account;
  std::string ticket;
};
Credentials ReadCredentials(const GameMessage& m);

struct ReconnectRequest {
  Credentials credentials;
  uint16_t token = 0;   // bytes 260-261
  uint32_t gameId = 0;  // bytes 268-271, little-endian
};
ReconnectRequest ReadReconnect(const GameMessage& m);

// ---- to clients ---------------------------------------------------------------------------

enum LoginResult : uint8_t { kLoginAccepted = 1, kLoginGameFailed = 2, kLoginRefused = 3 };

struct LoginOptions {
  uint8_t maxTimeouts = 0;     // byte 9
  uint8_t countdownReset = 0;  // byte 11
  std::string adUrl;           // bytes 16..115
};
GameMessage BuildLoginResult(LoginResult result, const LoginOptions& options);
GameMessage BuildReconnectResult(bool accepted);

struct SeatView {
  const Profile* profile = nullptr;
  int seat = 0;
  bool ready = false;
};
// User information about `view` for the player on `receiverSeat` (byte 6 is the receiver's seat).
GameMessage BuildUserInfo(const SeatView& view, int receiverSeat, uint32_t wealth, bool noItems);

GameMessage BuildTableState(bool seatChange, bool showNow, uint32_t wealth);
GameMessage BuildCoinShortage(uint8_t seatBits, uint8_t changeRoomBits);
GameMessage BuildPlayerLeft(int seat, const std::string& account);
GameMessage BuildNotice(const std::string& utf8);
GameMessage BuildPlayerReady(int seat, const std::string& account);

struct DealNote {
  bool noteOnly = false;  // byte 68: show the note without the percentage
  std::string text;       // UTF-8
};
GameMessage BuildDeal(int seat, const std::vector<Card>& cards, const DealNote& note,
                      uint32_t gameId);

enum TurnAction : uint8_t {
  kTurnOpenSpade = 0,
  kTurnPlay = 1,
  kTurnCover = 2,
  kTurnOpenAny = 3,
  kTurnLastPlay = 10,
};
// actorSeat -1: nobody acted (the opening). A cover names no card: covered cards stay secret.
GameMessage BuildTurn(TurnAction action, int nextSeat, int actorSeat, Card card, uint8_t seconds);

struct ResultView {
  int seat = 0;
  uint32_t stake = 0;
  std::vector<Card> covered;  // shown face up on the other clients' sheets
  int level = 1;              // after the hand
  SeatScore score;
  uint8_t percent = 0;  // the winner's note: win rate after the hand
};
GameMessage BuildResult(const ResultView& view);

// A client's chat line as relayed to the table: bytes 0..215 as sent, the speaker's seat in
// byte 6, everything from byte 216 on zero (so it never carries the item plug-in's marker).
GameMessage BuildChatRelay(const GameMessage& fromClient, int speakerSeat);
// The GBK text of a chat line (bytes 16..215, up to the first zero).
std::string ChatText(const GameMessage& m);
// A line without speaker (byte 6 = 0), shown in the chat log and the ticker.
GameMessage BuildSystemChat(const std::string& utf8);

}  // namespace tobrin::server
