// Command 20, the user information: the profile parser, the seat panel, the voice draw and the
// wealth display.
#include "core/Profiles.h"

#include <QDateTime>
#include <random>

#include "core/Client.h"
#include "core/General.h"
#include "core/Lobby.h"
#include "core/MessageFields.h"
#include "core/Pictures.h"
#include "core/TableEvents.h"
#include "core/Ticker.h"
#include "core/VbText.h"
#include "items/PropBridge.h"
#include "platform/app/Checked.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"
#include "table/Hero.h"
#include "table/MainForm.h"
#include "table/Score.h"
#include "table/TableProcedures.h"
#include "window/WindowProcedures.h"

namespace tobrin::core {

namespace {

// Byte offsets of command 20.
constexpr int kOwnSeatByte = 6;
constexpr int kNicknameByte = 16;
constexpr int kFigureByte = 48;
constexpr int kSexByte = 64;
constexpr int kLocationByte = 72;
// The seven 8-byte amounts sit at 80, 88, 96, 104, 128, 136 and 144, around the level title at 112
// to 127.
constexpr int kPointsByte = 80;
constexpr int kLevelTitleByte = 112;
constexpr int kLoginsByte = 152;
constexpr int kAccountIdByte = 168;
constexpr int kTitleByte = 184;
constexpr int kReadyByte = 208;
constexpr int kVoiceByte = 210;
constexpr int kVoiceSetByte = 218;
// Reserved5 is read as eight bytes from here (226 to 233), so it includes the seat byte whose low
// four bits HandleUserInfo uses.
constexpr int kPlayerSeatByte = 226;
constexpr int kWealthByte = 234;
constexpr int kNoPluginByte = 255;

// A 32-bit field, little-endian, as the two's-complement value its four bytes give. (Read by
// accumulating into a checked signed integer, a top byte of 128 or more would overflow and drop
// the whole message, although a server may send such a counter.)
int32_t ReadS32(const GameMessage& m, int at) {
  return static_cast<int32_t>(GetU32(m, at));
}

int16_t FigureDigit(const QString& figure, int i) {
  return text::ToInt16(figure.mid(i, 1));
}

}  // namespace

// A lead byte takes its trail only when the trail is inside the field (j <= length - 2). With a
// length of 32, a lead byte at j = 31 is read as a single character, unlike ReadGbkText.
QString ReadLeadByteText(const GameMessage& m, int from, int length) {
  QString out;
  for (int j = 0; j < length && from + j < kMessageSize;) {
    uint8_t b = m[from + j];
    if (b == 0) break;
    if (b >= 0x80 && j <= length - 2) {
      out += GbkPair(b, m[from + j + 1]);
      j += 2;
    } else {
      out += text::AnsiChar(b);
      j += 1;
    }
  }
  return out;
}

// VoiceKind also keeps its value.
void ClearProfile(PlayerInfo& p) {
  p.Nickname.clear();
  p.Figure.clear();
  p.Location.clear();
  p.LevelTitle.clear();
  p.Sex = 0;
  p.Points = p.Credit = p.Coins = p.Reserved1 = p.Reserved2 = p.Reserved3 = p.Reserved4 = 0;
  p.Logins = p.Disconnects = p.Wins = p.Losses = 0;
}

void ParsePlayerInfo(PlayerInfo& r, const GameMessage& m) {
  r.AccountId = ReadSingleByteText(m, kAccountIdByte, 16);
  r.Nickname = ReadLeadByteText(m, kNicknameByte, 32);
  r.Figure = ReadSingleByteText(m, kFigureByte, 16);
  // An empty figure becomes m1, which AvatarIndex turns into 0.
  if (r.Figure.isEmpty()) r.Figure = QStringLiteral("m1");
  r.Sex = m[kSexByte];
  r.Location = ReadPairText(m, kLocationByte, 8);
  double* doubles[] = {&r.Points,    &r.Credit,    &r.Coins,    &r.Reserved1,
                       &r.Reserved2, &r.Reserved3, &r.Reserved4};
  const int offsets[] = {kPointsByte, kPointsByte + 8, kPointsByte + 16, kPointsByte + 24, 128, 136,
                         144};
  for (int i = 0; i < 7; ++i) *doubles[i] = ReadU64(m, offsets[i]);
  r.LevelTitle = ReadPairText(m, kLevelTitleByte, 16);
  r.Logins = ReadS32(m, kLoginsByte);
  r.Disconnects = ReadS32(m, kLoginsByte + 4);
  r.Wins = ReadS32(m, kLoginsByte + 8);
  r.Losses = ReadS32(m, kLoginsByte + 12);
  r.Title = ReadPairText(m, kTitleByte, 24);
  r.Voice = ReadSingleByteText(m, kVoiceByte, 8);
  r.VoiceSet = ReadSingleByteText(m, kVoiceSetByte, 8);
  r.Reserved5 = ReadU64(m, kPlayerSeatByte);
}

int DisplayPosition(Client& c, int seatBit) {
  int own = BitIndex(c.table.custom[0].SeatBit);
  // Adding 4 keeps the difference non-negative before the mask. With an own index of 2 and a seat
  // index of 1, (1 + 4 - 2) & 3 = 3, and the own seat always gives 0.
  return (BitIndex(static_cast<int16_t>(seatBit & 15)) + 4 - own) & 3;
}

// Examples: "m1" gives 0, "m10" gives 1*10+0-1 = 9, "m11" gives 10 and then 0, and "w3" gives 2+10
// = 12. Any other length gives 0, and only a leading 'w' adds 10.
int16_t AvatarIndex(const QString& figure) {
  int16_t index = 0;
  if (figure.size() == 2) {
    index = static_cast<int16_t>(FigureDigit(figure, 1) - 1);
  } else if (figure.size() == 3) {
    index = static_cast<int16_t>(FigureDigit(figure, 1) * 10 + FigureDigit(figure, 2) - 1);
  }
  if (index >= 10) index = 0;
  if (figure.startsWith(QLatin1Char('w'))) index = static_cast<int16_t>(index + 10);
  return index;
}

void PlaceWealthLabel(Client& c) {
  table::MainForm& f = c.MainForm();
  double sx = c.display.g_sngScaleX;
  double sy = c.display.g_sngScaleY;
  double base = c.profiles.g_WealthBase;
  // A value of 100 or more uses font 13, otherwise 18; the position also depends on whether the X
  // scale is below 1. With both scales at 1, a base of 100 and a big value, the label moves to
  // (52, 522).
  bool big = text::Val(f.lbwealth.Caption()) >= 100;
  f.lbwealth.SetFontSize(big ? 13 : 18);
  if (sx < 1) {
    if (big) {
      f.lbwealth.Move(56 * sx - 4 * sx + 10, (616 - base) * sy + 5 * sy);
    } else {
      f.lbwealth.Move(56 * sx + 8, (620 - base) * sy);
    }
  } else if (big) {
    f.lbwealth.Move(56 * sx - 4 * sx, (619 - base) * sy + 3 * sy);
  } else {
    f.lbwealth.Move(56 * sx, (618 - base) * sy);
  }
  f.Imgwealth.SetVisible(true);
  f.lbwealth.SetVisible(true);
}

void DrawVoices(Client& c) {
  ProfileState& p = c.profiles;
  // Both used-flag tables are cleared and the generator is seeded with the milliseconds since
  // midnight, so each call draws afresh.
  p.g_bManVoiceUsed.fill(false);
  p.g_bWomanVoiceUsed.fill(false);
  std::mt19937 rng(static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
  std::uniform_int_distribution<int> four(0, 3);
  static const char* const kSets[] = {"10", "20", "30", "40"};
  for (int i = 0; i < 4; ++i) {
    PlayerInfo& player = p.g_Players[i];
    // Sex 0 draws from the woman table and 1 from the man table. A taken draw moves to the first
    // free set from 0 up, so two women drawing 1 get "20" and "10". Any other sex keeps the parsed
    // VoiceSet and gets VoiceKind 3.
    if (player.Sex == 0 || player.Sex == 1) {
      std::array<bool, 4>& used = player.Sex == 0 ? p.g_bWomanVoiceUsed : p.g_bManVoiceUsed;
      int r = four(rng);
      if (used[r]) {
        for (int k = 0; k < 4; ++k) {
          if (!used[k]) {
            r = k;
            break;
          }
        }
      }
      used[r] = true;
      player.Voice = QStringLiteral("27");
      player.VoiceSet = QString::fromLatin1(kSets[r]);
    }
    p.g_strVoiceSet[i] = player.VoiceSet;
    player.VoiceKind = player.Sex == 0 ? 2 : 3;
  }
}

void HandleUserInfo(Client& c, const GameMessage& m) {
  table::MainForm& f = c.MainForm();
  window::WindowState& w = c.window;
  // 1. The seat-change show stops.
  if (w.g_bShufflePending || f.LblShuffle.Visible() || f.TimerShuffle.Enabled()) {
    f.TimerShuffle.SetEnabled(false);
    f.LblShuffle.SetVisible(false);
    f.ImgShuffle.SetVisible(false);
    w.g_bShufflePending = false;
    w.g_bShuffleShown = false;
  }
  f.WebBrowser2.SetVisible(false);
  c.session.g_bLeaving = false;
  // 2-5. Who it is and where they sit.
  QString account = ReadSingleByteText(m, kAccountIdByte, 16);
  c.profiles.g_nUserInfoCount = app::Add16(c.profiles.g_nUserInfoCount, 1);
  table::SeatState* custom = c.table.custom.data();
  // The own seat bit comes from byte 6 of the first message only, and it must be set before
  // DisplayPosition, which measures every seat against it.
  if (custom[0].SeatBit == 0) custom[0].SeatBit = m[kOwnSeatByte] & 15;
  int seatBit = m[kPlayerSeatByte] & 15;
  int rel = DisplayPosition(c, seatBit);
  // 6-7.
  if (rel == 0) w.g_bBtnLocked[2] = false;
  // When the fourth seat arrives before any hand has started, the table window is restored, the
  // lobby minimised and focus taken.
  c.session.g_nSeated = app::Add16(c.session.g_nSeated, 1);
  if (c.session.g_nSeated == 4 && c.session.g_nHandStarted == 0) {
    f.SetWindowState(forms::kStateNormal);
    MinimizeLobby(c);
    f.SetFocus();
  }
  // 8-10. The seat record and the profile.
  if (rel > 0 && c.items.Prop_GameDllState > 0) items::Prop_ClearUser(c, static_cast<int16_t>(rel));
  custom[rel].name = account;
  // Position 0 keeps the seat bit taken from byte 6.
  if (rel > 0) custom[rel].SeatBit = static_cast<uint8_t>(seatBit);
  PlayerInfo& player = c.profiles.g_Players[rel];
  ParsePlayerInfo(player, m);
  // 11. Coin tier.
  int tier = player.Coins < 20000 ? 0 : player.Coins < 60000 ? 1 : 2;
  // 12-13. The item plug-in.
  if (m[kNoPluginByte] != 0 || c.items.Prop_swicth != 1) {
    c.items.Prop_GameDllState = -1;
  } else if (c.items.Prop_GameDllState == 0) {
    items::InitGameDll(c);
  }
  // Only seats with coins and an existing plug-in are registered; a failed registration exits the
  // plug-in and turns it off. The avatar image is made visible only on this path.
  if (player.Coins > 0 && items::PropDllExists(c)) {
    uint8_t bit = custom[rel].SeatBit;
    int16_t position = static_cast<int16_t>(rel);
    QString id = custom[rel].name;
    if (!items::Prop_SetUserinfo(c, player.Nickname, id, bit, position, player.Credit != 0,
                                 player.Sex, player.Title, player.Figure)) {
      items::ExitGameDll(c, 0);
      c.items.Prop_GameDllState = -1;
    }
    f.Tou[rel].SetVisible(true);
  }
  // 14-15. The ready mark.
  LoadGifById(f.OK[rel], c.images.g_strOkGif[tier]);
  if (m[kReadyByte] == 1) {
    f.OK[rel].SetVisible(true);
    f.OK[rel].ZOrder(0);
  }
  PrepareWhenAllReady(c);
  // 16-17. The avatar.
  int16_t avatar = AvatarIndex(player.Figure);
  // The same avatar index and head picture feed the table, score and ranking windows and the face
  // record.
  c.Score().Tou[rel].SetTag(QString::number(avatar));
  const QString& head = c.images.g_strHeadGif[avatar];
  LoadGifById(f.Tou[rel], head);
  // 18. The seat labels.
  f.Nid[rel].SetCaption(QStringLiteral("[") + player.Title + QStringLiteral("] ") +
                        player.Nickname);
  f.Cash[rel].SetCaption(VbStr(player.Coins) + QStringLiteral("金币"));
  f.Level[rel].SetCaption(player.LevelTitle);
  f.Nid[rel].ZOrder(0);
  f.Cash[rel].ZOrder(0);
  f.Level[rel].ZOrder(0);
  // 19-20. The score and ranking windows, the sheet's record.
  c.Score().ID[rel].SetCaption(player.Nickname);
  LoadGifById(c.Score().Tou[rel], head);
  c.Hero().ID[rel].SetCaption(player.Nickname);
  LoadGifById(c.Hero().Tou[rel], head);
  c.profiles.g_PlayerFaces[rel] = {player.Nickname, QString::number(avatar)};
  // 21-22.
  if (c.session.g_nSeated == 4 && !c.session.g_bTablePrepared) {
    table::InitTable(c);
    table::ClearPlayers(c);
    c.session.g_bTablePrepared = true;
    SetTicker(c, 0, QStringLiteral("游戏将在15秒内开始"));
  }
  // The count is moved from 3 to 4, so later increments pass it by and the voice draw and the
  // unlock of buttons 5 and 6 happen once. The draw covers all four positions, filled or not.
  if (c.profiles.g_nUserInfoCount == 3) {
    c.profiles.g_nUserInfoCount = 4;
    w.g_bBtnLocked[5] = false;
    w.g_bBtnLocked[6] = false;
    DrawVoices(c);
  }
  // 23. The wealth multiple.
  c.profiles.isWealthMutiple = ReadCheckedS32(m, kWealthByte);
  // A zero multiple hides the wealth display and returns before the seat's wealth is stored, so
  // g_lngSeatWealth[rel] keeps its earlier value.
  if (c.profiles.isWealthMutiple == 0) {
    f.Imgwealth.SetVisible(false);
    f.lbwealth.SetVisible(false);
    return;
  }
  f.lbfont[1].SetVisible(true);
  f.lbfont[2].SetVisible(true);
  c.profiles.g_lngSeatWealth[rel] = c.profiles.isWealthMutiple;
  // The label shows the table's minimum multiple from MinWealthMultiple, not this seat's own
  // value.
  f.lbwealth.SetCaption(QString::number(window::MinWealthMultiple(c)));
  PlaceWealthLabel(c);
}

}  // namespace tobrin::core
