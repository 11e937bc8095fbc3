// The lobby stand-in program as it is started from a shell: every flag it is given ends up in the
// client's command line, also the flags that Qt would take for options of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/TestPaths.h"

namespace tobrin::lobby {
namespace {

struct LobbyProgramTest : ::testing::Test {
  QString dir = test::ScratchDir(QStringLiteral("lobby_program"));

  // Starts the lobby with the flags and a client that writes its command line down; the line.
  QString LineFor(QStringList flags) {
    QString client = QDir(dir).filePath(QStringLiteral("client"));
    QFile script(client);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > line.tmp && mv line.tmp line.txt\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(QDir(dir).filePath(QStringLiteral("line.txt")));

    QProcess lobby;
    lobby.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lobby.start(QStringLiteral(TOBRIN_LOBBY_BINARY), QStringList{"--client", client} + flags);
    EXPECT_TRUE(lobby.waitForStarted(10'000));
    QFile written(QDir(dir).filePath(QStringLiteral("line.txt")));
    for (int i = 0; i < 600 && !written.exists() && lobby.state() == QProcess::Running; ++i) {
      lobby.waitForFinished(100);
    }
    lobby.terminate();
    EXPECT_TRUE(lobby.waitForFinished(10'000));
    if (!written.open(QIODevice::ReadOnly)) {
      return QStringLiteral("<no client started> ") +
             QString::fromUtf8(lobby.readAllStandardOutput());
    }
    return QString::fromUtf8(written.readAll());
  }
};

TEST_F(LobbyProgramTest, EveryFlagReachesTheClientsLine) {
  struct Case {
    QStringList flags;
    QString line;
  } cases[] = {
      // Flags named like Qt's own options (-plugin, -title, -session, -reverse), with values that
      // look like them too.
      {{"--account",    "a1",        "--ticket",       "t2",       "--host",        "10.0.0.3",
        "--port",       "4",         "--location",     "-reverse", "--proxy-type",  "5",
        "--proxy-host", "127.0.0.7", "--proxy-port",   "8",        "--proxy-user",  "u9",
        "--proxy-pass", "-session",  "--caption-mode", "0",        "--lobby-title", "大厅12",
        "--caption",    "-title",    "--plugin",       "1",        "--plugin-arg",  "15"},
       QStringLiteral("a1$t2$10.0.0.3$4$-reverse$5$127.0.0.7$8$u9$-session$0$大厅12$-title$1$15$")},
      // Field 12 follows our own title; the spectator form ends in its number.
      {{"--title", "-plugin x", "--plugin", "1"},
       QStringLiteral("demo01$demo$127.0.0.1$7000$本机$0$$0$$$1$-plugin x$Tobrin 牌桌$1$0$")},
      {{"--spectate", "42", "--account", "w"}, QStringLiteral("w$demo$127.0.0.1$7000$本机$42")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineFor(c.flags), c.line) << c.flags.join(' ').toStdString();
  }
}

// What a user asks of the program from a terminal is answered without a display, and so is a
// mistake in the flags.
TEST(LobbyProgramAnswers, HelpVersionAndBadFlagsNeedNoDisplay) {
  struct Case {
    QStringList flags;
    int exitCode;
    const char* output;  // what stdout or, for an error, stderr begins with (a pattern)
  } cases[] = {
      {{"--help"}, 0, "Usage: \\S*tobrin-lobby \\[options\\]\n"},
      {{"-h"}, 0, "Usage: \\S*tobrin-lobby \\[options\\]\n"},
      {{"--version"}, 0, "tobrin-lobby " TOBRIN_VERSION "\n$"},
      {{"--no-such-flag"}, 2, "tobrin-lobby: Unknown option 'no-such-flag'\\.\n"},
  };
  for (const Case& c : cases) {
    QProcess lobby;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    lobby.setProcessEnvironment(env);
    lobby.start(QStringLiteral(TOBRIN_LOBBY_BINARY), c.flags);
    ASSERT_TRUE(lobby.waitForFinished(30'000));
    const QString out = QString::fromUtf8(lobby.readAllStandardOutput());
    const QString err = QString::fromUtf8(lobby.readAllStandardError());
    const std::string flags = c.flags.join(' ').toStdString();
    EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit) << flags << ": " << err.toStdString();
    EXPECT_EQ(lobby.exitCode(), c.exitCode) << flags << ": " << err.toStdString();
    const QRegularExpression begins(QStringLiteral("^") + QString::fromUtf8(c.output));
    EXPECT_TRUE(begins.match(c.exitCode == 0 ? out : err).hasMatch())
        << flags << "\nstdout: " << out.toStdString() << "\nstderr: " << err.toStdString();
  }
}

}  // namespace
}  // namespace tobrin::lobby
