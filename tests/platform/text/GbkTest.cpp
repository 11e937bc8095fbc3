/*
 * Checks GBK conversion in both directions. Unencodable characters and undecodable bytes both
 * become '?'. AnsiCode and AnsiChar map between a character and a signed 16-bit code with the lead
 * byte high, and DisplayColumns counts double-byte characters as two columns.
 */
#include <gtest/gtest.h>

#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"

namespace tobrin::text {
namespace {

// Each int is truncated to one char, so values 0x80–0xFF become negative chars with the intended
// bit pattern.
QByteArray Bytes(std::initializer_list<int> b) {
  QByteArray out;
  for (int v : b) out.append(static_cast<char>(v));
  return out;
}

TEST(GbkTest, ChineseTextGoesBothWaysLeadByteFirst) {
  const QString text = QStringLiteral("A中文€");
  // The euro sign is the single byte 0x80, while each Chinese character is a lead byte followed by
  // a trail byte.
  const QByteArray bytes = Bytes({0x41, 0xD6, 0xD0, 0xCE, 0xC4, 0x80});
  EXPECT_EQ(ToGbk(text), bytes);
  EXPECT_EQ(FromGbk(bytes), text);
}

TEST(GbkTest, UnrepresentableCharactersAreWrittenAsQuestionMarks) {
  // A Thai letter, an emoji (two UTF-16 units) and a lone surrogate.
  const QString text = QString::fromUtf8("\u0E01x\U0001F600") + QChar(0xDC00);
  EXPECT_EQ(ToGbk(text), QByteArray("?x???"));
}

TEST(GbkTest, BytesThatStartNoCharacterDecodeAsQuestionMarks) {
  struct Case {
    QByteArray in;
    QString out;
  } cases[] = {
      {Bytes({0xFF}), "?"},
      {Bytes({0x41, 0xB0}), "A?"},         // lead byte at the end
      {Bytes({0x81, 0x30, 0x42}), "?0B"},  // no trail: the next byte stands alone
      {Bytes({0xAA, 0xA1}), "??"},         // user-defined area
      {Bytes({0x00, 0x41}), QString(QChar(0)) + "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(FromGbk(c.in), c.out) << c.in.toHex().constData();
}

TEST(GbkTest, EveryDecodablePairEncodesBackToItself) {
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      QByteArray in = Bytes({lead, trail});
      QString s = FromGbk(in);
      if (s.size() != 1) continue;
      ++pairs;
      ASSERT_EQ(ToGbk(s), in) << in.toHex().constData();
      // The cast wraps because every lead is at least 0x81; for example 0xD6D0 becomes -10544.
      ASSERT_EQ(AnsiCode(s[0]), static_cast<int16_t>(lead * 256 + trail));
      ASSERT_FALSE(IsSingleByte(s[0]));
    }
  }
  // More than 21000 pairs must decode, so a largely missing table fails here.
  EXPECT_GT(pairs, 21000);
}

TEST(GbkTest, AnsiCodeAndAnsiCharAreInverse) {
  struct Case {
    QString ch;
    int16_t code;
  } cases[] = {
      {"A", 65},
      {QStringLiteral("€"), 128},
      {QStringLiteral("中"), static_cast<int16_t>(0xD6D0)},
      {QStringLiteral("啊"), static_cast<int16_t>(0xB0A1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiCode(c.ch[0]), c.code) << c.ch.toStdString();
    EXPECT_EQ(AnsiChar(c.code), c.ch);
  }
  // 63 is '?', the same replacement ToGbk uses.
  EXPECT_EQ(AnsiCode(QChar(0x0E01)), 63) << "unrepresentable";
  EXPECT_EQ(AnsiChar(0xB0A1), QStringLiteral("啊")) << "the unsigned form of a code";
  EXPECT_EQ(AnsiChar(0x4142), "AB") << "a pair that is no character";
  // A code beyond 16 bits raises a RuntimeError rather than being truncated.
  EXPECT_THROW(AnsiChar(0x10000), app::RuntimeError);
}

TEST(GbkTest, DoubleByteCharactersTakeTwoColumns) {
  EXPECT_EQ(DisplayColumns(""), 0);
  // The euro sign is single-byte and takes one column; the unencodable Thai letter counts as one
  // column, like its '?'.
  EXPECT_EQ(DisplayColumns(QString::fromUtf8("a中€\u0E01")), 1 + 2 + 1 + 1);
  EXPECT_TRUE(IsSingleByte(QChar(0xD800)));
}

}  // namespace
}  // namespace tobrin::text
