// tobrin-server: one table of the sevens game on 127.0.0.1, with bots in the seats nobody takes.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/app/QtLoop.h"
#include "tools/server/Options.h"
#include "tools/server/ServerHost.h"
#include "tools/server/StateFile.h"

using namespace tobrin::server;

namespace {

void LogLine(const std::string& line) {
  std::fprintf(stderr, "tobrin-server: %s\n", line.c_str());
  std::fflush(stderr);
}

// Reads the whole file and replaces the policy with a per-account one only when every line parses.
// On failure the policy is left as it was and error holds the reason.
bool LoadTickets(const std::string& path, TicketPolicy* policy, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, std::string> tickets;
  if (!ParseTickets(text.str(), &tickets, error)) return false;
  *policy = TicketPolicy::PerAccount(std::move(tickets));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ServerOptions options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    std::fprintf(stderr, "tobrin-server: %s\n%s", error.c_str(), UsageText().c_str());
    // Code 2 marks bad arguments or configuration, while a failed Listen returns 1.
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.ticketsFile && !LoadTickets(*options.ticketsFile, &options.table.tickets, &error)) {
    LogLine(error);
    return 2;
  }
  // The single ticket is applied after the tickets file, so when both are given it wins.
  if (options.ticket) options.table.tickets = TicketPolicy::Single(*options.ticket);
  // A random seed is drawn only when none was given, and the seed is logged either way.
  options.table.seed = options.seed ? *options.seed : std::random_device{}();
  LogLine("seed " + std::to_string(options.table.seed));

  // Stop signals arrive as readable data on the loop, so shutting down runs as a normal event.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The signals are blocked before the signalfd is made, so they stay pending for the descriptor
  // instead of taking their default action.
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
  // On failure signalfd returns -1, and then no stop watch is installed below.
  int signalFd = signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);

  // The state file is read before the Qt application exists, and a failed load ends the process
  // with code 2.
  std::optional<SavedTable> saved;
  if (options.stateFile && !LoadStateFile(*options.stateFile, &saved, &error)) {
    LogLine(error);
    return 2;
  }

  QCoreApplication app(argc, argv);
  tobrin::app::QtLoop loop;
  ServerHost host(loop, options.table, LogLine);
  // Resume runs before Listen, so a saved table is restored before any client can connect.
  if (saved && !host.Resume(*saved, &error)) {
    LogLine(*options.stateFile + ": " + error);
    return 2;
  }
  bool saveFailed = false;  // said once, not at every action
  if (options.stateFile) {
    // The sink captures saveFailed by reference. The first failure logs, repeated failures stay
    // quiet, and a later success rearms the message.
    host.GetTable().SetStateSink([&, path = *options.stateFile](const SavedTable& table) {
      std::string why;
      bool ok = SaveStateFile(path, table, &why);
      if (!ok && !saveFailed) LogLine("cannot save the table: " + why);
      saveFailed = !ok;
    });
  }
  if (!host.Listen(options.port, &error)) {
    LogLine(error);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(host.Port()));
  std::fflush(stdout);

  int signalWatch = 0;
  if (signalFd >= 0) {
    signalWatch = loop.WatchFd(signalFd, true, false, [&](bool, bool) {
      signalfd_siginfo info;
      // Drains every queued signal record, so a burst of SIGINT and SIGTERM counts as one stop.
      while (::read(signalFd, &info, sizeof info) == sizeof info) {
      }
      // Unwatching first keeps a later signal from starting a second shutdown while the first is
      // under way.
      loop.Unwatch(signalWatch);
      LogLine("stopping");
      // The loop stops with code 0 only when Shutdown calls back, and Run's result becomes the
      // exit status.
      host.Shutdown(options.shutdownNotice, [&] { loop.Stop(0); });
    });
  }
  int code = loop.Run();
  if (signalFd >= 0) ::close(signalFd);
  return code;
}
