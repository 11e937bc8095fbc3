// ShowOtherPlay and ShowOtherKouPai: what the turn message shows of a seat's play or cover. The
// local player's own play only sounds (and may show the 扬7 banner).
#include "anigif/LoadAnimatedGif.h"
#include "core/General.h"
#include "core/Pictures.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "table/Cards.h"
#include "table/Layout.h"
#include "table/SuitColumns.h"
#include "table/TableProcedures.h"
#include "table/TableSounds.h"

namespace tobrin::table {

namespace {

// Message byte offsets: the acting seat bits are in the low 4 bits of byte 9, then rank, suit and
// banner flag.
constexpr int kActorByte = 9;
constexpr int kRankByte = 14;
constexpr int kSuitByte = 15;
constexpr int kYang7Byte = 16;
constexpr int kYang7Banner = 520;
constexpr float kBannerSeconds = 3;

int ActingPosition(core::Client& c, const core::GameMessage& m) {
  const int actor = core::BitIndex(static_cast<int16_t>(m[kActorByte] & 15));
  const int own = core::BitIndex(c.table.custom[0].SeatBit);
  // The seat is taken relative to the local one. Adding 4 keeps the value non-negative before
  // masking. Actor index 1 and own index 3 give (1+4−3)&3 = 2, and position 0 is the local player.
  return (actor + 4 - own) & 3;
}

void ShowYang7Banner(core::Client& c) {
  MainForm& f = c.MainForm();
  c.table.g_bYang7 = true;
  f.GIFplayer.SetVisible(true);
  // The player is only moved when g_sngScaleY is below 1. Otherwise it keeps its designed place.
  if (c.display.g_sngScaleY < 1) {
    f.GIFplayer.SetLeft(320);
    f.GIFplayer.SetTop(280);
  }
  // Above the card images for the three seconds.
  f.GIFplayer.ZOrder(0);
  anigif::LoadAnimatedGif(kYang7Banner, f.GIFplayer.Inner(), 1);
  // The banner is hidden only after WaitSeconds returns.
  core::WaitSeconds(c.App().Loop(), kBannerSeconds);
  f.GIFplayer.SetVisible(false);
}

forms::Label& CoveredCounter(MainForm& f, int seat) {
  // Any seat other than 1 or 2 falls to Label4, and in CoveredCount to g_nKouPai3.
  return seat == 1 ? f.Label2 : seat == 2 ? f.Label3 : f.Label4;
}

int16_t& CoveredCount(TableState& t, int seat) {
  return seat == 1 ? t.g_nKouPai1 : seat == 2 ? t.g_nKouPai2 : t.g_nKouPai3;
}

// The seat's fan shows one back per card left; it keeps shrinking below 5 cards on the small
// layout.
void DrawFan(core::Client& c, int seat) {
  MainForm& f = c.MainForm();
  const int16_t count = c.table.custom[seat].CardCount;
  forms::Image& fan = f.shanImage[seat - 1];
  if (count == 0) {
    fan.SetVisible(false);
    return;
  }
  const core::GifIdTable<13>& backs = seat == 1   ? c.images.g_strFanGif
                                      : seat == 2 ? c.images.g_FanRes2
                                                  : c.images.g_FanRes3;
  // backs[count − 1] picks the picture for that many cards, so count must be 1..13. For example, 5
  // cards load backs[4].
  core::LoadGifById(fan, backs[count - 1]);
  const TableScale s = ScaleOf(c);
  if (s.Small() && count < 5) {
    fan.SetWidth(Sng(fan.Width() * 0.9));
    fan.SetHeight(Sng(fan.Height() * 0.9));
  }
  fan.ZOrder(0);
  fan.SetVisible(true);
  if (s.Exact()) {
    for (int i = 0; i < 3; ++i) f.shanImage[i].SetStretch(false);
  }
}

}  // namespace

void ShowOtherPlay(core::Client& c, const core::GameMessage& m) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  const int rel = ActingPosition(c, m);
  PlayCardSound(c, kPlaySound);
  // The sound and banner come before the early return, so the local player's own play gets them
  // too.
  if (m[kYang7Byte] == 1) ShowYang7Banner(c);
  if (rel == 0) return;

  SeatState& seat = t.custom[rel];
  seat.CardCount = app::Sub16(seat.CardCount, 1);
  if (t.g_bOpening) t.g_bOpening = false;
  const int16_t rank = m[kRankByte];
  const int16_t suit = m[kSuitByte];
  forms::Image& spot = HandImages(f, rel)[0];
  // The card picture index is the suit's bit index × 16 plus the rank code. Suit index 2 with rank
  // code 5 gives 37.
  core::LoadGifById(spot, c.images.g_strCardGif[core::BitIndex(suit) * 16 + RankCode(rank)]);
  spot.SetVisible(true);
  spot.ZOrder(0);

  const bool othersEmpty =
      t.custom[1].CardCount == 0 && t.custom[2].CardCount == 0 && t.custom[3].CardCount == 0;
  // The last argument is 0, as PlayCard uses for a hand's last card, only when all three other
  // seats are out of cards.
  FlyToColumn(c, static_cast<int16_t>(rel), 0, spot, suit, rank, othersEmpty ? 0 : -1);

  forms::Image& fan = f.shanImage[rel - 1];
  const double w1 = f.cardImage1[0].Width();
  spot.SetVisible(false);
  // Puts the spot back at its start: left of the fan for position 3, right of it for positions 1
  // and 2.
  spot.SetLeft(Sng(rel == 3 ? fan.Left() - w1 : fan.Left() + w1));
  spot.SetTop(Sng(fan.Top() + f.cardImage1[0].Height()));
  ApplyToColumn(c, suit, rank);
  DrawFan(c, rel);
}

void ShowOtherKouPai(core::Client& c, const core::GameMessage& m) {
  const int rel = ActingPosition(c, m);
  if (rel == 0) return;
  TableState& t = c.table;
  MainForm& f = c.MainForm();
  int16_t& covered = CoveredCount(t, rel);
  covered = app::Add16(covered, 1);
  forms::Label& counter = CoveredCounter(f, rel);
  counter.SetCaption(QStringLiteral("扣牌张数：") + QString::number(covered));
  counter.ZOrder(0);
  // A cover also takes a card from the seat's count, so the fan is redrawn with one back fewer.
  t.custom[rel].CardCount = app::Sub16(t.custom[rel].CardCount, 1);
  DrawFan(c, rel);
}

}  // namespace tobrin::table
