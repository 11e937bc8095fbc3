// The tobrin-server program itself: it prints where it listens, serves a login, keeps tickets
// out of its output, and on SIGTERM tells the players and ends.
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ServerTestKit.h"

namespace tobrin::server {
namespace {

// The server binary under the build directory given by an environment variable.
QString ServerPath() {
  return QString::fromLocal8Bit(qgetenv("TOBRIN_BINARY_DIR")) + "/bin/tobrin-server";
}

// A file of that content in dir; returns its path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
  // These checks are EXPECTs because the function returns a value, and the path is returned even
  // when writing failed.
  EXPECT_TRUE(dir.isValid());
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return file.fileName();
}

// Starts the server and reads its standard output until the listening line gives the port, so
// tests can pass port 0 and learn the port chosen. The destructor kills a server that is still
// running.
class RunningServer {
 public:
  explicit RunningServer(QStringList args) {
    process_.start(ServerPath(), args);
    EXPECT_TRUE(process_.waitForStarted(10'000));
    QRegularExpression line("^listening on 127\\.0\\.0\\.1:(\\d+)\\n$");
    // A first line that is not the listening line fails the match. If nothing arrives within ten
    // seconds, the port stays 0.
    while (port_ == 0 && process_.waitForReadyRead(10'000)) {
      if (!process_.canReadLine()) continue;
      auto match = line.match(QString::fromUtf8(process_.readLine()));
      EXPECT_TRUE(match.hasMatch());
      port_ = static_cast<uint16_t>(match.captured(1).toUInt());
    }
    EXPECT_NE(port_, 0);
  }
  ~RunningServer() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10'000);
    }
  }
  uint16_t Port() const { return port_; }
  QProcess& Process() { return process_; }

 private:
  QProcess process_;
  uint16_t port_ = 0;
};

// A blocking client socket that gives up after ten seconds.
class Peer {
 public:
  explicit Peer(uint16_t port) {
    // The callback sets a ten-second receive timeout, so a quiet server makes recv fail instead of
    // blocking the test.
    fd_ = test::ConnectLoopback(port, [](int fd) {
      timeval limit{10, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    });
  }
  ~Peer() { ::close(fd_); }
  // MSG_NOSIGNAL turns a write to a closed connection into an error return rather than a SIGPIPE.
  void Send(const GameMessage& m) { ::send(fd_, m.data(), m.size(), MSG_NOSIGNAL); }
  // The next message, or one of zeros when the server closed or went quiet.
  GameMessage Next() {
    GameMessage m{};
    size_t got = 0;
    // recv may return only part of a message, so the loop runs until the whole fixed size is
    // filled. An all-zero message has byte 3 zero and fails every command check.
    while (got < m.size()) {
      ssize_t n = ::recv(fd_, m.data() + got, m.size() - got, 0);
      if (n <= 0) return GameMessage{};
      got += static_cast<size_t>(n);
    }
    return m;
  }
  bool ClosedByServer() {
    char c;
    // Zero from recv means an orderly close, while arriving data or the receive timeout give
    // false.
    return ::recv(fd_, &c, 1, 0) == 0;
  }

 private:
  int fd_ = -1;
};

TEST(ProgramTest, ServesALoginAndStopsWithANoticeOnSigterm) {
  RunningServer server({"--port", "0", "--bots", "3", "--seed", "5"});
  Peer alice(server.Port());
  alice.Send(test::LoginMsg("alice", "t"));
  GameMessage result = alice.Next();
  EXPECT_EQ(result[3], 18);
  EXPECT_EQ(result[15], 1);
  for (int i = 0; i < 8; ++i) alice.Next();  // 20 x4, 16, 23 x3

  ::kill(static_cast<pid_t>(server.Process().processId()), SIGTERM);
  // SIGTERM must first reach the player as a message with code 22 and some text, then a close,
  // then an exit with code 0.
  GameMessage notice = alice.Next();
  EXPECT_EQ(notice[3], 22);
  EXPECT_NE(notice[16], 0);
  EXPECT_TRUE(alice.ClosedByServer());
  ASSERT_TRUE(server.Process().waitForFinished(10'000));
  EXPECT_EQ(server.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(server.Process().exitCode(), 0);
}

TEST(ProgramTest, ATicketsFileDecidesAndTicketsNeverShowInTheLog) {
  QTemporaryDir dir;
  const QString tickets = WriteFile(dir, "tickets", "alice Zq81-secret\n");
  RunningServer server({"--port", "0", "--tickets", tickets});
  {
    Peer wrong(server.Port());
    wrong.Send(test::LoginMsg("alice", "Zq81-guess"));
    // A wrong ticket is refused and its connection closed. A new connection with the right ticket
    // is then accepted.
    EXPECT_EQ(wrong.Next()[15], kLoginRefused);
    EXPECT_TRUE(wrong.ClosedByServer());
  }
  Peer right(server.Port());
  right.Send(test::LoginMsg("alice", "Zq81-secret"));
  EXPECT_EQ(right.Next()[15], kLoginAccepted);
  ::kill(static_cast<pid_t>(server.Process().processId()), SIGTERM);
  ASSERT_TRUE(server.Process().waitForFinished(10'000));
  // Both output streams are searched: the account name must be logged, and no part of the ticket
  // may be.
  QByteArray output = server.Process().readAllStandardError() + server.Process().readAll();
  EXPECT_FALSE(output.contains("Zq81")) << output.toStdString();
  EXPECT_TRUE(output.contains("alice")) << output.toStdString();
  // Closed connections leave nothing armed behind.
  EXPECT_FALSE(output.contains("QSocketNotifier")) << output.toStdString();
}

TEST(ProgramTest, AKilledServerGoesOnFromItsStateFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString state = dir.filePath("table.state");
  const QStringList args = {"--port", "0", "--seed", "5", "--state", state};
  uint16_t token = 0;
  uint32_t gameId = 0;
  {
    RunningServer first(args);
    Peer alice(first.Port());
    alice.Send(test::LoginMsg("alice", "t"));
    for (int i = 0; i < 9; ++i) alice.Next();  // 18, 20 x4, 16, 23 x3
    alice.Send(test::ReadyMsg(0));
    GameMessage m{};
    // Up to three messages are read to reach the deal, which carries the reconnect token at bytes
    // 260-261 and the game id from byte 268.
    for (int i = 0; i < 3 && m[3] != core::CmdDeal; ++i) m = alice.Next();
    ASSERT_EQ(m[3], core::CmdDeal);
    token = core::GetU16(m, 260);
    gameId = core::GetU32(m, 268);
    // kill() skips the server's shutdown, so the second server can rely only on what the state
    // file already held, and no .tmp file may be left beside it.
    first.Process().kill();
    ASSERT_TRUE(first.Process().waitForFinished(10'000));
  }
  ASSERT_TRUE(QFile::exists(state));
  EXPECT_FALSE(QFile::exists(state + ".tmp"));

  RunningServer second(args);
  Peer alice(second.Port());
  // Reconnecting with that token and game id must be accepted, and the log must name the resumed
  // hand.
  alice.Send(test::ReconnectMsg("alice", "t", token, gameId));
  GameMessage result = alice.Next();
  EXPECT_EQ(result[3], core::CmdReconnectResult);
  EXPECT_EQ(result[15], 1);
  ::kill(static_cast<pid_t>(second.Process().processId()), SIGTERM);
  ASSERT_TRUE(second.Process().waitForFinished(10'000));
  EXPECT_TRUE(second.Process().readAllStandardError().contains("resumed hand 1"));
}

TEST(ProgramTest, ADamagedStateFileStopsTheStartWithTheReason) {
  QTemporaryDir dir;
  const QString state = WriteFile(dir, "table.state", "tobrin-server-state 1\ntoken 1\n");
  QProcess p;
  p.start(ServerPath(), {"--port", "0", "--state", state});
  ASSERT_TRUE(p.waitForFinished(10'000));
  EXPECT_EQ(p.exitCode(), 2);
  const QByteArray log = p.readAllStandardError();
  EXPECT_TRUE(log.contains("table.state: line 2: the file ends early")) << log.toStdString();
  EXPECT_TRUE(p.readAllStandardOutput().isEmpty());  // it never listened
}

TEST(ProgramTest, BadArgumentsEndWithUsage) {
  QProcess p;
  // Nine bots are refused, so the program exits with code 2 and prints its usage to standard
  // error.
  p.start(ServerPath(), {"--bots", "9"});
  ASSERT_TRUE(p.waitForFinished(10'000));
  EXPECT_EQ(p.exitCode(), 2);
  EXPECT_TRUE(p.readAllStandardError().contains("usage: tobrin-server"));
}

}  // namespace
}  // namespace tobrin::server
