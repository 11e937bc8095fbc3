// The settlement's arithmetic and texts: the fields of a result message, the lines of one block
// with its multipliers, caps, wealth multiple, subsidy and final amount, and the level names.

#include <gtest/gtest.h>

#include "core/GameMessage.h"
#include "table/Settlement.h"

namespace tobrin::table {
namespace {

// Builds a third-place result with 12 covered points, which is below the lowest threshold of 30,
// so its covered-points line carries no multiplier. Callers set only the subtotal and the final
// amount.
ResultFields Loser(double subtotal, double amount) {
  ResultFields r;
  r.place = 3;
  r.coveredPoints = 12;
  r.subtotal = subtotal;
  r.amount = amount;
  return r;
}

// A winner differs from Loser only in first place and a win rate of 45, which the winner's note
// shows as 45%.
ResultFields Winner(double subtotal, double amount) {
  ResultFields r = Loser(subtotal, amount);
  r.place = 1;
  r.winRate = 45;
  return r;
}

TEST(Settlement, ReadsEveryFieldOfAResultMessage) {
  // The message starts all zero, so every byte not written below reads as zero. That is why
  // cards[2] is expected to be 0.
  core::GameMessage m{};
  m[core::kCommandByte] = core::CmdResult;
  m[core::kSeatByte] = 0xF4;  // only the low nibble names the seat
  core::PutU32BE(m, 8, 0x80000001u);
  m[15] = 1;
  m[16] = 2;
  m[18] = 1;
  m[19] = 0x28;
  // The cards are written with PutU32, not the big-endian writer used for the stake, and they come
  // back as the same integers.
  core::PutU32(m, 20, 0x0A000308u);
  core::PutU32(m, 24, 0x7F000D01u);
  m[72] = 40;
  m[73] = 77;
  m[74] = 1;
  m[75] = 2;
  m[76] = 1;
  core::PutU64(m, 77, 0x20000000000001ull);  // above 2^53: read into a double
  // This is 2^32, one past the largest 32-bit unsigned value, so the amount must be read wider
  // than 32 bits to give 4294967296.
  core::PutU64(m, 85, 4'294'967'296ull);
  m[102] = 9;
  m[103] = 88;
  const ResultFields r = ReadResult(m);
  EXPECT_EQ(r.seatBit, 4);
  EXPECT_EQ(r.stake, 0x80000001u) << "big-endian and unsigned";
  EXPECT_EQ(r.currency, 1);
  EXPECT_EQ(r.cardsLeft, 2);
  EXPECT_TRUE(r.subsidyGain);
  EXPECT_EQ(r.subsidySeat, 0x28);
  EXPECT_EQ(r.cards[0], 0x0A000308);
  EXPECT_EQ(r.cards[1], 0x7F000D01);
  EXPECT_EQ(r.cards[2], 0);
  EXPECT_EQ(r.level, 40);
  EXPECT_EQ(r.coveredPoints, 77);
  EXPECT_TRUE(r.cleanHand);
  EXPECT_TRUE(r.daoLa7);
  EXPECT_TRUE(r.Winner());
  // The expectation converts the same integer, so it holds whatever double 2^53 + 1 rounds to.
  EXPECT_EQ(r.subtotal, static_cast<double>(0x20000000000001ull));
  EXPECT_EQ(r.amount, 4294967296.0);
  EXPECT_TRUE(r.capped);
  EXPECT_EQ(r.winRate, 88);
}

TEST(Settlement, CoveredPointsCarryTheirMultiplier) {
  // Each threshold is tried on both sides. 30, 50 and 70 open the ×2, ×4 and ×8 bands, 29 and
  // below get no multiplier, and 255 is the largest byte.
  const std::pair<uint8_t, const char*> cases[] = {
      {255, "扣牌分:  255  ×8"}, {70, "扣牌分:  70  ×8"}, {69, "扣牌分:  69  ×4"},
      {50, "扣牌分:  50  ×4"},   {49, "扣牌分:  49  ×2"}, {30, "扣牌分:  30  ×2"},
      {29, "扣牌分:  29"},       {0, "扣牌分:  0"}};
  for (const auto& [points, line] : cases) {
    ResultFields r = Loser(0, 0);
    r.coveredPoints = points;
    // Index 1 is the covered-points line, after the block's leading empty line.
    EXPECT_EQ(BuildBlock(r, SheetTerms()).lines[1], QString::fromUtf8(line)) << int(points);
  }
}

TEST(Settlement, ALoserBlockWithoutWealthMultiple) {
  // The subtotal and the amount are both 100. Without a wealth multiple, the total line shows the
  // subtotal, negated for a loser.
  ResultFields r = Loser(100, 100);
  r.coveredPoints = 35;
  r.cleanHand = true;
  r.daoLa7 = true;
  r.capped = true;
  SheetTerms t;
  t.yang7 = true;
  const SheetBlock b = BuildBlock(r, t);
  // Each multiplier line ends with a space. A loser's sign and number are split as "- 100", while
  // the ranking line below writes -100 with no space.
  const QStringList want = {"",
                            "扣牌分:  35  ×2",
                            "",
                            "净手  ×2 ",
                            "",
                            "倒拉七  ×4 ",
                            "",
                            "第3名",
                            "",
                            "扬7 × 2",
                            "  游戏封顶",
                            "",
                            "总分：- 100金币",
                            "",
                            "",
                            "",
                            "",
                            "最终分：- 100金币"};
  EXPECT_EQ(b.lines, want);
  EXPECT_EQ(b.finalLine, "最终分：- 100金币");
  EXPECT_EQ(b.rankingLine, "-100");
  EXPECT_EQ(b.signedAmount, -100);
}

TEST(Settlement, AWinnerBlockWithWealthMultipleCapAndNote) {
  // The final 600 is the amount 590 plus the propAdjustment of 10, and here it equals the total of
  // 300 × 2. The subtotal and wealth lines sit between two rules because a multiple is set.
  ResultFields r = Winner(300, 590);
  r.capped = true;
  SheetTerms t;
  t.wealthText = "2";
  t.wealthMultiple = 2;
  t.winNote = "本局胜率";
  t.propAdjustment = 10;
  const SheetBlock b = BuildBlock(r, t);
  const QStringList want = {"",
                            "扣牌分:  12",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "第1名",
                            "",
                            "",
                            "",
                            "---------------------",
                            "小计： 300金币",
                            "财富加倍 ×2",
                            "---------------------",
                            "",
                            "总分：600金币",
                            "    金币封顶",
                            "",
                            "",
                            "本局胜率45%",
                            "最终分：600金币"};
  EXPECT_EQ(b.lines, want) << "the winner's cap is the coin cap, its final amount has the prize";
  EXPECT_EQ(b.rankingLine, "600");
  EXPECT_EQ(b.signedAmount, 600);
}

// The lines from the subtotal down, for the wealth terms.
TEST(Settlement, WealthMultipleOnlyWhereBothSidesHaveOne) {
  struct Case {
    const char* text;
    int32_t multiple;
    double subtotal;
    QStringList lines;  // from the line after "第3名"'s blank, without the 扬7 and cap lines
  };
  const QString rule = "---------------------";
  // The ×N line and its rules need a nonzero multiple and a text that reads as a nonzero number.
  // The total still uses the text's number when the multiple is 0, so "3" with 0 gives - 300. A
  // text that does not read leaves the subtotal unchanged. A zero total is written " 0" with a
  // space, but the zero subtotal is "0" without one.
  const Case cases[] = {
      {"2", 5, 100, {rule, "小计：- 100金币", "财富加倍 ×2", rule, "", "总分：- 200金币"}},
      {"2", 5, 0, {rule, "小计：0金币", "财富加倍 ×2", rule, "", "总分： 0金币"}},
      {"1", 0, 100, {"", "总分：- 100金币"}},
      {"3", 0, 100, {"", "总分：- 300金币"}},  // the product is taken for every block
      {"0", 5, 100, {"", "总分： 0金币"}},
      {"abc", 5, 100, {"", "总分：- 100金币"}},    // no number: the total stays the subtotal
      {"40000", 5, 100, {"", "总分：- 100金币"}},  // beyond 16 bits: the same
      {"", 5, 100, {"", "总分：- 100金币"}},
  };
  for (const Case& k : cases) {
    SheetTerms t;
    t.wealthText = k.text;
    t.wealthMultiple = k.multiple;
    const QStringList lines = BuildBlock(Loser(k.subtotal, 0), t).lines;
    // Index 11 follows the 扬7 and cap places, so the slice starts at the first line the wealth
    // terms can change.
    EXPECT_EQ(lines.mid(11, k.lines.size()), k.lines) << k.text << " " << k.multiple;
  }
}

TEST(Settlement, SubsidyAndFinalLines) {
  struct Case {
    bool winner;
    double amount;
    uint8_t subsidyByte;
    bool receiver;
    bool gain;
    uint32_t stake;
    const char* subsidy;
    const char* final;
    const char* ranking;
  };
  // A nonzero subsidy byte shows the line: a receiver gets + three times the stake (3 × 100 =
  // 300), anyone else - the stake. A loser's final line turns positive only when it is both
  // receiver and gain, yet the ranking line stays -120 in every loser case. An amount of 0 reads "
  // 0" whatever the flags.
  const Case cases[] = {
      {false, 120, 4, true, true, 100, "补助  +300金币", "最终分：120金币", "-120"},
      {false, 120, 4, true, false, 100, "补助  +300金币", "最终分：- 120金币", "-120"},
      {false, 120, 4, false, true, 100, "补助  -100金币", "最终分：- 120金币", "-120"},
      {false, 0, 4, true, true, 100, "补助  +300金币", "最终分： 0金币", "0"},
      {false, 0, 0, false, false, 100, "", "最终分： 0金币", "0"},
      {true, 500, 2, false, false, 100, "补助  -100金币", "最终分：500金币", "500"},
      // Three times a stake above 2^31 / 3 is counted without overflow.
      {false, 7, 1, true, false, 1'000'000'000, "补助  +3000000000金币", "最终分：- 7金币", "-7"},
      {false, 7, 1, false, false, 4'294'967'295u, "补助  -4294967295金币", "最终分：- 7金币", "-7"},
  };
  for (const Case& k : cases) {
    ResultFields r = k.winner ? Winner(0, k.amount) : Loser(0, k.amount);
    r.subsidySeat = k.subsidyByte;
    r.subsidyGain = k.gain;
    SheetTerms t;
    t.stake = k.stake;
    t.subsidyReceiver = k.receiver;
    const SheetBlock b = BuildBlock(r, t);
    SCOPED_TRACE(k.final);
    EXPECT_EQ(b.lines[15], QString::fromUtf8(k.subsidy)) << "line 20 of the block";
    EXPECT_EQ(b.finalLine, QString::fromUtf8(k.final));
    // The block's last line is the final line in every case, with or without a subsidy line.
    EXPECT_EQ(b.lines.back(), b.finalLine);
    EXPECT_EQ(b.rankingLine, QString::fromUtf8(k.ranking));
  }
}

TEST(Settlement, TheWinnersNoteHasThreeForms) {
  // winNoteOnly 0 writes the note followed by the win rate, 1 writes the note alone, and 2 drops
  // the line, leaving the block one line shorter.
  SheetTerms t;
  t.winNote = "胜率";
  t.winNoteOnly = 0;
  QStringList full = BuildBlock(Winner(0, 5), t).lines;
  EXPECT_EQ(full[full.size() - 2], "胜率45%");
  t.winNoteOnly = 1;
  QStringList only = BuildBlock(Winner(0, 5), t).lines;
  EXPECT_EQ(only[only.size() - 2], "胜率");
  t.winNoteOnly = 2;
  QStringList none = BuildBlock(Winner(0, 5), t).lines;
  EXPECT_EQ(none.size(), full.size() - 1);
  EXPECT_EQ(none[none.size() - 2], "") << "the subsidy's empty line";
  t.winNoteOnly = 0;
  // A loser's block is as long as the winner's full one, with an empty line where the note would
  // stand.
  QStringList loser = BuildBlock(Loser(0, 5), t).lines;
  EXPECT_EQ(loser.size(), full.size());
  EXPECT_EQ(loser[loser.size() - 2], "") << "no note for the others";
}

TEST(Settlement, TheCapLinesBelongToTheirPlace) {
  // For a loser, capped shows the game cap at index 10. A winner's cap is the coin cap at index
  // 13, shown only with a nonzero wealth multiple, here 3, even though the text "0" adds no
  // multiplier lines.
  ResultFields loser = Loser(10, 10);
  loser.capped = true;
  SheetTerms t;
  EXPECT_EQ(BuildBlock(loser, t).lines[10], "  游戏封顶");
  ResultFields winner = Winner(10, 10);
  winner.capped = true;
  EXPECT_EQ(BuildBlock(winner, t).lines[10], "");
  EXPECT_EQ(BuildBlock(winner, t).lines[13], "") << "no coin cap without a wealth multiple";
  t.wealthMultiple = 3;
  t.wealthText = "0";
  EXPECT_EQ(BuildBlock(winner, t).lines[13], "    金币封顶");
}

TEST(Settlement, AmountsArePlainDecimalIntegers) {
  // -0.0 gives "0" with no minus, and 1e15 is written out with no exponent. 18446744073709551615
  // is not a double, so it rounds to 2^64 and prints as 18446744073709551616. A fraction is kept.
  EXPECT_EQ(AmountText(0), "0");
  EXPECT_EQ(AmountText(-0.0), "0");
  EXPECT_EQ(AmountText(20000), "20000");
  EXPECT_EQ(AmountText(-350), "-350");
  EXPECT_EQ(AmountText(1e15), "1000000000000000");
  EXPECT_EQ(AmountText(18446744073709551615.0), "18446744073709551616");
  EXPECT_EQ(AmountText(12.5), "12.5") << "a plug-in prize may bring a fraction";
}

TEST(Settlement, LevelNames) {
  // Levels 1 to 40 use Chinese numerals, with 10, 20, 30 and 40 written as tens alone. 0 and 41,
  // outside that range, give an empty name.
  const std::pair<int, const char*> cases[] = {
      {1, "第一级"},      {9, "第九级"},    {10, "第十级"},
      {11, "第十一级"},   {19, "第十九级"}, {20, "第二十级"},
      {21, "第二十一级"}, {30, "第三十级"}, {39, "第三十九级"},
      {40, "第四十级"},   {0, ""},          {41, ""}};
  for (const auto& [level, name] : cases) {
    EXPECT_EQ(LevelName(level), QString::fromUtf8(name)) << level;
  }
}

}  // namespace
}  // namespace tobrin::table
