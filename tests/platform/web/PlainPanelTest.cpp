#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {
namespace {

struct PanelTest : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
               "/tmp"};
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  QStringList events;

  void Listen(WebPanel& panel) {
    panel.DocumentComplete = [this](const QString& a) { events << "complete " + a; };
    panel.DownloadComplete = [this] { events << "download"; };
    panel.NavigateError = [this](const QString& a, int status) {
      events << QStringLiteral("error %1 %2").arg(a).arg(status);
    };
  }
};

TEST_F(PanelTest, APlainPanelAnswersEveryNavigationWithTheErrorLater) {
  WebPanel panel(loop, nullptr, WebPanel::Kind::Plain);
  Listen(panel);
  panel.Navigate("http://127.0.0.1:8080/ad");
  EXPECT_TRUE(events.isEmpty());  // not from inside Navigate
  loop.Settle();
  EXPECT_EQ(events, (QStringList{"error http://127.0.0.1:8080/ad 0", "download"}));
  EXPECT_EQ(panel.LocationURL(), "http://127.0.0.1:8080/ad");
  EXPECT_FALSE(panel.EngineCreated());
  EXPECT_EQ(panel.contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(PanelTest, OnlyWebAddressesAreLoadedAndNothingElseMakesTheEngine) {
  WebPanel panel(loop);
  Listen(panel);
  const QStringList refused{"file:///etc/passwd", "javascript:alert(1)",
                            "about:blank",        "",
                            "ftp://127.0.0.1/x",  "http://",
                            "127.0.0.1/ad",       "data:text/html,hi"};
  for (const QString& address : refused) {
    events.clear();
    panel.Navigate(address);
    loop.Settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("error %1 0").arg(address), "download"}))
        << address.toStdString();
  }
  EXPECT_FALSE(panel.EngineCreated());
  EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/ad.gamead"));
  EXPECT_TRUE(IsWebAddress("HTTPS://example.org/"));
}

TEST_F(PanelTest, NoEventAfterTheProcessEnded) {
  WebPanel panel(loop, nullptr, WebPanel::Kind::Plain);
  int errors = 0;
  panel.NavigateError = [&](const QString&, int) -> void {
    ++errors;
    app.End();
  };
  panel.Navigate("http://127.0.0.1/a");
  panel.Navigate("http://127.0.0.1/b");
  loop.Settle();
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace tobrin::web
