/*
 * Tests how the server reads its command line and its tickets file. ParseOptions fills a
 * ServerOptions and, when it refuses, writes an error text. ParseTickets turns the file's text
 * into an account-to-ticket map. TicketPolicy then decides whether an account and ticket pair may
 * log in.
 */
#include <gtest/gtest.h>

#include "tools/server/Options.h"

namespace tobrin::server {
namespace {

TEST(OptionsTest, FlagsSetTheTableAndTheLoginResult) {
  ServerOptions o;
  std::string error;
  // Most flags land in the table settings, and the login flags in its login part.
  // --reconnect-grace takes seconds and stores milliseconds, so 30 gives 30'000. --seat-change on
  // its own leaves seatChangeNow false.
  ASSERT_TRUE(ParseOptions({"--port",
                            "4321",
                            "--bots",
                            "4",
                            "--seed",
                            "99",
                            "--any-seven",
                            "--turn-seconds",
                            "20",
                            "--max-timeouts",
                            "3",
                            "--countdown-reset",
                            "7",
                            "--ad-url",
                            "http://127.0.0.1/ad",
                            "--wealth",
                            "2",
                            "--seat-change",
                            "--reconnect-grace",
                            "30",
                            "--win-note-only"},
                           &o, &error))
      << error;
  EXPECT_EQ(o.port, 4321);
  EXPECT_EQ(o.table.bots, 4);
  EXPECT_EQ(*o.seed, 99u);
  EXPECT_TRUE(o.table.anySeven);
  EXPECT_EQ(o.table.turnSeconds, 20);
  EXPECT_EQ(o.table.login.maxTimeouts, 3);
  EXPECT_EQ(o.table.login.countdownReset, 7);
  EXPECT_EQ(o.table.login.adUrl, "http://127.0.0.1/ad");
  EXPECT_EQ(o.table.wealth, 2u);
  EXPECT_TRUE(o.table.seatChange);
  EXPECT_FALSE(o.table.seatChangeNow);
  EXPECT_EQ(o.table.reconnectGraceMs, 30'000);
  EXPECT_TRUE(o.table.note.noteOnly);
}

TEST(OptionsTest, BadArgumentsAreRefusedWithoutEchoingValues) {
  // The cases are out-of-range numbers, a non-number, a flag without its value, an unknown flag,
  // empty tickets or paths, a 101-character ad URL, and a ticket given together with a tickets
  // file.
  const std::vector<std::vector<std::string>> bad = {
      {"--bots", "5"},
      {"--port", "70000"},
      {"--turn-seconds", "2"},
      {"--seed", "x"},
      {"--port"},
      {"--frobnicate"},
      {"--ticket", ""},
      {"--ad-url", std::string(101, 'a')},
      {"--ticket", "s3cret", "--tickets", "f"},
      {"--state", ""},
  };
  for (const auto& args : bad) {
    ServerOptions o;
    std::string error;
    EXPECT_FALSE(ParseOptions(args, &o, &error)) << args[0];
    EXPECT_FALSE(error.empty());
    // Only the combined ticket case carries that value, and the error must not quote it.
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
  }
}

TEST(TicketsTest, PoliciesAndTheTicketsFile) {
  std::map<std::string, std::string> tickets;
  std::string error;
  // Comment lines, blank lines, CRLF endings and extra spaces are skipped. Every other line needs
  // exactly one account and one ticket, and a refusal names its line.
  ASSERT_TRUE(ParseTickets("# accounts\nalice a1\r\n\n  bob   b2  \n", &tickets, &error));
  EXPECT_EQ(tickets, (std::map<std::string, std::string>{{"alice", "a1"}, {"bob", "b2"}}));
  EXPECT_FALSE(ParseTickets("alice\n", &tickets, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  EXPECT_FALSE(ParseTickets("ok t\nalice a1 extra\n", &tickets, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);

  TicketPolicy any;
  TicketPolicy single = TicketPolicy::Single("s");
  TicketPolicy file = TicketPolicy::PerAccount({{"alice", "a1"}});
  struct Case {
    const TicketPolicy& policy;
    const char* account;
    const char* ticket;
    bool accepted;
  };
  // The default policy accepts any non-empty account with any non-empty ticket. Single accepts one
  // ticket for every account, and PerAccount accepts only the ticket listed for that account.
  const Case cases[] = {
      {any, "x", "anything", true}, {any, "x", "", false},      {any, "", "t", false},
      {single, "x", "s", true},     {single, "x", "s2", false}, {file, "alice", "a1", true},
      {file, "alice", "a2", false}, {file, "bob", "a1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.policy.Accepts(c.account, c.ticket), c.accepted) << c.account << "/" << c.ticket;
}

}  // namespace
}  // namespace tobrin::server
