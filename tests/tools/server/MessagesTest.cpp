/*
 * Checks the fixed-size game messages the server builds and reads, byte by byte at the offsets the
 * client expects, with texts compared in their GBK form. Each builder is called with known values,
 * and single bytes or byte runs are read back. The read side takes a hand-made login message apart
 * and passes a chat message through the relay. Across the builders a seat travels as one bit, 1 <<
 * seat: seat 1 gives 2, seat 2 gives 4 and seat 3 gives 8.
 */
#include <gtest/gtest.h>

#include "tools/server/Gbk.h"
#include "tools/server/Messages.h"

namespace tobrin::server {
namespace {

using core::GetU32;
using core::GetU64;

// The n raw bytes from offset from, zeros included, so a comparison also checks a text's
// terminator or padding.
std::string Bytes(const GameMessage& m, int from, int n) {
  return std::string(m.begin() + from, m.begin() + from + n);
}

TEST(MessagesTest, UserInformationCarriesTheProfileAtTheClientsOffsets) {
  Profile p;
  p.account = "alice";
  p.nickname = "玩家甲";
  p.figure = "w3";
  p.sex = 0;
  p.location = "本机";
  p.title = "玩家";
  p.points = 25;  // level 3
  p.coins = 123456;
  p.wins = 7;
  // Texts take two GBK bytes per character here. The three-character nickname takes 6 bytes plus
  // its zero, and the level text for 25 points fills 6 bytes of an 8-byte field, with zeros after
  // it.
  GameMessage m = BuildUserInfo(SeatView{&p, 2, true}, 1, 5, true);
  EXPECT_EQ(m[3], 20);
  EXPECT_EQ(m[6], 2);    // the receiver's seat
  EXPECT_EQ(m[226], 4);  // the described seat
  std::string nick = ToGbk("玩家甲");
  EXPECT_EQ(Bytes(m, 16, 7), nick + '\0');
  EXPECT_EQ(Bytes(m, 48, 3), std::string("w3\0", 3));
  EXPECT_EQ(m[64], 0);
  EXPECT_EQ(Bytes(m, 72, 4), ToGbk("本机"));
  EXPECT_EQ(GetU64(m, 96), 123456u);
  EXPECT_EQ(Bytes(m, 112, 8), ToGbk("第三级") + std::string(2, '\0'));
  EXPECT_EQ(GetU32(m, 160), 7u);
  EXPECT_EQ(Bytes(m, 168, 6), std::string("alice\0", 6));
  EXPECT_EQ(Bytes(m, 184, 4), ToGbk("玩家"));
  EXPECT_EQ(m[208], 1);
  EXPECT_EQ(GetU32(m, 234), 5u);
  EXPECT_EQ(m[255], 1);
}

TEST(MessagesTest, DealTurnAndResultFields) {
  std::vector<Card> cards = {Card{kSpades, 7}, Card{kDiamonds, 1}};
  GameMessage deal = BuildDeal(3, cards, DealNote{true, "胜率"}, 0x12345680);
  EXPECT_EQ(deal[6], 8);
  // Each card takes four bytes from byte 16, with its rank in the second byte and its CardId in
  // the top byte.
  EXPECT_EQ(GetU32(deal, 16), 8u | (7u << 8) | (uint32_t{CardId(cards[0])} << 24));
  EXPECT_EQ(GetU32(deal, 20), 1u | (1u << 8) | (uint32_t{CardId(cards[1])} << 24));
  EXPECT_EQ(deal[68], 1);
  EXPECT_EQ(Bytes(deal, 69, 5), ToGbk("胜率") + '\0');
  // The game id is stored low byte first, while the result's stake further down is stored high
  // byte first.
  EXPECT_EQ(Bytes(deal, 268, 4), std::string("\x80\x56\x34\x12", 4));

  GameMessage play = BuildTurn(kTurnPlay, 1, 2, Card{kHearts, 12}, 15);
  EXPECT_EQ(play[6], 2);
  EXPECT_EQ(play[8], 1);
  EXPECT_EQ(play[9], 4);
  EXPECT_EQ(play[14], 12);
  EXPECT_EQ(play[15], kHearts);
  EXPECT_EQ(play[171], 15);
  GameMessage cover = BuildTurn(kTurnCover, 1, 2, Card{kHearts, 12}, 15);
  EXPECT_EQ(cover[14], 0);  // a covered card stays secret
  EXPECT_EQ(cover[15], 0);

  ResultView v;
  v.seat = 1;
  v.stake = 0x01020304;
  v.covered = {Card{kClubs, 13}};
  v.level = 4;
  v.score.place = 2;
  v.score.points = 13;
  v.score.subtotal = 260;
  v.score.final = 200;
  v.score.capped = true;
  GameMessage r = BuildResult(v);
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(Bytes(r, 8, 4), std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(r[15], 1);
  EXPECT_EQ(r[16], 1);
  EXPECT_EQ(GetU32(r, 20), CardValue(Card{kClubs, 13}));
  EXPECT_EQ(r[72], 4);
  EXPECT_EQ(r[73], 13);
  EXPECT_EQ(r[76], 2);
  EXPECT_EQ(GetU64(r, 77), 260u);
  EXPECT_EQ(GetU64(r, 85), 200u);
  EXPECT_EQ(r[102], 1);
}

TEST(MessagesTest, TableEventsCarryTheirFields) {
  struct Field {
    int at;
    uint8_t value;
  };
  struct Case {
    const char* name;
    GameMessage m;
    std::vector<Field> fields;
  };
  // Multi-byte numbers here land low byte first: 0x0304 puts 4 at byte 16 and 3 at byte 17. Names
  // are followed by a zero, and the opening's second seat of -1 leaves byte 9 at zero.
  const Case cases[] = {
      {"table state",
       BuildTableState(true, false, 0x0304),
       {{3, 16}, {11, 1}, {13, 0}, {15, 0}, {16, 4}, {17, 3}, {18, 0}}},
      {"coin shortage", BuildCoinShortage(0x5, 0x4), {{3, 16}, {6, 5}, {11, 4}, {15, 3}}},
      {"player left", BuildPlayerLeft(3, "bob"), {{3, 21}, {6, 8}, {8, 0}, {16, 'b'}, {19, 0}}},
      {"player ready", BuildPlayerReady(1, "bob"), {{3, 23}, {6, 2}, {15, 1}, {18, 'b'}}},
      {"reconnect refused", BuildReconnectResult(false), {{3, 29}, {15, 0}}},
      {"system line", BuildSystemChat("x"), {{3, 19}, {6, 0}, {11, 0}, {16, 'x'}, {17, 0}}},
      {"opening", BuildTurn(kTurnOpenAny, 2, -1, Card{}, 9), {{3, 2}, {6, 4}, {8, 3}, {9, 0}}},
      {"last play",
       BuildTurn(kTurnLastPlay, 0, 0, Card{kClubs, 5}, 9),
       {{8, 10}, {9, 1}, {14, 5}, {15, kClubs}}},
  };
  for (const Case& c : cases)
    for (const Field& f : c.fields) EXPECT_EQ(c.m[f.at], f.value) << c.name << " byte " << f.at;
}

TEST(MessagesTest, TextsAreCutToTheirFieldsWithoutSplittingACharacter) {
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += "牌";
  GameMessage notice = BuildNotice(longText);
  // Byte 214 holds the first byte of a character, so a whole character ends at 215 and a zero
  // follows at 216.
  EXPECT_EQ(notice[214], static_cast<uint8_t>(ToGbk("牌")[0]));
  EXPECT_EQ(notice[216], 0);
  GameMessage odd = BuildNotice("a" + longText);  // a character would run past byte 215
  // With one byte in front, every character shifts by one. The character that would start at 215
  // is dropped, leaving a zero there.
  EXPECT_EQ(odd[214], static_cast<uint8_t>(ToGbk("牌")[1]));
  EXPECT_EQ(odd[215], 0);
  GameMessage login = BuildLoginResult(kLoginAccepted, LoginOptions{3, 5, std::string(120, 'u')});
  EXPECT_EQ(login[9], 3);
  EXPECT_EQ(login[11], 5);
  EXPECT_EQ(login[15], 1);
  EXPECT_EQ(login[115], 'u');
  EXPECT_EQ(login[116], 0);
}

TEST(MessagesTest, ReadsCredentialsAndRelaysChatWithoutTheTail) {
  GameMessage login{};
  login[3] = 18;
  std::string id16 = "abcdefghijklmnop";
  std::copy(id16.begin(), id16.end(), login.begin() + 16);
  login[32] = 'T';
  login[33] = 'k';
  // The account fills all 16 of its bytes with no zero and is still read whole. The ticket runs to
  // the first zero.
  Credentials c = ReadCredentials(login);
  EXPECT_EQ(c.account, id16);
  EXPECT_EQ(c.ticket, "Tk");

  GameMessage chat{};
  chat[3] = 19;
  chat[6] = 8;  // claims another seat
  chat[9] = 1;
  chat[10] = 2;
  chat[16] = 'h';
  for (int i = 216; i < 272; ++i) chat[i] = 0xEE;
  // The relay writes the sender's own seat bit over the claimed seat, keeps the other fields and
  // zeros bytes 216 to 271.
  GameMessage relay = BuildChatRelay(chat, 1);
  EXPECT_EQ(relay[6], 2);
  EXPECT_EQ(relay[9], 1);
  EXPECT_EQ(relay[10], 2);
  EXPECT_EQ(relay[16], 'h');
  for (int i = 216; i < 272; ++i) EXPECT_EQ(relay[i], 0) << i;
}

}  // namespace
}  // namespace tobrin::server
