#pragma once
// What the table tests share: a client on the virtual clock against the fake server, logged in,
// with the four seats' profiles, and the deal and turn messages a server sends.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

#include "core/Client.h"
#include "platform/forms/Forms.h"
#include "platform/sound/RecordingSoundSystem.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"
#include "resources/Resources.h"
#include "table/Cards.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/TestPaths.h"

namespace tobrin::test {

inline constexpr uint8_t kDiamonds = 1;
inline constexpr uint8_t kClubs = 2;
inline constexpr uint8_t kHearts = 4;
inline constexpr uint8_t kSpades = 8;

// A card value: suit bit, rank 1..13, identifier below 128.
inline int32_t CardValue(uint8_t suit, int rank, uint8_t id) {
  return suit | (rank << 8) | (id << 24);
}
// The identifier the server would use: 1..52, fixed per card.
inline uint8_t IdOf(uint8_t suit, int rank) {
  int index = suit == kDiamonds ? 0 : suit == kClubs ? 1 : suit == kHearts ? 2 : 3;
  return static_cast<uint8_t>(index * 13 + rank);
}
inline int32_t Card(uint8_t suit, int rank) {
  return CardValue(suit, rank, IdOf(suit, rank));
}

inline void PutText(core::GameMessage& m, int at, const QByteArray& bytes) {
  for (int i = 0; i < bytes.size(); ++i) m[at + i] = static_cast<uint8_t>(bytes[i]);
}

// Command 20 about the player on seatBit, for the player on receiverBit.
inline core::GameMessage UserInfo(uint8_t receiverBit, uint8_t seatBit, const QString& account,
                                  const QString& nickname, const QString& figure, uint64_t coins,
                                  const QString& level, const QString& title) {
  core::GameMessage m = MakeMessage(core::CmdUserInfo);
  m[core::kSeatByte] = receiverBit;
  PutText(m, 16, text::ToGbk(nickname));
  PutText(m, 48, figure.toLatin1());
  m[64] = 1;
  core::PutU64(m, 96, coins);
  PutText(m, 112, text::ToGbk(level));
  PutText(m, 168, account.toLatin1());
  PutText(m, 184, text::ToGbk(title));
  m[226] = seatBit;
  return m;
}

inline core::GameMessage DealMessage(uint8_t seatBit, const std::vector<int32_t>& cards) {
  core::GameMessage m = MakeMessage(core::CmdDeal);
  m[core::kSeatByte] = seatBit;
  for (size_t i = 0; i < cards.size() && i < 13; ++i) {
    core::PutU32(m, 16 + 4 * static_cast<int>(i), static_cast<uint32_t>(cards[i]));
  }
  core::PutU32(m, 268, 4711);
  return m;
}

inline core::GameMessage TurnMessage(uint8_t action, uint8_t nextBit, uint8_t actorBit = 0,
                                     uint8_t rank = 0, uint8_t suit = 0, uint8_t seconds = 15,
                                     bool yang7 = false) {
  core::GameMessage m = MakeMessage(core::CmdTurn);
  m[core::kSeatByte] = nextBit;
  m[8] = action;
  m[9] = actorBit;
  m[14] = rank;
  m[15] = suit;
  m[16] = yang7 ? 1 : 0;
  m[171] = seconds;
  return m;
}

// The local player sits on seat index 1 (bit 2): bit 4 shows on the left (position 1), bit 8 at
// the top (2) and bit 1 on the right (3).
inline constexpr uint8_t kOwnBit = 2;
inline constexpr uint8_t kLeftBit = 4;
inline constexpr uint8_t kTopBit = 8;
inline constexpr uint8_t kRightBit = 1;

// A hand with three sevens, sorted it reads 7♠ 2♠; K♥ 8♥ 7♥; J♣ 9♣ 4♣ A♣; 10♦ 6♦ 3♦ A♦.
inline std::vector<int32_t> SampleHand() {
  return {Card(kClubs, 4),    Card(kSpades, 7), Card(kDiamonds, 10), Card(kHearts, 13),
          Card(kClubs, 11),   Card(kSpades, 2), Card(kHearts, 7),    Card(kDiamonds, 1),
          Card(kDiamonds, 6), Card(kClubs, 9),  Card(kHearts, 8),    Card(kDiamonds, 3),
          Card(kClubs, 1)};
}

class TableClient {
 public:
  explicit TableClient(QSize screen = QSize(1280, 1024)) {
    PlayerLine line(h.server.Port());
    line[1] = QStringLiteral("own01");
    line[5] = QStringLiteral("北京");
    h.Build(line.Text());
    h.client->Forms().Screen().SetOverride(screen);
    h.client->Start();
    for (int i = 0; i < 40 && h.server.Messages().empty(); ++i) h.Ticks(1);
    EXPECT_FALSE(h.server.Messages().empty()) << "no login";
    core::GameMessage accepted = MakeMessage(core::CmdLoginResult);
    accepted[15] = 1;
    Deliver({accepted});
  }

