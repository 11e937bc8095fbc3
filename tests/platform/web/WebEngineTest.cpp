// The browser panel on QtWebEngine, loaded from the engine module beside the program, against a
// tiny HTTP server on 127.0.0.1 (runs under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QOpenGLContext>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "platform/app/VirtualLoop.h"
#include "platform/web/WebPanel.h"

namespace tobrin::web {
namespace {

// Whether a library of the engine (QtWebEngine or the Qt Quick and QML it stands on) is mapped
// into this process.
bool EngineLibraryMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = maps.readAll();
  return text.contains("libQt6WebEngine") || text.contains("libQt6Quick") ||
         text.contains("libQt6Qml");
}

// Taken in main, before any test has shown a page.
bool engineMappedAtStart = true;
bool glShareContextAtStart = true;

// Every message Qt and the engine printed since main began (they are printed as well).
QStringList messages;
QtMessageHandler printMessage = nullptr;
void KeepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  messages << text;
  printMessage(type, context, text);
}

// Answers GET requests by path: "/" and "/ad.gamead" a page, "/jump" a page whose script tries
// to leave the web, "/missing" 404, "/drop" closes without an answer.
class TinyHttpServer {
 public:
  TinyHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Serve(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QString Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  QStringList requests;

 private:
  void Serve(QTcpSocket* s) {
    QByteArray& buffer = pending_[s];
    buffer += s->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    QByteArray path = buffer.split(' ').value(1);
    pending_.remove(s);
    requests << QString::fromLatin1(path);
    if (path == "/drop") {
      s->abort();
      return;
    }
    QByteArray status = "200 OK";
    QByteArray body =
        "<html><head><meta charset=\"utf-8\"><title>广告</title></head><body>广告</body></html>";
    if (path == "/missing") {
      status = "404 Not Found";
      body = "<html><body>no such page</body></html>";
    } else if (path == "/jump") {
      body =
          "<html><head><meta charset=\"utf-8\"></head><body><script>"
          "setTimeout(function(){location.href='file:///etc/hostname';},10);</script></body></"
          "html>";
    } else if (path == "/favicon.ico") {
      status = "404 Not Found";
      body.clear();
    }
    s->write("HTTP/1.1 " + status +
             "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
};

struct WebEngineTest : ::testing::Test {
  app::VirtualLoop loop;
  TinyHttpServer http;
  WebPanel panel{loop};
  QStringList events;

  void SetUp() override {
    ASSERT_TRUE(EngineBuiltIn());
    panel.resize(300, 200);
    panel.show();
    panel.DocumentComplete = [this](const QString& a) { events << "complete " + a; };
    panel.DownloadComplete = [this] { events << "download"; };
    panel.NavigateError = [this](const QString& a, int status) {
      events << QStringLiteral("error %1 %2").arg(a).arg(status);
    };
  }

  // The engine works in other processes: handle events as they come until cond holds, at most
  // twenty seconds of real time.
  bool WaitFor(const std::function<bool()>& cond) {
    QTimer wake;
    wake.start(50);
    QDeadlineTimer deadline(20'000);
    while (!cond()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      loop.DoEvents();
    }
    return true;
  }
  bool WaitForDownload() {
    return WaitFor([this] { return events.contains("download"); });
  }
};

TEST_F(WebEngineTest, NothingOfTheEngineIsInMemoryBeforeAPageIsShown) {
  EXPECT_FALSE(engineMappedAtStart);
  EXPECT_FALSE(glShareContextAtStart);
  panel.Navigate(http.Url("/"));
  ASSERT_TRUE(WaitForDownload()) << events.join('|').toStdString();
  EXPECT_EQ(events, (QStringList{"download", "complete " + http.Url("/")}));
  EXPECT_TRUE(EngineLibraryMapped());
}

// The engine, loaded as a module long after the application was made, sets itself up then and
// prints none of Qt's advice to prepare the application for it before it is made: that would put
// the engine's share of the graphics driver in memory before any page is shown.
TEST_F(WebEngineTest, ALateEngineSaysNothingOfTheApplicationsSetUp) {
  panel.Navigate(http.Url("/"));
  ASSERT_TRUE(WaitForDownload()) << events.join('|').toStdString();
  EXPECT_TRUE(EngineLibraryMapped());
  EXPECT_TRUE(messages.filter(QStringLiteral("AA_ShareOpenGLContexts")).isEmpty())
      << messages.join('\n').toStdString();
}

TEST_F(WebEngineTest, WithoutItsModuleThePanelStaysPlain) {
  const QString notALibrary = QDir::temp().filePath(
      QStringLiteral("tobrin-not-a-module-%1.so").arg(QCoreApplication::applicationPid()));
  QFile file(notALibrary);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a shared library");
  file.close();
  const QStringList modules{QStringLiteral("/nonexistent/libtobrin_web_engine.so"), notALibrary,
                            QStringLiteral("libz.so.1"), QString()};
  for (const QString& module : modules) {
    WebPanel plain(loop);
    plain.resize(300, 200);
    plain.show();
    plain.UseEngineModule(module);
    QStringList got;
    plain.NavigateError = [&](const QString& a, int status) {
      got << QStringLiteral("error %1 %2").arg(a).arg(status);
    };
    plain.DownloadComplete = [&] { got << "download"; };
    plain.Navigate(http.Url("/ad"));
    ASSERT_TRUE(WaitFor([&] { return got.contains("download"); })) << module.toStdString();
    EXPECT_EQ(got, (QStringList{"error " + http.Url("/ad") + " 0", "download"}))
        << module.toStdString();
    EXPECT_FALSE(plain.EngineCreated());
  }
  EXPECT_TRUE(http.requests.isEmpty());
  QFile::remove(notALibrary);
}

TEST_F(WebEngineTest, APageLoadsOnceTheFirstNavigationMadeTheEngine) {
  panel.Navigate("file:///etc/hostname");  // refused before any engine is made
  ASSERT_TRUE(WaitForDownload());
  EXPECT_EQ(events, (QStringList{"error file:///etc/hostname 0", "download"}));
  EXPECT_FALSE(panel.EngineCreated());
  events.clear();

  panel.Navigate(http.Url("/ad.gamead"));
  EXPECT_TRUE(panel.EngineCreated());
  ASSERT_TRUE(WaitFor([this] { return events.size() >= 2; })) << events.join('|').toStdString();
  EXPECT_EQ(events, (QStringList{"download", "complete " + http.Url("/ad.gamead")}));
  EXPECT_TRUE(http.requests.contains("/ad.gamead"));
  auto* view = panel.findChild<QWidget*>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(WebEngineTest, HttpErrorsAndLostConnectionsAreNavigationErrors) {
  panel.Navigate(http.Url("/missing"));
  ASSERT_TRUE(WaitForDownload()) << events.join('|').toStdString();
  EXPECT_EQ(events, (QStringList{"error " + http.Url("/missing") + " 404", "download"}));

  events.clear();
  panel.Navigate(http.Url("/drop"));
  ASSERT_TRUE(WaitForDownload()) << events.join('|').toStdString();
  ASSERT_EQ(events.size(), 2);
  EXPECT_TRUE(events[0].startsWith("error " + http.Url("/drop"))) << events[0].toStdString();
}

TEST_F(WebEngineTest, APageCannotTakeThePanelOffTheWeb) {
  panel.Navigate(http.Url("/jump"));
  ASSERT_TRUE(WaitFor([this] { return events.size() >= 2; })) << events.join('|').toStdString();
  // Give the page's script its moment: load another page after it and see only that one.
  events.clear();
  QTimer::singleShot(200, [this] { panel.Navigate(http.Url("/")); });
  ASSERT_TRUE(WaitFor([this] { return events.size() >= 2; })) << events.join('|').toStdString();
  EXPECT_EQ(events, (QStringList{"download", "complete " + http.Url("/")}));
  EXPECT_FALSE(events.join('|').contains("file:"));
}

}  // namespace
}  // namespace tobrin::web

int main(int argc, char** argv) {
  tobrin::web::printMessage = qInstallMessageHandler(tobrin::web::KeepMessage);
  tobrin::web::PrepareApplication();
  QApplication app(argc, argv);
  tobrin::web::engineMappedAtStart = tobrin::web::EngineLibraryMapped();
  tobrin::web::glShareContextAtStart = QOpenGLContext::globalShareContext() != nullptr;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
