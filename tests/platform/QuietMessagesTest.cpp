#include "platform/app/QuietMessages.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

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

std::atomic<int> heard{0};
void Count(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith(QStringLiteral("worker"))) ++heard;
}

// Another thread's line that Qt hands to a filter as the last one goes away finds no filter in
// force: it still reaches the handler that had the output before.
TEST(QuietMessagesTest, ALineFromAnotherThreadIsNotLostWhileTheFiltersComeAndGo) {
  QtMessageHandler before = qInstallMessageHandler(&Count);
  std::atomic<bool> stop{false};
  std::atomic<int> said{0};
  std::thread worker([&] {
    while (!stop) {
      qInfo("worker line");
      ++said;
    }
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int made = 0;
  while (std::chrono::steady_clock::now() < until || said < 10000) {
    QuietMessages quiet({QStringLiteral("engine:")});
    ++made;
  }
  stop = true;
  worker.join();
  qInstallMessageHandler(before);
  EXPECT_EQ(heard.load(), said.load()) << made << " filters made and dropped";
}

}  // namespace
}  // namespace tobrin::app
