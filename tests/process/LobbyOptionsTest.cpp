// The lobby stand-in's flags and the client command line they make.
#include <gtest/gtest.h>

#include "tools/lobby/LobbyOptions.h"

namespace tobrin::lobby {
namespace {

// Prepends a program name, as an argument list starts with one, and passes a fixed binary folder;
// the default clientPath is that folder plus "/tobrin".
ParsedOptions Parse(QStringList flags) {
  flags.prepend(QStringLiteral("tobrin-lobby"));
  return ParseLobbyOptions(flags, QStringLiteral("/opt/tobrin/bin"));
}

// On failure, returns "<" followed by the error, so a comparison failure shows the message.
QString LineOf(const ParsedOptions& parsed) {
  QString error;
  return BuildCommandLine(parsed.options->fields, &error).value_or(QStringLiteral("<") + error);
}

TEST(LobbyOptions, DefaultsMakeAPlayerLineInCaptionModeNamingThisWindow) {
  ParsedOptions parsed = Parse({});
  ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
  // A player line is 15 fields, each followed by '$'. Field 11 is caption mode, 1 by default,
  // field 12 the lobby title, equal to our title, and field 13 the caption, equal to the client
  // title.
  EXPECT_EQ(LineOf(parsed),
            QStringLiteral("demo01$demo$127.0.0.1$7000$本机$0$$0$$$1$Vezra山庄$Tobrin 牌桌$0$0$"));
  EXPECT_EQ(parsed.options->title, QStringLiteral("Vezra山庄"));
  EXPECT_EQ(parsed.options->clientPath, QStringLiteral("/opt/tobrin/bin/tobrin"));
  EXPECT_EQ(parsed.options->clientTitle, QStringLiteral("Tobrin 牌桌"));
}

TEST(LobbyOptions, EveryFieldHasItsFlagInFieldOrder) {
  // Each flag fills one field in order, and values with spaces or non-ASCII text go into the line
  // unchanged.
  ParsedOptions parsed =
      Parse({"--account",    "a1",        "--ticket",       "t2",     "--host",        "10.0.0.3",
             "--port",       "4",         "--location",     "上海 5", "--proxy-type",  "5",
             "--proxy-host", "127.0.0.7", "--proxy-port",   "8",      "--proxy-user",  "u9",
             "--proxy-pass", "p 10",      "--caption-mode", "0",      "--lobby-title", "大厅12",
             "--caption",    "c13",       "--plugin",       "1",      "--plugin-arg",  "15",
             "--title",      "ours"});
  ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
  EXPECT_EQ(LineOf(parsed),
            QStringLiteral("a1$t2$10.0.0.3$4$上海 5$5$127.0.0.7$8$u9$p 10$0$大厅12$c13$1$15$"));
  EXPECT_EQ(parsed.options->title, QStringLiteral("ours"));
  // Not in caption mode the client keeps its own title.
  EXPECT_EQ(parsed.options->clientTitle, kClientDefaultTitle);
}

TEST(LobbyOptions, LobbyTitleFieldFollowsOurTitleAndClientTitleCanBeGiven) {
  // Setting --title changes field 12. --client-title changes clientTitle, but the caption field in
  // the line stays the default, as the expected ending shows.
  ParsedOptions parsed = Parse({"--title", "大厅", "--client-title", "牌桌 7"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(LineOf(parsed).endsWith(QStringLiteral("$1$大厅$Tobrin 牌桌$0$0$")));
  EXPECT_EQ(parsed.options->clientTitle, QStringLiteral("牌桌 7"));
}

TEST(LobbyOptions, SpectatorLineIsFiveFieldsAndTheNumber) {
  // A spectator line keeps the first five fields and appends the number with no trailing '$';
  // proxy and caption flags do not appear.
  ParsedOptions parsed = Parse({"--spectate", "42", "--proxy-type", "5", "--caption", "c"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(LineOf(parsed), QStringLiteral("demo01$demo$127.0.0.1$7000$本机$42"));
  EXPECT_EQ(parsed.options->clientTitle, kClientDefaultTitle);
}

TEST(LobbyOptions, RefusesWhatTheLineCannotCarry) {
  struct Case {
    QStringList flags;
    const char* errorPart;
  } cases[] = {
      {{"--location", "a$b"}, "--location"},
      {{"--proxy-pass", "pa$$"}, "--proxy-pass"},
      {{"--spectate", "4$2"}, "--spectate"},
      // An empty number would end the line with "$", which makes it a player's.
      {{"--spectate", " "}, "--spectate"},
      {{"--no-such-flag"}, "no-such-flag"},
      {{"stray"}, "stray"},
      {{"--port"}, "port"},
  };
  // Each refusal leaves options empty, and the error names the offending flag or argument: a '$'
  // in a carried field, an unknown flag, a stray argument, or a flag without its value.
  for (const Case& c : cases) {
    ParsedOptions parsed = Parse(c.flags);
    EXPECT_FALSE(parsed.options) << c.flags.join(' ').toStdString();
    EXPECT_TRUE(parsed.error.contains(QString::fromLatin1(c.errorPart)))
        << parsed.error.toStdString();
  }
  // A "$" in a field the spectator line leaves out does not matter.
  EXPECT_TRUE(Parse({"--spectate", "1", "--caption", "a$"}).options);
}

TEST(LobbyOptions, ShownLineHidesTheTicketAndThePassword) {
  ParsedOptions parsed =
      Parse({"--ticket", "s3cret", "--proxy-user", "user", "--proxy-pass", "hunter2"});
  ASSERT_TRUE(parsed.options);
  // The ticket and a non-empty password become "***", while the proxy user stays visible.
  QString shown = MaskedCommandLine(parsed.options->fields);
  EXPECT_FALSE(shown.contains(QStringLiteral("s3cret")));
  EXPECT_FALSE(shown.contains(QStringLiteral("hunter2")));
  EXPECT_EQ(
      shown,
      QStringLiteral("demo01$***$127.0.0.1$7000$本机$0$$0$user$***$1$Vezra山庄$Tobrin 牌桌$0$0$"));
  // An empty password stays visibly empty.
  EXPECT_EQ(MaskedCommandLine(Parse({}).options->fields).count(QStringLiteral("***")), 1);
}

}  // namespace
}  // namespace tobrin::lobby