  core::Client& c() { return *h.client; }
  table::MainForm& f() { return h.client->MainForm(); }
  table::TableState& t() { return h.client->table; }

  // Sends the messages one by one, each dispatched before the next is sent.
  void Deliver(std::initializer_list<core::GameMessage> messages) {
    core::MessageRing& ring = c().total.g_bytRecvRing;
    for (const core::GameMessage& m : messages) {
      const int32_t before = ring.Pending();
      h.server.Send(m);
      // Loopback bytes may take a moment to arrive; the virtual clock does not move meanwhile.
      for (int i = 0; i < 100000 && ring.Pending() < before + core::kMessageSize; ++i) h.Settle();
      ASSERT_GE(ring.Pending(), before + core::kMessageSize) << "the message did not arrive";
      for (int i = 0; i < 10 && ring.HasMessage(); ++i) h.Ticks(1);
      ASSERT_FALSE(ring.HasMessage()) << "the message was not dispatched";
    }
    h.Ticks(1);
  }

  // The four profiles, the local one first.
  void SeatFour() {
    Deliver({UserInfo(kOwnBit, kOwnBit, "own01", "小明", "m3", 52300, "第五级", "新手"),
             UserInfo(kOwnBit, kLeftBit, "bot01", "左邻", "w2", 18000, "第二级", "棋友"),
             UserInfo(kOwnBit, kTopBit, "bot02", "对家", "m7", 61000, "第九级", "高手"),
             UserInfo(kOwnBit, kRightBit, "bot03", "右舍", "w5", 30000, "第三级", "新手")});
  }

  void Deal(const std::vector<int32_t>& cards = SampleHand()) {
    Deliver({DealMessage(kOwnBit, cards)});
  }

  // What the client sent, once at least `expected` such messages have arrived at the server
  // (loopback bytes may take a moment; the virtual clock does not move meanwhile).
  std::vector<core::GameMessage> Sent(uint8_t command, size_t expected = 0) {
    for (int i = 0; i < 100000 && Sent0(command).size() < expected; ++i) h.Settle();
    return Sent0(command);
  }
  std::vector<core::GameMessage> Sent0(uint8_t command) const {
    std::vector<core::GameMessage> out;
    for (const core::GameMessage& m : h.server.Messages()) {
      if (m[core::kCommandByte] == command) out.push_back(m);
    }
    return out;
  }

  // The card image that shows the card of the local hand with that value, or nullptr (also for a
  // card kept without an image).
  forms::Image* ImageOf(int32_t value) {
    table::SeatState& own = t().custom[0];
    for (int i = 0; i < own.CardCount; ++i) {
      if (own.Cards[i].Value == value) return table::HandImage(c(), own.Cards[i]);
    }
    return nullptr;
  }

  QStringList SoundLog() {
    auto* system = static_cast<sound::RecordingSoundSystem*>(c().sound.g_DX.get());
    return system->State().log;
  }

  ClientHarness h;
};

// Whether the image shows the picture of a face code.
inline bool ShowsFace(core::Client& c, const forms::Image& image, int16_t code) {
  const int id = text::ToInt16(c.images.g_strCardGif[code]);
  return !image.GetPicture().IsNull() && image.GetPicture().Bytes() == resources::GifResource(id);
}

// Compares a rendering with tests/table/reference/<name>.png (TOBRIN_UPDATE_REFERENCE=1 writes
// it instead): at most 0.2 % of the pixels may differ by more than a little (font hinting).
inline void ExpectLooksLike(const QImage& actual, const QString& name) {
  const QString path = SourceDir() + QStringLiteral("/tests/table/reference/") + name + ".png";
  const QImage got = actual.convertToFormat(QImage::Format_RGB32);
  got.save(ScratchDir(QStringLiteral("table-picture-") + name) + "/" + name + ".png");
  if (qEnvironmentVariableIntValue("TOBRIN_UPDATE_REFERENCE") == 1) {
    ASSERT_TRUE(got.save(path)) << path.toStdString();
    return;
  }
  QImage want(path);
  ASSERT_FALSE(want.isNull()) << "no reference " << path.toStdString();
  want = want.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(want.size(), got.size());
  int differing = 0;
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      const QRgb a = got.pixel(x, y);
      const QRgb b = want.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40 ||
          std::abs(qBlue(a) - qBlue(b)) > 40) {
        ++differing;
      }
    }
  }
  EXPECT_LE(differing, got.width() * got.height() / 500) << name.toStdString();
}

}  // namespace tobrin::test
