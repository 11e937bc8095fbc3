/*
 * Tracks the four suit columns' ends, decides which local cards may be played, and moves and shows
 * cards on the columns. SuitRow turns a suit bit into a row, which is used to index g_SuitEnds at
 * 2r and 2r + 1 and to pick the column images. IsPlayable reads the ends and ApplyToColumn moves
 * them when a card arrives. MarkPlayableCards walks the local hand and fills g_bytPlayable (the
 * count at element 0, image slots from element 1), placing one marker per playable card.
 */
#include "table/SuitColumns.h"

#include "platform/app/Checked.h"
#include "platform/text/VbConvert.h"
#include "table/CardMove.h"
#include "table/Cards.h"
#include "table/Layout.h"
#include "table/TableProcedures.h"

namespace tobrin::table {

int SuitRow(int16_t suitBit) {
  switch (suitBit) {
    case 8:
      return 0;
    case 4:
      return 1;
    case 2:
      return 2;
    case 1:
      return 3;
    default:
      return -1;
  }
}

bool IsPlayable(const TableState& t, int32_t value) {
  const int16_t rank = CardRank(value);
  const int16_t suit = CardSuit(value);
  // The ends move past the ace and the king: no rank beyond them may meet an end.
  if (!IsCardRank(rank)) return false;
  // At the opening the ends are not consulted.
  if (t.g_bOpening) return rank == 7 && (suit == 8 || t.g_bAnySeven);
  const int row = SuitRow(suit);
  if (row < 0) return false;
  // For example, after the spade 7 the spade row's ends are 6 and 8, so the spade 6 or the spade 8
  // may be played.
  return rank == t.g_SuitEnds[2 * row] || rank == t.g_SuitEnds[2 * row + 1];
}

forms::Image* ColumnImage(core::Client& c, int16_t suitBit, int16_t rank) {
  const int row = SuitRow(suitBit);
  if (row < 0) return nullptr;
  return &ColumnImages(c.MainForm(), row)[rank - 1];
}

void FlyToColumn(core::Client& c, int16_t seat, int16_t index, const forms::Image& from,
                 int16_t suitBit, int16_t rank, int16_t pump) {
  const int16_t x0 = text::RoundToInt16(from.Left());
  const int16_t y0 = text::RoundToInt16(from.Top());
  int16_t x1 = 0;
  int16_t y1 = 0;
  // A suit that is no row leaves the target at (0, 0).
  if (forms::Image* target = ColumnImage(c, suitBit, rank)) {
    x1 = text::RoundToInt16(target->Left());
    y1 = text::RoundToInt16(target->Top());
  }
  AnimateCardMove(c, seat, index, x0, y0, x1, y1, pump);
}

void ApplyToColumn(core::Client& c, int16_t suitBit, int16_t rank) {
  const int row = SuitRow(suitBit);
  if (row < 0) return;
  std::array<int16_t, 8>& ends = c.table.g_SuitEnds;
  // A 7 opens the row with ends 6 and 8. A higher card moves the upper end (8 gives 9) and a lower
  // card moves the lower end (6 gives 5). A king gives 14 and an ace gives 0, which IsPlayable
  // never matches.
  if (rank == 7) {
    ends[2 * row] = 6;
    ends[2 * row + 1] = 8;
  } else if (rank > 7) {
    ends[2 * row + 1] = app::Add16(rank, 1);
  } else {
    ends[2 * row] = app::Sub16(rank, 1);
  }
  // The pointer is non-null here, since the row was checked above.
  forms::Image& image = *ColumnImage(c, suitBit, rank);
  image.SetVisible(true);
  image.ZOrder(rank <= 7 ? 0 : 1);
}

namespace {

// Marks the card of slot i: its image joins the playable list and gets the next marker.
void Mark(core::Client& c, int i, int& n) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  const int16_t imageIndex = Slot(t.custom[0], i).ImageSlot;
  // The array holds the count plus at most eight image slots; a ninth playable card raises
  // SubscriptOutOfRange.
  if (n + 1 >= static_cast<int>(t.g_bytPlayable.size())) {
    app::Raise(app::ErrorKind::SubscriptOutOfRange, "playable card list");
  }
  t.g_bytPlayable[n + 1] = app::U8(imageIndex);
  forms::Image& marker = f.imgVezrakuang[n];
  // The marker is placed one tenth of a card's width to the right of the card's left edge.
  marker.SetLeft(Sng(f.cardImage0[imageIndex].Left() + 0.1 * f.cardImage0[0].Width()));
  marker.SetVisible(true);
  marker.ZOrder(0);
  ++n;
  t.g_bytPlayable[0] = app::U8(t.g_bytPlayable[0] + 1);
  t.g_bNoPlayable = false;
}

}  // namespace

void MarkPlayableCards(core::Client& c, const core::GameMessage& /*message*/) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  SeatState& own = t.custom[0];
  t.g_bNoPlayable = true;
  t.g_bytPlayable[0] = 0;
  int n = 0;
  for (int i = 0; i < own.CardCount; ++i) {
    const CardSlot& slot = Slot(own, i);
    if (HandImage(c, slot) != nullptr && IsPlayable(t, slot.Value)) Mark(c, i, n);
  }
  // When nothing is playable, the first seven in hand that has an image is marked instead.
  if (n == 0) {
    for (int i = 0; i < own.CardCount; ++i) {
      const CardSlot& slot = Slot(own, i);
      if (HandImage(c, slot) != nullptr && CardRank(slot.Value) == 7) {
        Mark(c, i, n);
        break;
      }
    }
  }
  // A lone playable card is raised 0.2 of a card height above the hand line, and its marker is
  // hidden.
  if (n == 1) {
    forms::Image& only = f.cardImage0[t.g_bytPlayable[1]];
    only.SetTop(Sng(t.g_nHandTop - 0.2 * f.cardImage0[0].Height()));
    f.imgVezrakuang[0].SetVisible(false);
  }
}

}  // namespace tobrin::table
