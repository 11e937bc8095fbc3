/*
 * RankCode and FaceCodeOf turn a card value into an index into g_strCardGif, and ShowCard loads
 * that face into a seat's hand image. SortAndShowHand regroups a seat's slot values by suit and
 * then by rank before showing each card. Slot is the checked accessor every routine here uses for
 * card slots, and it raises a subscript error when out of range. The Left helpers compute x
 * positions for dealt, relayed and revealed cards.
 */
#include "table/Cards.h"

#include <utility>

#include "core/General.h"
#include "core/ImageResource.h"
#include "core/Lobby.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/VbConvert.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"

namespace tobrin::table {

int16_t RankCode(int16_t rank) {
  // Ace maps to 14 and two maps to 15, so both come after king (13) in face codes. Every other
  // rank keeps its number.
  if (rank == 1) return 14;
  if (rank == 2) return 15;
  return rank;
}

int16_t FaceCodeOf(int16_t suitBit, int16_t rank) {
  // The code is the suit bit index times 16 plus the rank code; bit index 2 with a king gives 45.
  return static_cast<int16_t>(core::BitIndex(suitBit) * 16 + RankCode(rank));
}

int16_t FaceCode(int32_t value) {
  return FaceCodeOf(CardSuit(value), CardRank(value));
}

bool IsRejectedFace(int16_t code) {
  const int row = code / 16;
  // Codes with a column under 3 in rows 0, 2, 3, 4, 6 or 7 are rejected, as is any code above 127.
  // For example, 33 (row 2, column 1) is rejected but 17 is not.
  const bool noCardRow = row == 0 || row == 2 || row == 3 || row == 4 || row == 6 || row == 7;
  return (code % 16 < 3 && noCardRow) || code > 127;
}

CardSlot& Slot(SeatState& seat, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(seat.Cards.size())) {
    app::Raise(app::ErrorKind::SubscriptOutOfRange, "card slot " + std::to_string(i));
  }
  return seat.Cards[static_cast<size_t>(i)];
}

void ShowCard(core::Client& c, int16_t seat, int16_t index, int16_t code) {
  MainForm& f = c.MainForm();
  // A rejected face minimises the table and restores the lobby instead of showing a card.
  if (IsRejectedFace(code)) {
    f.SetWindowState(forms::kStateMinimized);
    core::RestoreLobby(c);
    return;
  }
  if (seat < 0 || seat > 3) return;
  const int16_t id = text::ToInt16(c.images.g_strCardGif[code]);
  core::LoadGifResource(id, u"GIF", &HandImages(f, seat)[index]);
}

bool IsInHand(core::Client& c, int16_t index) {
  SeatState& own = c.table.custom[0];
  // Only the first CardCount slots of seat 0 are searched for the image index.
  for (int i = 0; i < own.CardCount; ++i) {
    if (Slot(own, i).ImageSlot == index) return true;
  }
  return false;
}

namespace {

// Moves the cards of each suit together, spades first; returns the slots each group starts at
// and ends after.
void GroupBySuit(SeatState& seat, int count, int starts[4], int ends[4]) {
  int p = 0;
  for (int k = 0; k < 4; ++k) {
    // Suit bits go from PowerOfTwo(3) down to PowerOfTwo(0). Cards matching no bit are left after
    // ends[3].
    const int16_t bit = core::PowerOfTwo(static_cast<int16_t>(3 - k));
    starts[k] = p;
    for (int j = 0; j < count; ++j) {
      if (CardSuit(Slot(seat, j).Value) == bit) {
        // Only Value is swapped, so each slot keeps its ImageSlot.
        std::swap(Slot(seat, p).Value, Slot(seat, j).Value);
        ++p;
      }
    }
    ends[k] = p;
  }
}

// Ranks falling from left to right; an ace counts as rank 1.
void SortGroup(SeatState& seat, int first, int afterLast) {
  for (int d = first; d < afterLast; ++d) {
    for (int m = d + 1; m < afterLast; ++m) {
      // This is an exchange sort. Swapping whenever a later card ranks higher leaves the highest
      // rank first.
      if (CardRank(Slot(seat, d).Value) < CardRank(Slot(seat, m).Value)) {
        std::swap(Slot(seat, d).Value, Slot(seat, m).Value);
      }
    }
  }
}

}  // namespace

