#pragma once
// What the chat tests share: a logged-in client with the four seats (the table tests' client)
// and the chat's handlers installed, typing into the chat box as a player types (one key event
// per character, Chinese included), the chat messages it sent and the ones a server relays.

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/GameMessage.h"
#include "core/MessageFields.h"
#include "platform/app/App.h"
#include "platform/text/Gbk.h"
#include "tests/table/TableKit.h"
#include "window/ChatEvents.h"
#include "window/Talk.h"
#include "window/huifu.h"

namespace tobrin::test {

// The seats of TableClient::SeatFour: the local player 小明 on bit 2, 左邻 on the left (bit 4,
// position 1), 对家 at the top (bit 8, position 2), 右舍 on the right (bit 1, position 3).
inline const QString kOwnName = QStringLiteral("小明");

class ChatClient : public TableClient {
 public:
  explicit ChatClient(QSize screen = QSize(1280, 1024)) : TableClient(screen) {
    window::WireChatEvents(c());
    SeatFour();
  }

  QWidget* Box() { return f().Chat.Widget(); }

  // Types the text into the chat box, one key event per character with its text.
  void Type(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Box(), &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Box(), &release);
    }
  }
  void Key(Qt::Key key) { QTest::keyClick(Box(), key); }
  void Enter() { Key(Qt::Key_Return); }

  // The chat messages the client has written to the socket (the send slot runs once per tick).
  std::vector<core::GameMessage> SentChats() {
    h.Ticks(2);
    return Sent(core::CmdChat);
  }

  // A chat message as the server relays it: the speaker's seat bit and the text.
  static core::GameMessage Relay(uint8_t speakerBit, const QString& text, uint8_t target = 0) {
    core::GameMessage m = MakeMessage(core::CmdChat);
    m[core::kSeatByte] = speakerBit;
    m[11] = target;
    PutText(m, 16, text::ToGbk(text));
    return m;
  }
  // A quick phrase as a server relays it; for list 1 with the voice letter "a" and the
  // phrase's number as the voice number.
  static core::GameMessage Phrase(uint8_t speakerBit, uint8_t list, uint8_t number) {
    core::GameMessage m = Relay(speakerBit, QStringLiteral("…"));
    m[9] = list;
    m[10] = number;
    m[13] = 0x61;
    if (list == 1) m[15] = number;
    return m;
  }

  QStringList Log() {
    QStringList lines;
    forms::ListBox& log = window::TalkWindow(c()).Text1;
    for (int i = 0; i < log.ListCount(); ++i) lines << log.List(i);
    return lines;
  }
  QStringList Ticker() { return {f().Sysmsg[0].List(0), f().Sysmsg[1].List(0)}; }

  // Puts a phrase file (GBK bytes) beside the program and loads the phrase window, which reads
  // it at once.
  window::huifu& LoadPhrases(const QByteArray& ini) {
    QFile file(c().App().ProgramDir() + QStringLiteral("/chat.ini"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    window::huifu& w = window::QuickPhraseWindow(c());
    w.EnsureLoaded();
    return w;
  }
};

// The text of an outgoing chat message.
inline QString ChatText(const core::GameMessage& m) {
  return core::ReadGbkText(m, 16, 216);
}

}  // namespace tobrin::test
