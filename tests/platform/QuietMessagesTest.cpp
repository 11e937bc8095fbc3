#include "platform/app/QuietMessages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tobrin::app {
namespace {

QStringList printed;
void Print(QtMsgType, const QMessageLogContext&, const QString& text) {
  printed << text;
}

// A filter drops only its own texts, nested filters add up, and each gives the output back as
// it found it.
TEST(QuietMessagesTest, DropsItsTextsAndHandsTheRestOn) {
  QtMessageHandler before = qInstallMessageHandler(&Print);
  {
    QuietMessages outer({QStringLiteral("engine:")});
    {
      QuietMessages inner({QStringLiteral("audio:"), QStringLiteral("late")});
      qWarning("engine: advice");
      qWarning("audio: no server");
      qInfo("latest news");
      qWarning("the program's own line; engine: inside");
    }
    qWarning("audio: after the inner one");
    qWarning("engine: still quiet");
  }
  qWarning("engine: heard again");
  qInstallMessageHandler(before);
  EXPECT_EQ(printed, (QStringList{"the program's own line; engine: inside",
                                  "audio: after the inner one", "engine: heard again"}));
}

}  // namespace
}  // namespace tobrin::app
