/*
 * Tests WebPanel without a web engine. A Plain panel, or a default panel given a non-web address,
 * answers Navigate with NavigateError at status 0 and then DownloadComplete, both delivered only
 * when the VirtualLoop settles. A WebBrowser control placed on a Form in twips gets pixel geometry
 * and raises the same events. The fixture's App owns the loop and recording message boxes.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "platform/app/App.h"
#include "platform/app/VirtualLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {
namespace {

struct PanelTest : ::testing::Test {
  app::App app{std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
               "/tmp"};
  // The cast holds because the App was built with a VirtualLoop.
  app::VirtualLoop& loop = static_cast<app::VirtualLoop&>(app.Loop());
  QStringList events;

  // Records each event as text in `events`, so tests can compare both content and order.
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
  // The events are queued on the loop, so none arrives until Settle runs it.
  EXPECT_TRUE(events.isEmpty());  // not from inside Navigate
  loop.Settle();
  EXPECT_EQ(events, (QStringList{"error http://127.0.0.1:8080/ad 0", "download"}));
  EXPECT_EQ(panel.LocationURL(), "http://127.0.0.1:8080/ad");
  // A Plain panel never creates the engine, even for a web address.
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
    // Clearing per address makes each comparison see only that navigation's events.
    events.clear();
    panel.Navigate(address);
    loop.Settle();
    EXPECT_EQ(events, (QStringList{QStringLiteral("error %1 0").arg(address), "download"}))
        << address.toStdString();
  }
  EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/ad.gamead"));
  // The scheme is matched without regard to case.
  EXPECT_TRUE(IsWebAddress("HTTPS://example.org/"));
}

// Both navigations are queued. The first error handler ends the App, and the second navigation's
// events must then be dropped, leaving errors at 1.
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

// A form in twips with one browser control, as the table window holds them.
class PanelForm : public forms::Form {
 public:
  explicit PanelForm(forms::Forms& forms)
      : Form(forms, QStringLiteral("PanelForm")),
        WebBrowser1(*this, QStringLiteral("WebBrowser1")) {}
  WebBrowser WebBrowser1;

 protected:
  void Design() override {
    // The numbers imply 15 twips per pixel: the form is 4500 by 3000 twips, that is 300 by 200
    // pixels.
    Move(0, 0, 300 * 15, 200 * 15);
    // 150, 300, 3000 and 1500 twips divide by 15 into the pixel rect (10, 20, 200, 100) checked
    // below.
    WebBrowser1.Move(150, 300, 3000, 1500);
  }
};

TEST_F(PanelTest, TheBrowserControlSitsInItsFormAndRaisesTheEventsThere) {
  forms::Forms forms(app);
  PanelForm form(forms);
  form.Show();
  loop.Settle();
  WebBrowser& browser = form.WebBrowser1;
  // The inner widget's geometry starts at its own origin, while PixelRect places the control
  // within the form.
  EXPECT_EQ(browser.Inner().geometry(), QRect(0, 0, 200, 100));
  EXPECT_EQ(browser.PixelRect(), QRect(10, 20, 200, 100));

  browser.NavigateError = [this](const QString& a, int status) {
    events << QStringLiteral("error %1 %2").arg(a).arg(status);
  };
  browser.DownloadComplete = [this] { events << "download"; };
  browser.Navigate("http://127.0.0.1:8080/ad");
  loop.Settle();
  EXPECT_EQ(events, (QStringList{"error http://127.0.0.1:8080/ad 0", "download"}));
  EXPECT_EQ(browser.LocationURL(), "http://127.0.0.1:8080/ad");

  // Hiding the control reaches the inner widget only after the loop settles.
  browser.SetVisible(false);
  loop.Settle();
  EXPECT_FALSE(browser.Inner().isVisible());
}

}  // namespace
}  // namespace tobrin::web
