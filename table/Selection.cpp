// PlaySelectedCards: the raised card of the local hand is checked against the rules and played
// onto its column or covered; the play message goes to the server and the hand closes up.
#include "table/Selection.h"

#include <vector>

#include "core/Pictures.h"
#include "core/Tick.h"
#include "core/Total.h"
#include "platform/app/Checked.h"
#include "table/Cards.h"
#include "table/ChuPai.h"
#include "table/Layout.h"
#include "table/SuitColumns.h"
#include "table/TableForms.h"
#include "table/TableProcedures.h"
#include "table/TableSounds.h"

namespace tobrin::table {

namespace {

constexpr uint8_t kPlayCommand = 3;
constexpr uint8_t kPlayed = 1;
constexpr uint8_t kCovered = 2;

struct Raised {
  int32_t value;
  int16_t image;
};

// A card stands raised when the top of its image is above the resting line.
bool IsRaised(core::Client& c, const CardSlot& slot) {
  const forms::Image* image = HandImage(c, slot);
  return image != nullptr && image->Top() < c.table.g_nHandTop;
}

std::vector<Raised> RaisedCards(core::Client& c) {
  SeatState& own = c.table.custom[0];
  std::vector<Raised> raised;
  for (int i = 0; i < own.CardCount; ++i) {
    const CardSlot& slot = Slot(own, i);
    if (IsRaised(c, slot)) raised.push_back({slot.Value, slot.ImageSlot});
  }
  return raised;
}

bool IsMarked(const TableState& t, int16_t image) {
  for (int i = 1; i <= t.g_bytPlayable[0] && i < static_cast<int>(t.g_bytPlayable.size()); ++i) {
    if (t.g_bytPlayable[i] == image) return true;
  }
  return false;
}

void EndTurnOnTable(core::Client& c) {
  MainForm& f = c.MainForm();
  for (int i = 0; i <= 12; ++i) f.cardImage0[i].SetEnabled(false);
  c.table.g_bRightPlay = false;
  c.tick.g_nCountdown = c.tick.g_nCountdownReset;
  core::StopSlot(c, core::TASK_TURN);
  f.Number.SetVisible(false);
  f.Time_Img.SetVisible(false);
  for (int i = 0; i <= 2; ++i) {
    f.Operation[i].SetVisible(false);
    f.Operation[i].SetEnabled(false);
  }
}

void CoverCard(core::Client& c, const Raised& card) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  f.cardImage0[card.image].SetVisible(false);
  forms::Image& pile = f.kouPai[t.g_nKouPai0];
  core::LoadGifById(pile, c.images.g_strCardGif[FaceCode(card.value)]);
  pile.SetVisible(true);
  pile.ZOrder(0);
  pile.SetEnabled(false);
  t.g_nKouPai0 = app::Add16(t.g_nKouPai0, 1);
  PlayCardSound(c, kCoverSound);
}

void PlayCard(core::Client& c, const Raised& card) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  if (t.g_bOpening) t.g_bOpening = false;
  forms::Image& image = f.cardImage0[card.image];
  const int16_t suit = CardSuit(card.value);
  const int16_t rank = CardRank(card.value);
  // The hand's last card flies without handling window events.
  const int16_t pump = t.custom[0].CardCount == 1 ? 0 : -1;
  FlyToColumn(c, 0, card.image, image, suit, rank, pump);
  image.SetVisible(false);
  ApplyToColumn(c, suit, rank);
}

// The played card's image still stands above the resting line (on its column, or raised though
// hidden when covered): its slot leaves the hand.
void RemoveFromHand(core::Client& c) {
  SeatState& own = c.table.custom[0];
  int i = 0;
  while (i < own.CardCount) {
    if (IsRaised(c, Slot(own, i))) {
      for (int k = i; k + 1 < own.CardCount; ++k) Slot(own, k) = Slot(own, k + 1);
      own.CardCount = app::Sub16(own.CardCount, 1);
    } else {
      ++i;
    }
  }
}

void RelayHand(core::Client& c) {
  MainForm& f = c.MainForm();
  SeatState& own = c.table.custom[0];
  const TableScale s = ScaleOf(c);
  const double w = f.cardImage0[0].Width();
  for (int j = 0; j < own.CardCount; ++j) {
    forms::Image& image = f.cardImage0[Slot(own, j).ImageSlot];
    image.SetVisible(false);
    image.SetLeft(RelayLeft(s, j, own.CardCount, w));
    image.SetVisible(true);
  }
}

}  // namespace

core::GameMessage BuildPlay(uint8_t seatBit, bool cover, uint8_t cardId) {
  core::GameMessage m{};
  m[core::kCommandByte] = kPlayCommand;
  m[core::kSeatByte] = seatBit;
  m[8] = cover ? kCovered : kPlayed;
  m[10] = cardId;
  return m;
}

void PlaySelectedCards(core::Client& c, int16_t /*mode*/) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  const std::vector<Raised> raised = RaisedCards(c);
  if (raised.empty()) return;
  // Any card may be covered when none fits, but never one whose rank names no card.
  const bool valid = raised.size() == 1 && (t.g_bNoPlayable ? IsCardRank(CardRank(raised[0].value))
                                                            : IsMarked(t, raised[0].image));
  if (!valid) {
    ChuPaiWindow(c).Show();
    return;
  }
  const Raised& card = raised[0];
  EndTurnOnTable(c);
  const bool cover = t.g_bNoPlayable;
  core::GameMessage play = BuildPlay(t.custom[0].SeatBit, cover, CardId(card.value));
  if (cover) {
    CoverCard(c, card);
  } else {
    PlayCard(c, card);
  }
  if (!c.tick.g_bMyTurn) return;
  c.tick.g_bMyTurn = false;
  core::SendCommand(c, play);
  RemoveFromHand(c);
  RelayHand(c);
  HideChuPai(c);
  for (int i = 0; i <= 7; ++i) f.imgVezrakuang[i].SetVisible(false);
  t.g_bytPlayable.fill(0);
  for (int i = 0; i <= 12; ++i) f.cardImage0[i].SetEnabled(true);
}

}  // namespace tobrin::table