void SortAndShowHand(core::Client& c, int16_t seat, int16_t count) {
  if (seat < 0 || seat > 3) app::Raise(app::ErrorKind::SubscriptOutOfRange, "seat");
  MainForm& f = c.MainForm();
  SeatState& s = c.table.custom[seat];
  forms::ControlArray<forms::Image>& images = HandImages(f, seat);
  if (seat == 0) {
    // Seat 0 hides its images first, because values move between slots while images stay with
    // their slots.
    for (int j = 0; j < count; ++j) images[Slot(s, j).ImageSlot].SetVisible(false);
  }
  int starts[4];
  int ends[4];
  GroupBySuit(s, count, starts, ends);
  for (int k = 0; k < 4; ++k) {
    // Groups of one card or none need no sorting.
    if (ends[k] - starts[k] > 1) SortGroup(s, starts[k], ends[k]);
  }
  const TableScale scale = ScaleOf(c);
  for (int j = 0; j < count; ++j) {
    const CardSlot& slot = Slot(s, j);
    ShowCard(c, seat, slot.ImageSlot, FaceCode(slot.Value));
    forms::Image& image = images[slot.ImageSlot];
    // The other seats are laid out fresh in a row from AnchorX and AnchorY. Seat 0's images keep
    // their places.
    if (seat != 0) {
      image.SetVisible(false);
      image.SetTop(s.AnchorY);
      image.SetLeft(RevealLeft(scale, seat, s.AnchorX, count, j, images[0].Width()));
    }
    image.ZOrder(0);
    image.SetVisible(true);
  }
}

forms::Image* HandImage(core::Client& c, const CardSlot& slot) {
  auto& images = c.MainForm().cardImage0;
  return images.Exists(slot.ImageSlot) ? &images[slot.ImageSlot] : nullptr;
}

int16_t LowestCardIndex(core::Client& c) {
  SeatState& own = c.table.custom[0];
  const int n = own.CardCount;
  // No card in hand: slot -1 does not exist.
  Slot(own, n - 1);
  int best = -1;
  // Scanning right to left with <= gives a tie to the leftmost slot. The result is -1 when no slot
  // has both a valid rank and an existing image.
  for (int i = n - 1; i >= 0; --i) {
    const CardSlot& slot = Slot(own, i);
    const int16_t rank = CardRank(slot.Value);
    if (!IsCardRank(rank) || HandImage(c, slot) == nullptr) continue;
    if (best < 0 || rank <= CardRank(Slot(own, best).Value)) best = i;
  }
  return static_cast<int16_t>(best);
}

double DealLeft(const TableScale& s, int j, double w) {
  // Exact scaling starts at 300 with steps of 0.22 card widths; otherwise the row starts at 260
  // with steps of 0.3.
  if (s.Exact()) return Sng((300 + j * 0.22 * w) * s.sx);
  return Sng((260 + j * 0.3 * w) * s.sx);
}

double RelayLeft(const TableScale& s, int j, int n, double w) {
  const double a = s.Exact() ? 0.22 : 0.3;
  const double b = s.Exact() ? 0.18 : 0.25;
  // Fewer cards shift the row right by (13 − n) × b widths; 10 cards in exact mode shift it 0.54
  // widths.
  return Sng((j * a * w + 300 + (13 - n) * b * w) * s.sx);
}

double RevealLeft(const TableScale& s, int seat, int16_t anchorX, int count, int j, double w) {
  // The row starts (count × 0.11 + 0.39) × 90·sx left of anchorX, so 13 cards start 163.8·sx to
  // the left. Seats 2 and 3 then shift 100·sx right.
  double left = anchorX - (count * 0.11 + 0.39) * 90 * s.sx + j * 0.22 * w;
  if (seat == 2 || seat == 3) left += 100 * s.sx;
  return Sng(left);
}

}  // namespace tobrin::table
