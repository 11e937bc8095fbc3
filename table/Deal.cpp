// ShowDeal: the local player's 13 cards are stored, laid out in a row and sorted; the other
// seats get 13 face-down cards each.
#include "core/ImageResource.h"
#include "core/Pictures.h"
#include "core/Sound.h"
#include "platform/app/App.h"
#include "platform/app/Checked.h"
#include "platform/app/Paths.h"
#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"
#include "table/TableSounds.h"

namespace tobrin::table {

namespace {
constexpr int kCardsByte = 16;
constexpr int kDealt = 13;
}  // namespace

void ShowDeal(core::Client& c, const core::GameMessage& m) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  SeatState& own = t.custom[0];
  PlayCardSound(c, kDealSound);
  for (int i = 0; i < kDealt; ++i) {
    const int at = kCardsByte + 4 * i;
    // The little-endian card value is built in 64 bits before app::I32 takes it. For example,
    // bytes 1, 13, 0, 5 give 1 + 13·256 + 5·16777216 = 83889409, which is suit 1 (diamonds), rank
    // 13 (king), id 5.
    const int64_t value = m[at] + m[at + 1] * 256LL + m[at + 2] * 65536LL + m[at + 3] * 16777216LL;
    // Appends at CardCount, so the cards follow any already held. Once the count passes 12, Slot
    // raises the subscript error.
    Slot(own, own.CardCount).Value = app::I32(value);
    own.CardCount = app::Add16(own.CardCount, 1);
  }
  const TableScale s = ScaleOf(c);
  for (int j = 0; j < own.CardCount; ++j) {
    // Before sorting, slot j shows in image j. SortAndShowHand then reorders and moves them.
    Slot(own, j).ImageSlot = static_cast<int16_t>(j);
    forms::Image& image = f.cardImage0[j];
    image.SetStretch(true);
    ShowCard(c, 0, static_cast<int16_t>(j), FaceCode(Slot(own, j).Value));
    // Every image takes the width of image 0.
    image.SetLeft(DealLeft(s, j, f.cardImage0[0].Width()));
    image.SetTop(t.g_nHandTop);
    image.SetVisible(true);
    image.ZOrder(0);
  }
  SortAndShowHand(c, 0, own.CardCount);
  // The other seats get only a count and image slots. Their slot values stay as they were.
  for (int seat = 1; seat < 4; ++seat) {
    t.custom[seat].CardCount = kDealt;
    for (int j = 0; j < kDealt; ++j) t.custom[seat].Cards[j].ImageSlot = static_cast<int16_t>(j);
  }
  // Element 12 of each fan picture array is used.
  const QString* fans[3] = {&c.images.g_strFanGif[12], &c.images.g_FanRes2[12],
                            &c.images.g_FanRes3[12]};
  for (int i = 0; i < 3; ++i) {
    core::LoadGifById(f.shanImage[i], *fans[i]);
    f.shanImage[i].ZOrder(0);
    f.shanImage[i].SetVisible(true);
  }
}

}  // namespace tobrin::table
