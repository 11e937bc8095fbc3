// The user-information message: the three text readings, the numbers, the avatar, the coin
// tier, the wealth display and the voice draw.
#include <gtest/gtest.h>

#include <set>

#include "core/Client.h"
#include "core/Lobby.h"
#include "core/MessageFields.h"
#include "core/Profiles.h"
#include "core/Total.h"
#include "platform/forms/Forms.h"
#include "platform/text/Gbk.h"
#include "resources/Resources.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace tobrin::core {
namespace {

using namespace tobrin::test;

// The message starts all zero, and the bytes are copied from index `at` on. No bound is checked,
// so at plus the byte count must fit the message.
GameMessage WithBytes(int at, const QByteArray& bytes) {
  GameMessage m{};
  for (int i = 0; i < bytes.size(); ++i) m[at + i] = static_cast<uint8_t>(bytes[i]);
  return m;
}

TEST(ProfileTextTest, ThreeReadings) {
  QByteArray zhang = text::ToGbk(QStringLiteral("张"));
  // Lead-byte text: a lead byte in the field's last position stands alone.
  QByteArray nick = QByteArray(31, 'a') + zhang.left(1);
  // The 32-byte field at 16 ends at 47 with a lone lead byte. Its trail byte at 48 lies outside
  // the field and is not taken.
  EXPECT_EQ(ReadLeadByteText(WithBytes(16, nick + zhang.mid(1)), 16, 32),
            QString(31, 'a') + text::FromGbk(zhang.left(1)));
  // 33 bytes are given, and the field keeps the first 32.
  EXPECT_EQ(ReadLeadByteText(WithBytes(16, QByteArray(32, 'b') + "c"), 16, 32), QString(32, 'b'));
  EXPECT_EQ(ReadLeadByteText(WithBytes(16, "ab" + zhang + "c"), 16, 32), QStringLiteral("ab张c"));
  // A lead byte takes the byte after it even when that is 0: the text goes on behind the pair.
  EXPECT_EQ(ReadLeadByteText(WithBytes(16, zhang.left(1) + QByteArray(1, 0) + "xy"), 16, 32),
            text::FromGbk(zhang.left(1)) + "xy");
  // Pair text: two bytes at a time, whatever they hold.
  EXPECT_EQ(ReadPairText(WithBytes(72, "AB"), 72, 8), QStringLiteral("AB"));
  EXPECT_EQ(ReadPairText(WithBytes(72, zhang + zhang), 72, 8), QStringLiteral("张张"));
  // The pair reading gives nothing when the first pair starts with 0, even though its second byte
  // is 'A'.
  EXPECT_EQ(ReadPairText(WithBytes(72, QByteArray("\0A", 2)), 72, 8), QString());
  // Single-byte text ends at its first 0 or at the field's end.
  EXPECT_EQ(ReadSingleByteText(WithBytes(168, QByteArray("id\0x", 4)), 168, 16), "id");
  // 20 bytes are cut to the field's 16.
  EXPECT_EQ(ReadSingleByteText(WithBytes(168, QByteArray(20, 'z')), 168, 16), QString(16, 'z'));
  // GBK text to a bound: a lead byte takes the byte after it, also past the bound.
  EXPECT_EQ(ReadGbkText(WithBytes(69, QByteArray(186, 'n') + zhang), 69, 256),
            QString(186, 'n') + QStringLiteral("张"));
  EXPECT_EQ(ReadGbkText(WithBytes(16, zhang.left(1) + QByteArray(1, 0) + "xy"), 16, 216),
            text::FromGbk(zhang.left(1)) + "xy");
}

TEST(ProfileTextTest, Numbers) {
  Profile p;
  // 2^53-1 is the largest integer a double holds exactly, so the comparison below is exact.
  p.points = (1ull << 53) - 1;
  // Forty set bits give 1099511627775.
  p.coins = 0xFFFFFFFFFFull;
  p.logins = 7;
  p.wins = 0x80000001u;  // a counter with its top bit set is read, not refused
  // All 32 bits set read as -1 in a signed 32-bit field.
  p.losses = 0xFFFFFFFFu;
  PlayerInfo r;
  ParsePlayerInfo(r, UserInfo(p));
  EXPECT_EQ(r.Points, 9007199254740991.0);
  EXPECT_EQ(r.Coins, 1099511627775.0);
  EXPECT_EQ(r.Logins, 7);
  EXPECT_EQ(r.Wins, static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(r.Losses, -1);
  EXPECT_EQ(r.Figure, "m1");
  EXPECT_EQ(r.Title, QStringLiteral("大侠"));
  EXPECT_EQ(r.LevelTitle, QStringLiteral("新手"));

  Profile empty;
  empty.figure = "";
  ParsePlayerInfo(r, UserInfo(empty));
  EXPECT_EQ(r.Figure, "m1") << "an empty figure";
}

TEST(ProfileTextTest, AvatarIndex) {
  struct Case {
    const char* figure;
    int index;
  } cases[] = {{"m1", 0}, {"m10", 9}, {"w1", 10}, {"w10", 19}, {"m11", 0}, {"W3", 2}, {"w11", 10}};
  for (const Case& k : cases) EXPECT_EQ(AvatarIndex(k.figure), k.index) << k.figure;
  // For m0, (0-1) mod 10 stays -1 with C++ remainder.
  EXPECT_EQ(AvatarIndex("m0"), -1);
  EXPECT_THROW(AvatarIndex("mx"), app::RuntimeError);
}

struct LoggedIn : ::testing::Test {
  // The screen size is overridden between Build and Start, so the form is laid out for it.
  void Start(QSize screen = QSize(1280, 1024)) {
    c = &h.Build(PlayerLine(h.server.Port()).Text());
    c->Forms().Screen().SetOverride(screen);
    c->Start();
    ASSERT_TRUE(h.AcceptLogin());
    h.Ticks(2);
  }
  // The server's message is settled and then given two ticks to be handled.
  void Feed(const GameMessage& m) {
    h.server.Send(m);
    h.Settle();
    h.Ticks(2);
  }
  ClientHarness h;
  Client* c = nullptr;
};

using UserInfoTest = LoggedIn;

TEST_F(UserInfoTest, CoinTierPicksTheReadyMark) {
  Start();
  struct Case {
    uint64_t coins;
    int gif;
  } cases[] = {{19999, 280}, {20000, 281}, {59999, 281}, {60000, 282}};
  for (const Case& k : cases) {
    Profile p;
    p.coins = k.coins;
    Feed(UserInfo(p));
    EXPECT_EQ(c->MainForm().OK[0].GetPicture().Bytes(), resources::GifResource(k.gif)) << k.coins;
  }
}

TEST_F(UserInfoTest, AvatarOfMZeroTakesTheErrorPathWithTheTagSet) {
  Start();
  Profile p;
  p.figure = "m0";
  Feed(UserInfo(p));
  EXPECT_FALSE(h.app.Ended());
  // The tag is set before the error path drops the rest.
  EXPECT_EQ(c->Score().Tou[0].Tag(), "-1");
  EXPECT_TRUE(c->MainForm().Nid[0].Caption().isEmpty()) << "the rest of the message is dropped";
  Feed(UserInfo(Profile{}));
  EXPECT_FALSE(c->MainForm().Nid[0].Caption().isEmpty()) << "the next message is handled";
}

TEST_F(UserInfoTest, WealthMultipleWithItsTopBitSetTakesTheErrorPath) {
  Start();
  Profile p;
  p.wealth = 50;
  Feed(UserInfo(p));
  ASSERT_EQ(c->MainForm().lbwealth.Caption(), "50");
  struct Case {
    const char* what;
    GameMessage m;
  } cases[] = {{"user information", UserInfo([] {
                  Profile q;
                  q.nickname = QStringLiteral("新名");
                  // Only the top bit is set.
                  q.wealth = 0x80000000u;
                  return q;
                }())},
               {"table state", TableState(false, false, INT32_MIN)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The table is inactive and the lobby minimized before each message, so the error path's
    // restore can be seen.
    c->session.g_bTableActive = false;
    MinimizeLobby(*c);
    Feed(k.m);
    EXPECT_FALSE(h.LobbyMinimized()) << "the dispatcher's error path restores the lobby";
    // The earlier multiple of 50 and its label survive both messages.
    EXPECT_EQ(c->profiles.isWealthMutiple, 50);
    EXPECT_EQ(c->MainForm().lbwealth.Caption(), "50");
    EXPECT_FALSE(h.app.Ended());
  }
  // The nickname read before the wealth field was shown, even though that message failed.
  EXPECT_EQ(c->MainForm().Nid[0].Caption(), QStringLiteral("[大侠] 新名"))
      << "what came before the wealth multiple is done";
}

TEST_F(UserInfoTest, PluginSwitchAndReadyMark) {
  Start();
  Profile p;
  p.ready = true;
  p.noPlugin = true;
  Feed(UserInfo(p));
  EXPECT_EQ(c->items.Prop_GameDllState, -1);
  EXPECT_TRUE(c->MainForm().OK[0].Visible());
}

TEST_F(UserInfoTest, WealthLabelPlacement) {
  struct Case {
    QSize screen;
    const char* value;
    double size, left, top;
  } cases[] = {
      {{1280, 1024}, "100", 13, 56 - 4, 519 + 3},
      {{1280, 1024}, "99", 18, 56, 518},
      {{800, 600}, "100", 13, 56 * 0.78125 - 4 * 0.78125 + 10, 516 * 0.78125 + 5 * 0.78125},
      {{800, 600}, "99", 18, 56 * 0.78125 + 8, 520 * 0.78125},
  };
  for (const Case& k : cases) {
    // Each case builds its own client, because the screen must be overridden before Start.
    ClientHarness hh;
    Client& client = hh.Build(PlayerLine(hh.server.Port()).Text());
    client.Forms().Screen().SetOverride(k.screen);
    client.Start();
    client.MainForm().lbwealth.SetCaption(k.value);
    PlaceWealthLabel(client);
    EXPECT_EQ(client.MainForm().lbwealth.FontSize(), k.size);
    EXPECT_DOUBLE_EQ(client.MainForm().lbwealth.Left(), k.left);
    EXPECT_DOUBLE_EQ(client.MainForm().lbwealth.Top(), k.top);
    EXPECT_TRUE(client.MainForm().Imgwealth.Visible());
  }
}

TEST_F(UserInfoTest, VoiceDrawGivesEachSeatOfOneSexItsOwnSet) {
  Start();
  // Twenty rounds of the draw must each give all four sets.
  for (int round = 0; round < 20; ++round) {
    // All four seats are set to sex 0 before each draw.
    for (int i = 0; i < 4; ++i) c->profiles.g_Players[i].Sex = 0;
    DrawVoices(*c);
    std::set<QString> sets;
    for (const PlayerInfo& p : c->profiles.g_Players) {
      EXPECT_EQ(p.Voice, "27");
      EXPECT_EQ(p.VoiceKind, 2);
      sets.insert(p.VoiceSet);
    }
    EXPECT_EQ(sets, (std::set<QString>{"10", "20", "30", "40"}));
  }
  c->profiles.g_Players[3].Sex = 5;
  // A seat of sex 5 is left out of the draw and keeps its set.
  c->profiles.g_Players[3].VoiceSet = "keep";
  DrawVoices(*c);
  EXPECT_EQ(c->profiles.g_strVoiceSet[3], "keep") << "another sex keeps its set";
}

}  // namespace
}  // namespace tobrin::core
