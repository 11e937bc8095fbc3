// The new-hand reset: InitTable puts the table view and the hand's state back to their start,
// InitPlayers and ClearPlayers the seat records.
#include "platform/forms/Forms.h"
#include "platform/text/VbConvert.h"
#include "table/Layout.h"
#include "table/TableForms.h"
#include "table/TableProcedures.h"

namespace tobrin::table {

namespace {

// Caption the three covered-card counters get back, the same prefix that ShowOtherKouPai writes
// before a running count.
const QString kCoveredNone = QStringLiteral("扣牌张数：0");

void CloseSpeechBubbles(core::Client& c) {
  for (forms::Form* form : c.Forms().LoadedForms()) {
    for (int seat = 0; seat < 4; ++seat) {
      // Matches Tags "0speak" to "3speak". The break stops the seat loop once a form is unloaded,
      // so each form is unloaded at most once.
      if (form->Tag() == QString::number(seat) + QStringLiteral("speak")) {
        form->Unload();
        break;
      }
    }
  }
}

void PlaceAnchors(core::Client& c, const TableScale& s) {
  // Row 0 is never read, because the loop starts at seat 1. Only the three other positions get
  // anchors.
  const double anchors[4][2] = {{0, 0}, {240, 310}, {400, 205}, {650, 310}};
  for (int seat = 1; seat < 4; ++seat) {
    c.table.custom[seat].AnchorX = text::RoundToInt16(s.X(anchors[seat][0]));
    c.table.custom[seat].AnchorY = text::RoundToInt16(s.Y(anchors[seat][1]));
  }
  // InitTable later reads g_nHandTop for the tops of imgVezrakuang, so PlaceAnchors has to run
  // before that. Selection treats a hand card whose top is above this line as raised.
  c.table.g_nHandTop = text::RoundToInt16(s.Y(565));
}

void HideHand(MainForm& f, const TableScale& s) {
  // All 13 local slots (0..12) are hidden but left enabled and resized. The same slot of each
  // other seat's images is hidden too.
  for (int i = 0; i <= 12; ++i) {
    forms::Image& own = f.cardImage0[i];
    own.SetVisible(false);
    own.SetEnabled(true);
    own.SetWidth(s.X(90));
    own.SetHeight(s.Y(120));
    for (int seat = 1; seat < 4; ++seat) HandImages(f, seat)[i].SetVisible(false);
  }
  for (int i = 0; i < 3; ++i) f.shanImage[i].SetVisible(false);
  for (int i = 0; i <= 5; ++i) f.Operation[i].SetVisible(false);
  f.Time_Img.SetVisible(false);
  f.Number.SetVisible(false);
}

void PlaceCoveredPile(MainForm& f, const TableScale& s, double w, double h) {
  for (int i = 0; i <= 12; ++i) {
    forms::Image& card = f.kouPai[i];
    card.SetVisible(false);
    // Each card is 70% of a hand card and sits just above imgDilan. Lefts step by 0.15·i·w, so the
    // 13 cards overlap. With w = 90, card 4 starts 54 to the right of card 0.
    card.SetTop(Sng(f.imgDilan.Top() - 0.7 * h - s.Y(5)));
    card.SetLeft(Sng(s.X(5) + 0.15 * i * w));
    card.SetHeight(Sng(0.7 * h));
    card.SetWidth(Sng(0.7 * w));
    card.SetStretch(true);
  }
}

// The fans of positions 1 (left), 3 (right) and 2 (top), and the spots their played cards
// start from.
void PlaceFans(MainForm& f, const TableScale& s) {
  struct FanPlace {
    int fan;
    double top, left;
  };
  const FanPlace places[3] = {{0, s.Y(240), 0}, {2, s.Y(240), s.X(860)}, {1, s.Y(90), s.X(430)}};
  for (const FanPlace& p : places) {
    forms::Image& fan = f.shanImage[p.fan];
    fan.SetWidth(s.X(170));
    fan.SetHeight(s.Y(200));
    fan.SetVisible(false);
    fan.SetStretch(true);
    fan.SetTop(p.top);
    fan.SetLeft(p.left);
  }
  for (int i = 0; i < 3; ++i) {
    forms::Image& fan = f.shanImage[i];
    // Small layouts shrink each fan to 70% of the size just set. Otherwise stretching is switched
    // back off.
    if (s.Small()) {
      fan.SetWidth(Sng(fan.Width() * 0.7));
      fan.SetHeight(Sng(fan.Height() * 0.7));
    } else {
      fan.SetStretch(false);
    }
  }
  // A seat's played-card spot starts one cardImage1 width right of, and one height below, its
  // fan's corner. The fan index is seat − 1.
  const double w1 = f.cardImage1[0].Width();
  const double h1 = f.cardImage1[0].Height();
  for (int seat = 1; seat < 4; ++seat) {
    forms::Image& spot = HandImages(f, seat)[0];
    forms::Image& fan = f.shanImage[seat - 1];
    spot.SetVisible(false);
    spot.SetLeft(Sng(fan.Left() + w1));
    spot.SetTop(Sng(fan.Top() + h1));
  }
}

void ResetPlayers(core::Client& c) {
  for (int s = 0; s < 4; ++s) {
    // Every card slot of all four seats gets ImageSlot −1. The count and the hand result are
    // zeroed as well.
    for (CardSlot& slot : c.table.custom[s].Cards) slot.ImageSlot = -1;
    c.table.custom[s].CardCount = 0;
    c.table.g_dblSeatResult[s] = 0;
  }
  c.profiles.g_nUserInfoCount = 0;
  c.session.g_bPlaying = false;
}

}  // namespace

void InitTable(core::Client& c) {
  MainForm& f = c.MainForm();
  TableState& t = c.table;
  const TableScale s = ScaleOf(c);
  CloseSpeechBubbles(c);
  if (forms::Form* talk = LoadedForm(c, QStringLiteral("Talk"))) talk->Hide();
  PlaceAnchors(c, s);
  HideHand(f, s);
  c.reconnect.g_nReconnectTries = 0;
  c.reconnect.g_nReconnectWait = 0;
  // t holds playable-card marks: IsMarked treats element 0 as the count of marked images, so
  // zeroing 0..7 leaves none marked.
  t.g_SuitEnds.fill(7);
  for (int i = 0; i <= 7; ++i) t.g_bytPlayable[i] = 0;

  // These sizes are read after HideHand has resized cardImage0, so the pile and frames follow the
  // new card size.
  const double w = f.cardImage0[0].Width();
  const double h = f.cardImage0[0].Height();
  PlaceCoveredPile(f, s, w, h);
  for (int i = 0; i <= 7; ++i) {
    f.imgVezrakuang[i].SetTop(Sng(t.g_nHandTop - 0.1 * h));
    f.imgVezrakuang[i].SetVisible(false);
  }
  // While this stays true, PlaySelectedCards sends the raised card as a cover. It then accepts any
  // card whose rank passes IsCardRank.
  t.g_bNoPlayable = true;
  // g_nKouPai0 is also the index of the next kouPai image that CoverCard fills, so the local pile
  // restarts at image 0.
  t.g_nKouPai0 = t.g_nKouPai1 = t.g_nKouPai2 = t.g_nKouPai3 = 0;
  for (forms::Label* counter : {&f.Label2, &f.Label3, &f.Label4}) {
    counter->SetCaption(kCoveredNone);
    counter->SetVisible(false);
  }
  for (int i = 0; i <= 12; ++i) {
    for (int row = 0; row < 4; ++row) {
      ColumnImages(f, row)[i].SetVisible(false);
      ColumnImages(f, row)[i].SetStretch(true);
    }
  }
  PlaceFans(f, s);
  for (int i = 0; i < 3; ++i) f.lbfont[i].SetVisible(false);
  // Only when isWealthMutiple is 0 is the multiple reset to "1" and hidden. Otherwise it keeps its
  // current state.
  if (c.profiles.isWealthMutiple == 0) {
    f.lbwealth.SetCaption(QStringLiteral("1"));
    f.lbwealth.SetVisible(false);
    f.Imgwealth.SetVisible(false);
  }
  // InitSeatPanels resets the same two fields.
  c.items.Prop_bExitAfterShow = false;
  c.items.Prop_nEndShowState = 0;
}

void InitPlayers(core::Client& c) {
  // InitPlayers and ClearPlayers do exactly the same reset.
  ResetPlayers(c);
}

void ClearPlayers(core::Client& c) {
  ResetPlayers(c);
}

}  // namespace tobrin::table
