/*
 * Turns a settlement message into one seat's score column. ReadResult copies fixed byte offsets
 * into ResultFields. BuildBlock combines those fields with the SheetTerms to make the column's
 * lines, the final line, the ranking text and the signed amount. LevelName and AmountText format
 * levels and coin amounts. A wealth text that is not a number leaves the total at the subtotal.
 */
#include "table/Settlement.h"

#include <cmath>

#include "core/MessageFields.h"
#include "core/VbText.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/VbConvert.h"

namespace tobrin::table {

namespace {

const QString kRule = QStringLiteral("---------------------");  // 21 hyphens
const QString kCoins = QStringLiteral("金币");

QString CoveredPointsLine(uint8_t points) {
  QString line = QStringLiteral("扣牌分:  ") + QString::number(points);
  // Thresholds are checked from the highest down. 55 points gives ×4, 70 gives ×8, and 29 gives no
  // multiple.
  if (points >= 70) return line + QStringLiteral("  ×8");
  if (points >= 50) return line + QStringLiteral("  ×4");
  if (points >= 30) return line + QStringLiteral("  ×2");
  return line;
}

// "label" & amount & "金币" with the loser's minus: minus for a non-zero amount, else the text
// for zero.
QString LoserLine(const QString& label, double amount, const QString& zeroLabel) {
  // An amount of 300 gives the label, "- 300", then the coin word. Zero gives the zero label, "0",
  // then the coin word.
  if (amount != 0) return label + QStringLiteral("- ") + AmountText(amount) + kCoins;
  return zeroLabel + AmountText(amount) + kCoins;
}

}  // namespace

ResultFields ReadResult(const core::GameMessage& m) {
  ResultFields r;
  r.seatBit = m[core::kSeatByte] & 15;
  r.stake = core::GetU32BE(m, 8);
  r.currency = m[15];
  r.cardsLeft = m[16];
  r.subsidyGain = m[18] != 0;
  r.subsidySeat = m[19];
  // 13 cards of 4 bytes fill bytes 20..71, so the level follows at 72.
  for (int k = 0; k < 13; ++k) r.cards[k] = static_cast<int32_t>(core::GetU32(m, 20 + 4 * k));
  r.level = m[72];
  r.coveredPoints = m[73];
  r.cleanHand = m[74] != 0;
  r.daoLa7 = m[75] != 0;
  r.place = m[76];
  r.subtotal = core::ReadU64(m, 77);
  r.amount = core::ReadU64(m, 85);
  r.capped = m[102] != 0;
  r.winRate = m[103];
  return r;
}

bool ReadWealthFactor(const QString& text, int16_t& factor) {
  try {
    // factor is written only on success, and on failure it keeps the caller's value.
    factor = text::ToInt16(text);
    return true;
  } catch (const app::RuntimeError&) {
    return false;
  }
}

SheetBlock BuildBlock(const ResultFields& r, const SheetTerms& t) {
  SheetBlock b;
  QStringList& l = b.lines;
  const bool winner = r.Winner();
  // Empty strings are still appended, so every item of the block keeps a fixed line.
  l << QString() << CoveredPointsLine(r.coveredPoints) << QString();
  l << (r.cleanHand ? QStringLiteral("净手  ×2 ") : QString()) << QString();
  l << (r.daoLa7 ? QStringLiteral("倒拉七  ×4 ") : QString()) << QString();
  l << QStringLiteral("第") + QString::number(r.place) + QStringLiteral("名") << QString();
  l << (t.yang7 ? QStringLiteral("扬7 × 2") : QString());
  l << (!winner && r.capped ? QStringLiteral("  游戏封顶") : QString());

  // A wealth text that is no number leaves the total at the subtotal and shows no multiple.
  int16_t factor = 0;
  const bool hasFactor = ReadWealthFactor(t.wealthText, factor);
  // A factor of 0 makes the total 0. A subtotal of 500 with wealth text "2" gives 1000.
  const double total = hasFactor ? r.subtotal * factor : r.subtotal;
  // The subtotal and multiple lines appear only when the factor parses, is non-zero, and
  // wealthMultiple is non-zero.
  if (hasFactor && factor != 0 && t.wealthMultiple != 0) {
    l << kRule;
    l << (winner ? QStringLiteral("小计： ") + AmountText(r.subtotal) + kCoins
                 : LoserLine(QStringLiteral("小计："), r.subtotal, QStringLiteral("小计：")));
    l << QStringLiteral("财富加倍 ×") + t.wealthText << kRule;
  }
  l << QString();
  l << (winner ? QStringLiteral("总分：") + AmountText(total) + kCoins
               : LoserLine(QStringLiteral("总分："), total, QStringLiteral("总分： ")));
  l << (winner && t.wealthMultiple != 0 && r.capped ? QStringLiteral("    金币封顶") : QString());
  l << QString();
  // No subsidy seat leaves a blank line. Otherwise the receiver sees plus three stakes and every
  // other seat minus one, so a stake of 100 shows +300 or −100.
  if (r.subsidySeat == 0) {
    l << QString();
  } else if (t.subsidyReceiver) {
    // Three times the stake can pass 2^31 for a legitimate stake: counted in 64 bits.
    l << QStringLiteral("补助  +") + QString::number(3 * static_cast<uint64_t>(t.stake)) + kCoins;
  } else {
    l << QStringLiteral("补助  -") + QString::number(t.stake) + kCoins;
  }
  if (winner) {
    // With winNoteOnly 0 the note carries the win rate and a percent sign, and with 1 the note
    // appears alone. Any other value adds no line.
    if (t.winNoteOnly == 0) {
      l << t.winNote + QString::number(r.winRate) + QStringLiteral("%");
    } else if (t.winNoteOnly == 1) {
      l << t.winNote;
    }
  } else {
    l << QString();
  }

  double amount = r.amount;
  if (winner) {
    // A winner's amount includes propAdjustment: 1200 plus 50 gives 1250 on the final line, the
    // ranking and signedAmount.
    amount += t.propAdjustment;
    b.finalLine = QStringLiteral("最终分：") + AmountText(amount) + kCoins;
    b.rankingLine = AmountText(amount);
    b.signedAmount = amount;
  } else {
    // A loser's final line loses its minus only when the amount is non-zero, subsidyGain is set
    // and this seat receives the subsidy. The ranking text and signedAmount stay negative.
    if (amount != 0 && r.subsidyGain && t.subsidyReceiver) {
      b.finalLine = QStringLiteral("最终分：") + AmountText(amount) + kCoins;
    } else {
      b.finalLine = LoserLine(QStringLiteral("最终分："), amount, QStringLiteral("最终分： "));
    }
    b.rankingLine = amount != 0 ? QStringLiteral("-") + AmountText(amount) : AmountText(amount);
    b.signedAmount = -amount;
  }
  b.amount = amount;
  l << b.finalLine;
  return b;
}

QString LevelName(int level) {
  static const QString kDigits[] = {QString(),
                                    QStringLiteral("一"),
                                    QStringLiteral("二"),
                                    QStringLiteral("三"),
                                    QStringLiteral("四"),
                                    QStringLiteral("五"),
                                    QStringLiteral("六"),
                                    QStringLiteral("七"),
                                    QStringLiteral("八"),
                                    QStringLiteral("九")};
  // Only levels 1..40 get a name. 23 gives tens 2 and ones 3, or 二十三. 10 gives just 十, since
  // kDigits[0] is empty. 15 gives 十五.
  if (level < 1 || level > 40) return {};
  const int tens = level / 10, ones = level % 10;
  QString numeral;
  if (tens > 1) numeral += kDigits[tens];
  if (tens > 0) numeral += QStringLiteral("十");
  numeral += kDigits[ones];
  return QStringLiteral("第") + numeral + QStringLiteral("级");
}

QString AmountText(double amount) {
  if (amount == 0) return QStringLiteral("0");  // never "-0"
  // Whole finite amounts print without decimals or exponent, so 1e15 prints as 16 digits.
  // Fractions go through VbStr.
  if (std::isfinite(amount) && amount == std::trunc(amount)) {
    return QString::number(amount, 'f', 0);
  }
  return core::VbStr(amount);
}

}  // namespace tobrin::table
