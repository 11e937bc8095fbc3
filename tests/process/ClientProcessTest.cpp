// The lobby starts the client as a real child process and stops it again.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>

#include "platform/app/VirtualLoop.h"
#include "tests/process/RealTimeWait.h"
#include "tests/support/TestPaths.h"
#include "tools/lobby/ClientProcess.h"

namespace tobrin::lobby {
namespace {

// Each test writes its scripts and output files into its own scratch folder.
struct ClientProcessTest : ::testing::Test {
  app::VirtualLoop loop;
  QString dir = test::ScratchDir(QStringLiteral("lobby_client_process"));

  // Returns a value, so it uses EXPECT rather than ASSERT, which gtest allows only in functions
  // returning void. The owner-only execute bit makes the script runnable as a program.
  QString Script(const QString& name, const QByteArray& body) {
    QString path = QDir(dir).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  // A missing file reads as empty, so wait predicates can poll before the script has written it.
  QByteArray Read(const QString& name) {
    QFile file(QDir(dir).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(ClientProcessTest, PassesTheLineAsOneArgumentInTheClientsFolderAndReportsTheEnd) {
  // The script records its argument count, first argument and working directory into args.txt,
  // which lands in the working directory, then exits with 3.
  QString program = Script(QStringLiteral("client"),
                           "printf '%s|%s|%s' \"$#\" \"$1\" \"$(pwd)\" > args.txt\nexit 3\n");
  ClientProcess client(loop);
  int exitCode = -1;
  // The values are preset to ones the callback must overwrite, so the wait below can tell it ran.
  bool crashed = true;
  client.OnFinished = [&](int code, bool byCrash) {
    exitCode = code;
    crashed = byCrash;
  };
  QString error;
  // Leading and trailing spaces, '$', an inner space and non-ASCII text must all arrive unchanged
  // as a single argument.
  const QString line = QStringLiteral(" a b$票$127.0.0.1$7$本机 大厅$0$ ");
  ASSERT_TRUE(client.Start(program, line, &error)) << error.toStdString();
  ASSERT_TRUE(test::WaitForReal([&] { return exitCode != -1; }));
  EXPECT_EQ(exitCode, 3);
  EXPECT_FALSE(crashed);
  EXPECT_FALSE(client.Running());
  // The expected "1|line|folder" shows one argument and that the client runs in the folder holding
  // the program.
  EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("args.txt"))),
            QStringLiteral("1|") + line + u'|' + QDir(dir).canonicalPath());
}

TEST_F(ClientProcessTest, RefusesAMissingProgramAndASecondStart) {
  ClientProcess client(loop);
  QString error;
  // A program that does not exist is refused, with an error that names it.
  EXPECT_FALSE(client.Start(QDir(dir).filePath(QStringLiteral("nothing")), "x$", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("nothing")));

  // exec lets sleep replace the shell, so the process that gets stopped is the sleep itself.
  QString program = Script(QStringLiteral("sleeper"), "exec sleep 30\n");
  ASSERT_TRUE(client.Start(program, "x$", &error));
  // A second Start while the client runs is refused and leaves the first one running.
  EXPECT_FALSE(client.Start(program, "x$", &error));
  EXPECT_TRUE(client.Running());
  client.Stop();
  EXPECT_FALSE(client.Running());
}

// The lobby itself runs with the termination signals blocked (it reads them from a descriptor);
// the client must still get SIGTERM when the lobby stops it, and dies anyway when it ignores it.
TEST_F(ClientProcessTest, StopSendsTermEvenWhileTheLobbyBlocksItThenKills) {
  // Blocks SIGTERM on this thread for the rest of the test and restores the earlier mask on scope
  // exit, including when an assertion returns early. A child inherits the blocked mask across fork
  // and exec, so the polite trap fires only if the client is started with TERM unblocked.
  struct BlockTerm {
    sigset_t previous;
    BlockTerm() {
      sigset_t term;
      sigemptyset(&term);
      sigaddset(&term, SIGTERM);
      pthread_sigmask(SIG_BLOCK, &term, &previous);
    }
    ~BlockTerm() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
  } blocked;

  // sh runs a trap only after the foreground command ends, so sleep runs in the background and
  // wait, which a signal interrupts, lets the trap run at once and kill the sleep.
  QString polite = Script(QStringLiteral("polite"),
                          "trap 'echo term > got-term; kill $!; exit 0' TERM\n"
                          "echo up > polite-up\n"
                          "sleep 30 & wait $!\n");
  // This script ignores TERM, so only a kill can end it.
  QString stubborn = Script(QStringLiteral("stubborn"),
                            "trap '' TERM\necho up > stubborn-up\nwhile :; do sleep 1; done\n");
  ClientProcess client(loop);
  bool finishedReported = false;
  client.OnFinished = [&](int, bool) { finishedReported = true; };
  QString error;
  ASSERT_TRUE(client.Start(polite, "x$", &error));
  // The ready file shows the trap is installed before Stop sends the signal.
  ASSERT_TRUE(test::WaitForReal([&] { return !Read(QStringLiteral("polite-up")).isEmpty(); }));
  client.Stop(5000);
  // got-term is read right after Stop returns, so Stop must wait for the child to exit.
  EXPECT_EQ(Read(QStringLiteral("got-term")), QByteArray("term\n"));

  ASSERT_TRUE(client.Start(stubborn, "x$", &error));
  ASSERT_TRUE(test::WaitForReal([&] { return !Read(QStringLiteral("stubborn-up")).isEmpty(); }));
  // With only 200 to spare, the stubborn client has to be killed for Running to be false
  // afterwards.
  client.Stop(200);
  EXPECT_FALSE(client.Running());
  // Stopping is not the client ending by itself.
  EXPECT_FALSE(finishedReported);
}

}  // namespace
}  // namespace tobrin::lobby
