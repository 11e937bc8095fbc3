/*
 * Checks the byte layout of the GameMessage builders: ready, leave, keep-alive, login, reconnect
 * and chat text. Each test reads the bytes a builder sets. ExpectZeroExcept then requires every
 * other byte of the kMessageSize message to be zero, so stray writes are caught.
 */
#include "core/Commands.h"

#include <gtest/gtest.h>

#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"

namespace tobrin::core {
namespace {

// Every byte outside `set` is zero.
void ExpectZeroExcept(const GameMessage& m, std::initializer_list<int> set) {
  for (int i = 0; i < kMessageSize; ++i) {
    // Indices listed in set are skipped, and every other byte must be 0.
    if (std::find(set.begin(), set.end(), i) != set.end()) continue;
    EXPECT_EQ(m[i], 0) << "byte " << i;
  }
}

TEST(CommandsTest, ReadyLeaveAndKeepAliveCarryOnlyTheirBytes) {
  GameMessage ready = BuildReady(4, true);
  // Ready and leave both put 16 in byte 3 and the given number in byte 6; only the ready form adds
  // a 1 in byte 15.
  EXPECT_EQ(ready[3], 16);
  EXPECT_EQ(ready[6], 4);
  EXPECT_EQ(ready[15], 1);
  ExpectZeroExcept(ready, {3, 6, 15});
  GameMessage leave = BuildReady(8, false);
  EXPECT_EQ(leave[6], 8);
  ExpectZeroExcept(leave, {3, 6});
  GameMessage alive = BuildKeepAlive(2);
  EXPECT_EQ(alive[3], 24);
  EXPECT_EQ(alive[6], 2);
  ExpectZeroExcept(alive, {3, 6});
}

TEST(CommandsTest, LoginWritesAccountThenTicketOneBytePerCharacter) {
  GameMessage m = BuildLogin("abc", "xyz");
  EXPECT_EQ(m[3], 18);
  // Byte 14 is 1. The account starts at byte 16 and the ticket at byte 32.
  EXPECT_EQ(m[14], 1);
  EXPECT_EQ(m[16], 'a');
  EXPECT_EQ(m[18], 'c');
  EXPECT_EQ(m[32], 'x');
  EXPECT_EQ(m[34], 'z');
  ExpectZeroExcept(m, {3, 14, 16, 17, 18, 32, 33, 34});

  // An account id over 16 characters is overwritten by the ticket from byte 32 on.
  GameMessage longId = BuildLogin(QString(20, 'a'), "T");
  // Twenty 'a's fill bytes 16 to 35, and the ticket "T" replaces byte 32 only. Bytes 33 to 35 keep
  // 'a' and byte 36 stays 0.
  EXPECT_EQ(longId[31], 'a');
  EXPECT_EQ(longId[32], 'T');
  EXPECT_EQ(longId[33], 'a');
  EXPECT_EQ(longId[35], 'a');
  EXPECT_EQ(longId[36], 0);
}

TEST(CommandsTest, LoginTextThatDoesNotFitRaises) {
  // 256 account characters and 240 ticket characters are the largest accepted. One more raises,
  // and so does a character that is not a single byte.
  EXPECT_NO_THROW(BuildLogin(QString(256, 'a'), QString(240, 'b')));
  EXPECT_THROW(BuildLogin(QString(257, 'a'), ""), app::RuntimeError);
  EXPECT_THROW(BuildLogin("a", QString(241, 'b')), app::RuntimeError);
  EXPECT_THROW(BuildLogin(QStringLiteral("张"), "t"), app::RuntimeError);
}

TEST(CommandsTest, ReconnectKeepsLoginBytesAndAddsTokenAndGameId) {
  GameMessage m = BuildLogin("abc", "xyz");
  const uint8_t token[2] = {0x12, 0xEF};
  // The game id is written little-endian at bytes 268 to 271: 0x12345680 gives 80 56 34 12. The
  // command byte changes from 18 to 28.
  MakeReconnect(m, token, static_cast<int32_t>(0x12345680));
  EXPECT_EQ(m[3], 28);
  EXPECT_EQ(m[14], 1);
  EXPECT_EQ(m[16], 'a');
  EXPECT_EQ(m[32], 'x');
  EXPECT_EQ(m[260], 0x12);
  EXPECT_EQ(m[261], 0xEF);
  EXPECT_EQ(m[268], 0x80);
  EXPECT_EQ(m[269], 0x56);
  EXPECT_EQ(m[270], 0x34);
  EXPECT_EQ(m[271], 0x12);
}

TEST(CommandsTest, ChatPackingCutsAtHundredCharactersAndZeroFills) {
  struct Case {
    QString text;
    int lastTextByte;
  } cases[] = {
      {QString(120, 'x'), 115},
      {QString(100, QChar(0x4E2D)), 215},  // 中: two bytes each
      {QStringLiteral("a中b"), 19},
  };
  for (const Case& c : cases) {
    GameMessage m;
    // The 0xAA fill shows which bytes PackChatText wrote and that it zero-fills everything after
    // the text.
    m.fill(0xAA);
    PackChatText(m, c.text);
    QByteArray expected = text::ToGbk(c.text.left(100));
    ASSERT_EQ(expected.size(), c.lastTextByte - 15);
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(m[16 + i], uint8_t(expected[i]));
    for (int i = c.lastTextByte + 1; i < kMessageSize; ++i) ASSERT_EQ(m[i], 0) << i;
    EXPECT_EQ(m[15], 0xAA) << "bytes before the text are the caller's";
  }
}

}  // namespace
}  // namespace tobrin::core
