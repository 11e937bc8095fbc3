// The chat as a player sees it: the chat log window after a few lines, and each seat's speech
// bubble with a phrase (outside its shape drawn grey).
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "tests/window/ChatKit.h"
#include "tests/window/WindowKit.h"
#include "window/SpeakBox.h"
#include "window/frmSpeakBox.h"

namespace tobrin::test {
namespace {

// The log gets four relayed lines in two batches: a line with sender bit 0, the own line, a
// whisper from the top seat addressed to the own seat, and a long line from the left seat that the
// window has to wrap or cut.
TEST(ChatPictureTest, TheChatLog) {
  ChatClient cc;
  cc.Deliver({ChatClient::Relay(0, QStringLiteral("欢迎来到牌桌，文明聊天！")),
              ChatClient::Relay(kOwnBit, QStringLiteral("小明说道： 大家好"))});
  cc.Deliver(
      {ChatClient::Relay(kTopBit, QStringLiteral("hi"), kOwnBit),
       ChatClient::Relay(kLeftBit, QStringLiteral("左邻说道： 这一局谁先出七？我手里有两张七，"
                                                  "还有一张方块六，看来要扣牌了"))});
  // The click brings up the log window, and Settle runs the pending events so the grab shows the
  // laid-out lines.
  window::Lbchat_Click(cc.c());
  cc.h.Settle();
  ExpectWindowLooksLike(window::TalkWindow(cc.c()).Window()->grab().toImage(),
                        QStringLiteral("chat_log"));
}

TEST(ChatPictureTest, TheBubbleOfEachSeat) {
  ChatClient cc;
  cc.LoadPhrases(text::ToGbk(QStringLiteral(
      "[Phrase2]\r\nnum=4\r\n1=大家好，很高兴见到各位！\r\n2=快点吧，我等到花儿都谢了！"
      "\r\n3=谢谢！\r\n4=不要走，决战到天亮！\r\n")));
  // Each seat gets a different phrase, 1 to 4, of list 2, so the four bubbles carry texts of
  // different lengths.
  cc.Deliver({ChatClient::Phrase(kOwnBit, 2, 1), ChatClient::Phrase(kLeftBit, 2, 2),
              ChatClient::Phrase(kTopBit, 2, 3), ChatClient::Phrase(kRightBit, 2, 4)});
  for (int seat = 0; seat < 4; ++seat) {
    window::frmSpeakBox* box = window::FindSpeakBox(cc.c(), seat);
    ASSERT_NE(box, nullptr) << seat;
    QImage image = box->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    // The clip is the whole image minus the bubble's shape, so only the pixels outside the shape
    // are painted grey.
    p.setClipRegion(QRegion(image.rect()).subtracted(box->Shape()));
    p.fillRect(image.rect(), QColor(128, 128, 128));
    p.end();
    // The seat index names the reference picture; for example, seat 2 is the top seat and is
    // compared with bubble_2.
    ExpectWindowLooksLike(image, QStringLiteral("bubble_%1").arg(seat));
  }
}

}  // namespace
}  // namespace tobrin::test
