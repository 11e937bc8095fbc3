// ShowGameResult: collects the four result messages of a hand and builds the settlement sheet
// from them. Every step that fails (a bad index, a missing control, a conversion) is skipped and
// the sheet goes on with the next one; nothing is reported.

#include <algorithm>

#include "core/Client.h"
#include "core/General.h"
#include "core/Pictures.h"
#include "core/Tick.h"
#include "core/Ticker.h"
#include "core/VbText.h"
#include "items/PropBridge.h"
#include "platform/app/Checked.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/VbConvert.h"
#include "table/Cards.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"
#include "table/Settlement.h"
#include "table/TableProcedures.h"
#include "table/TableSounds.h"

namespace tobrin::table {

namespace {

// The sound paths are relative to the program's folder. StartNextHand plays the gain sound when
// the local seat's result (position 0) is above zero, and the loss sound otherwise, including a
// result of exactly zero.
const QString kGainSound = QStringLiteral("\\..\\common\\pk\\sys121.wav");
const QString kLossSound = QStringLiteral("\\..\\common\\pk\\sys150.wav");
constexpr int kReadySeconds = 12;
constexpr forms::OleColor kGreen = 0xFF00;
// This is the largest value a colour piece may name, 0xFFFFFF, the highest 24-bit RGB value.
constexpr double kLargestColour = 16777215;

// Runs one step of the sheet; a run-time error skips the rest of that step.
template <class Fn>
void Step(Fn&& fn) {
  // Only app::RuntimeError is swallowed here; any other exception still leaves the sheet.
  try {
    fn();
  } catch (const app::RuntimeError&) {
  }
}

int PositionOf(core::Client& c, uint8_t seatBit) {
  // The display position is counted from the local seat (custom[0]). The +4 keeps the difference
  // non-negative before the mask wraps it into 0..3. For example, bit indexes 1 (described) and 2
  // (local) give (1 + 4 - 2) & 3 = 3.
  return (core::BitIndex(seatBit & 15) + 4 - core::BitIndex(c.table.custom[0].SeatBit)) & 3;
}

// The plug-in's lines of column d; returns how many there were. The colour named last in the
// sheet carries over to a piece that names none.
int AddPropLines(core::Client& c, int d, forms::OleColor& lastColour, double& adjustment) {
  items::PropState& p = c.items;
  // This is a copy, because the state's text is cleared before the function returns.
  const QString text = p.g_strPropScoreText[d];
  if (text.isEmpty()) return 0;
  forms::ListBox& column = c.Score().State[d];
  // Each '|' piece may end in eight characters naming its colour. The colour step and the text
  // step run separately, so a failed colour still adds the text.
  const QStringList pieces = text.split(QLatin1Char('|'));
  for (QString piece : pieces) {
    Step([&] {
      double value = 0;
      bool number = true;
      try {
        value = text::ToDouble(piece.right(8));
      } catch (const app::RuntimeError&) {
        number = false;
      }
      // The last eight characters decide the colour. A number from 0 to 16777215 becomes the new
      // colour, and a value that does not convert reapplies the last colour. A number outside that
      // range leaves the column's colour as it was.
      if (number && value >= 0 && value <= kLargestColour) {
        lastColour = static_cast<forms::OleColor>(value);
        column.SetForeColor(lastColour);
      } else if (!number) {
        column.SetForeColor(lastColour);
      }
    });
    // A piece shorter than eight characters is added whole; its colour test above ran on the whole
    // piece.
    if (piece.size() >= 8) piece.chop(8);
    Step([&] { column.AddItem(piece); });
  }
  // The prize is handed to the caller, then the plug-in's state for this column is emptied so a
  // later sheet does not add it again.
  adjustment = p.g_dblPropScoreAdj[d];
  p.g_dblPropScoreAdj[d] = 0;
  p.g_strPropScoreText[d].clear();
  p.EraseBaoInfo();
  // Empty pieces count too, for example from "a||b". BuildSheet pads the shorter columns to the
  // largest count.
  return static_cast<int>(pieces.size());
}

// Shows the cards left in another seat's hand face up.
void RevealHand(core::Client& c, int d, const ResultFields& r) {
  SeatState& seat = c.table.custom[d];
  // CardCount takes the full cardsLeft, but at most 13 values are copied, since the message
  // carries 13 cards.
  seat.CardCount = r.cardsLeft;
  const int n = std::min<int>(r.cardsLeft, 13);
  for (int k = 0; k < n; ++k) Slot(seat, k).Value = r.cards[k];
  if (seat.CardCount >= 1) SortAndShowHand(c, static_cast<int16_t>(d), seat.CardCount);
}

void HideSuitColumns(core::Client& c) {
  MainForm& f = c.MainForm();
  for (forms::ControlArray<forms::Image>* column :
       {&f.Dianpai0, &f.Dianpai1, &f.Dianpai2, &f.Dianpai3}) {
    // Every image of each of the four control arrays is hidden, whatever indexes it holds.
    for (int i : column->Indexes()) (*column)[i].SetVisible(false);
  }
}

// The amounts of one block on the table, the ranking and the profile.
void ApplyAmounts(core::Client& c, int d, const ResultFields& r, const SheetBlock& b) {
  Hero& hero = c.Hero();
  MainForm& f = c.MainForm();
  core::PlayerInfo& player = c.profiles.g_Players[d];
  // Each update is its own step, so a failure in one (a missing list, say) still lets the total,
  // the counters and the purse change.
  Step([&] { hero.Grade[d].AddItem(b.rankingLine); });
  Step([&] {
    // This is the running total over the hands; signedAmount is positive only for the winner.
    c.table.g_dblTotalScore[d] += b.signedAmount;
    hero.sunScore[d].SetCaption(AmountText(c.table.g_dblTotalScore[d]));
  });
  Step([&] { c.table.g_dblSeatResult[d] = b.signedAmount; });
  Step([&] {
    if (r.Winner()) {
      player.Wins = app::Add32(player.Wins, 1);
    } else {
      player.Losses = app::Add32(player.Losses, 1);
    }
  });
  // The purse never goes below zero: 300 coins and a block of -500 leave 0.
  Step([&] { player.Coins = std::max(0.0, player.Coins + b.signedAmount); });
  Step([&] {
    // Levels outside 1..40 keep the previous caption, where LevelName would give an empty one.
    if (r.level >= 1 && r.level <= 40) {
      f.Level[d].SetCaption(LevelName(r.level));
      f.Level[d].ZOrder(0);
    }
  });
  Step([&] {
    f.Cash[d].SetCaption(core::VbStr(player.Coins) +
                         (r.currency == 1 ? QStringLiteral("金币") : QStringLiteral("金条")));
  });
}

void ShowScoreWindow(core::Client& c) {
  Score& score = c.Score();
  // The window is loaded before its captions and pictures are set.
  Step([&] { score.EnsureLoaded(); });
  for (int d = 0; d < 4; ++d) {
    Step([&] { score.ID[d].SetCaption(c.profiles.g_PlayerFaces[d].Nickname); });
    Step([&] {
      const QString& face = c.profiles.g_PlayerFaces[d].Face;
      // The face is read as a 16-bit number and used as an index into the head pictures. A face
      // that does not convert raises, which skips only this picture.
      if (!face.isEmpty())
        core::LoadGifById(score.Tou[d], c.images.g_strHeadGif[text::ToInt16(face)]);
    });
  }
  // In auto play the window is filled but not shown.
  if (c.window.g_bAutoPlay) return;
  Step([&] {
    CenterOnTableWindow(score);
    // It comes by itself, while the player may be typing.
    score.ShowWithoutActivation();
    score.ZOrder(0);
  });
}

void StartNextHand(core::Client& c) {
  MainForm& f = c.MainForm();
  Step([&] { core::SetTicker(c, 0, QStringLiteral("请点击【继续】按钮继续游戏！")); });
  Step([&] { core::SetTicker(c, 1, QStringLiteral("游戏将在15秒内开始")); });
  c.window.g_bBtnLocked[2] = false;
  c.session.g_bPlaying = false;
  c.session.g_bReadyPressed = false;
  c.session.g_bTablePrepared = false;
  c.session.g_bRoundOver = false;
  // A watcher gets no ready countdown; the hand flags above are cleared for everyone.
  if (!c.session.g_bWatching) {
    Step([&] {
      // This arms the ready task and starts the 12-second count, shown in green over its clock.
      core::ArmSlot(c, core::TASK_READY);
      c.tick.g_nCountdown = kReadySeconds;
      f.Number.SetCaption(QString::number(kReadySeconds));
      f.Number.SetForeColor(kGreen);
      f.Number.SetVisible(true);
      f.Time_Img.SetVisible(true);
      // The number over its clock.
      f.Time_Img.ZOrder(0);
      f.Number.ZOrder(0);
    });
  }
  Step([&] { PlayCardSound(c, c.table.g_dblSeatResult[0] > 0 ? kGainSound : kLossSound); });
}

void BuildSheet(core::Client& c) {
  SettlementState& s = c.table.settlement;
  MainForm& f = c.MainForm();
  Score& score = c.Score();
  WireScoreWindows(c);

  // The head: purses, stake, the plug-in's lines.
  for (int i = 0; i < 3; ++i) Step([&] { f.shanImage[i].SetVisible(false); });
  for (int d = 0; d < 4; ++d) {
    Step([&] {
      // Each column opens with the purse caption from before this hand; ApplyAmounts rewrites that
      // caption later.
      score.State[d].AddItem(QStringLiteral("初始：") + f.Cash[d].Caption());
      score.State[d].AddItem(QString());
    });
  }
  // The stake is read from the fourth message, bytes 8..11 big-endian.
  Step([&] { s.g_lngRoomStake = core::GetU32BE(s.g_bytResult[3], 8); });
  for (int d = 0; d < 4; ++d) {
    Step([&] {
      score.State[d].AddItem(QStringLiteral("房间底金：") + QString::number(s.g_lngRoomStake) +
                             QStringLiteral("金币"));
      score.State[d].AddItem(QString());
      // The colour is reset to 0 before the plug-in lines, whose pieces may name their own.
      score.State[d].SetForeColor(0);
    });
  }
  std::array<double, 4> adjustment{};
  std::array<int, 4> propLines{};
  // This colour is shared across the four columns. A column whose first piece names no colour
  // takes the last colour named in an earlier column.
  forms::OleColor lastColour = 0;
  for (int d = 0; d < 4; ++d) {
    Step([&] { propLines[d] = AddPropLines(c, d, lastColour, adjustment[d]); });
    Step([&] { f.Proponeself.ZOrder(0); });
  }
  // Every column is padded with blanks to the longest plug-in list, so the blocks below start on
  // the same row. For example, counts 2, 0, 3, 0 give 1, 3, 0 and 3 blanks.
  const int most = *std::max_element(propLines.begin(), propLines.end());
  for (int d = 0; d < 4; ++d) {
    for (int k = propLines[d]; k < most; ++k) Step([&] { score.State[d].AddItem(QString()); });
  }
  Step([&] { HideSuitColumns(c); });

  // One block per message, in arrival order.
  int receiver = 0;
  for (const core::GameMessage& m : s.g_bytResult) {
    const ResultFields r = ReadResult(m);
    const int d = PositionOf(c, r.seatBit);
    if (r.subsidySeat != 0) receiver = PositionOf(c, r.subsidySeat);
    SheetTerms t;
    t.yang7 = c.table.g_bYang7;
    t.wealthText = c.hand.g_strWealthText;
    t.wealthMultiple = c.profiles.isWealthMutiple;
    t.winNote = c.hand.g_strWinNote;
    t.winNoteOnly = c.hand.g_nWinNoteOnly;
    t.stake = s.g_lngRoomStake;
    t.subsidyReceiver = d == receiver;
    t.propAdjustment = adjustment[d];
    const SheetBlock b = BuildBlock(r, t);
    forms::ListBox& column = score.State[d];
    Step([&] { column.AddItem(b.lines.front()); });
    // The local seat (position 0) is not revealed; other seats' hands appear after their first
    // line.
    if (d > 0) Step([&] { RevealHand(c, d, r); });
    for (qsizetype i = 1; i < b.lines.size(); ++i) Step([&] { column.AddItem(b.lines[i]); });
    // Column d + 4 holds the final lines.
    Step([&] { score.State[d + 4].AddItem(b.finalLine); });
    ApplyAmounts(c, d, r, b);
  }

  // The hand's record and the windows.
  Step([&] { c.session.g_nHandNo = app::Add16(c.session.g_nHandNo, 1); });
  Step([&] { c.Hero().Num.AddItem(core::PadLeft(QString::number(c.session.g_nHandNo), 12)); });
  // The ranking shows its newest hand, as it does when it opens with long lists.
  Step([&] {
    Hero& hero = c.Hero();
    for (forms::ListBox* list :
         {&hero.Num, &hero.Grade[0], &hero.Grade[1], &hero.Grade[2], &hero.Grade[3]}) {
      if (list->ListCount() > 0) list->SetTopIndex(list->ListCount() - 1);
    }
  });
  // The count goes back to 0 only here, so the next hand's first message lands in slot 0.
  s.g_nResultCount = 0;
  ShowScoreWindow(c);

  StartNextHand(c);
  // The record is saved after the reset for the next hand, under the hand number just raised.
  Step([&] { SaveHandRecord(c, c.session.g_nHandNo); });
  items::PropState& p = c.items;
  // On exit-after-show, the plug-in exits only when its state is above zero; otherwise the
  // end-show state becomes 2.
  if (p.Prop_bExitAfterShow) {
    if (p.Prop_GameDllState > 0) Step([&] { items::ExitGameDll(c, 0); });
  } else {
    p.Prop_nEndShowState = 2;
  }
}

}  // namespace

void ShowGameResult(core::Client& c, const core::GameMessage& message) {
  SettlementState& s = c.table.settlement;
  // A count outside 0..3 restarts the collection at slot 0. With counts 0, 1 and 2 the function
  // only stores the message. The fourth message makes the count 4 and builds the sheet, which sets
  // the count back to 0.
  if (s.g_nResultCount < 0 || s.g_nResultCount > 3) s.g_nResultCount = 0;
  s.g_bytResult[s.g_nResultCount] = message;
  s.g_nResultCount = static_cast<int16_t>(s.g_nResultCount + 1);
  if (s.g_nResultCount < 4) return;
  BuildSheet(c);
}

}  // namespace tobrin::table
