/*
 * Checks ParseCommandLine, which turns a '$'-separated start line into a CommandLine. Player
 * builds a player line from kFull, and each case changes one field to check conversion, rounding
 * and range errors. Those errors are thrown as app::RuntimeError. Shorter lines, six-field
 * spectator lines and lines without '$' are covered too.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "platform/app/RuntimeError.h"

namespace tobrin::core {
namespace {

QString Player(const QStringList& fields) {
  // Each field, the last one included, ends with '$'. For example {"a","b"} gives "a$b$".
  return fields.join('$') + '$';
}

// There are fifteen fields, numbered from 1 in the tests. Field 6 is the proxy type, field 8 the
// proxy port, and field 7 is left empty.
const QStringList kFull = {"u1",   "tk",     "10.1.2.3", "7000",  "北京", "0", "", "1080",
                           "user", "secret", "1",        "Lobby", "Cap",  "1", "7"};

TEST(CommandLineTest, FullPlayerLineFillsEveryField) {
  CommandLine c = ParseCommandLine(Player(kFull));
  EXPECT_FALSE(c.watching);
  EXPECT_EQ(c.userName, "u1");
  EXPECT_EQ(c.ticket, "tk");
  EXPECT_EQ(c.serverHost, "10.1.2.3");
  EXPECT_EQ(c.serverPort, 7000);
  EXPECT_EQ(c.location, QStringLiteral("北京"));
  EXPECT_EQ(c.proxyType, 0);
  EXPECT_EQ(c.proxyUser, "user");
  // The lengths follow the user "user" (4) and the password "secret" (6).
  EXPECT_EQ(c.proxyUserLen, 4);
  EXPECT_EQ(c.proxyPassLen, 6);
  EXPECT_TRUE(c.lobbyCaption);
  EXPECT_EQ(c.lobbyTitle, "Lobby");
  EXPECT_EQ(c.gameCaption, "Cap");
  EXPECT_EQ(c.propSwitch, 1);
  EXPECT_EQ(c.propInitArg, 7);
  EXPECT_FALSE(c.spectatorNumber.has_value());
}

// One change to the full line, and what it gives.
TEST(CommandLineTest, FieldConversions) {
  struct Case {
    int field;  // 1-based
    QString text;
    bool fails;
    std::function<bool(const CommandLine&)> check;
  } cases[] = {
      {4, "abc", true, nullptr},
      {4, "", true, nullptr},
      {4, "40000", false, [](auto& c) { return c.serverPort == 40000; }},
      {4, "65536", true, nullptr},
      {4, "65535", false, [](auto& c) { return c.serverPort == 65535; }},
      {4, "1", false, [](auto& c) { return c.serverPort == 1; }},
      {14, "40000", true, nullptr},
      {4, " 12.5 ", false, [](auto& c) { return c.serverPort == 12; }},
      {4, "13.5", false, [](auto& c) { return c.serverPort == 14; }},
      {6, "5", false, [](auto& c) { return c.proxyType == 5; }},
      {8, "", true, nullptr},  // empty number fails even for a direct connection
      {8, "1080", false, [](auto& c) { return c.proxyPort == 1080; }},
      {9, QString(255, 'u'), false, [](auto& c) { return c.proxyUserLen == 255; }},
      {9, QString(256, 'u'), true, nullptr},
      {10, QString(256, 'p'), true, nullptr},
      {11, "0", false, [](auto& c) { return !c.lobbyCaption; }},
      {11, "1abc", false, [](auto& c) { return c.lobbyCaption; }},
      {11, "x", false, [](auto& c) { return !c.lobbyCaption; }},
      {11, "2", false, [](auto& c) { return !c.lobbyCaption; }},
      {14, "-1", false, [](auto& c) { return c.propSwitch == -1; }},
      {15, "z", true, nullptr},
  };
  for (const Case& k : cases) {
    QStringList f = kFull;
    // Fields are numbered from 1, while the list is indexed from 0.
    f[k.field - 1] = k.text;
    SCOPED_TRACE(QStringLiteral("field %1 = '%2'").arg(k.field).arg(k.text).toStdString());
    if (k.fails) {
      EXPECT_THROW(ParseCommandLine(Player(f)), app::RuntimeError);
    } else {
      EXPECT_TRUE(k.check(ParseCommandLine(Player(f))));
    }
  }
}

// A TCP port is 1 to 65535: any other value after conversion overflows, in the server's port and,
// when a SOCKS5 proxy is used, in the proxy's. A direct line may leave the unused proxy port 0.
TEST(CommandLineTest, PortOutsideOneTo65535Overflows) {
  for (int field : {4, 8}) {
    // Every text here must fail with the Overflow kind, not just any RuntimeError.
    for (const char* text : {"0", "-1", "0.4", "&HB8CF", "-32768", "65536"}) {
      QStringList f = kFull;
      // Setting field 6 to 5 selects the SOCKS5 proxy, so the proxy port in field 8 is
      // range-checked as well.
      f[5] = "5";
      f[field - 1] = text;
      SCOPED_TRACE(QStringLiteral("field %1 = '%2'").arg(field).arg(text).toStdString());
      try {
        ParseCommandLine(Player(f));
        ADD_FAILURE() << "accepted";
      } catch (const app::RuntimeError& e) {
        EXPECT_EQ(e.Kind(), app::ErrorKind::Overflow);
      }
    }
  }
  QStringList direct = kFull;
  // Field 8 set to 0 while field 6 stays 0, the direct connection.
  direct[7] = "0";
  EXPECT_EQ(ParseCommandLine(Player(direct)).proxyPort, 0);
}

TEST(CommandLineTest, ShortPlayerLineLeavesLaterFieldsAtStartValues) {
  // Only the first ten fields are given, up to the proxy password.
  CommandLine c = ParseCommandLine(Player(kFull.mid(0, 10)));
  EXPECT_FALSE(c.watching);
  EXPECT_EQ(c.proxyPass, "secret");
  EXPECT_FALSE(c.lobbyCaption);
  EXPECT_EQ(c.lobbyTitle, "");
  EXPECT_EQ(c.propSwitch, 0);
  EXPECT_EQ(c.propInitArg, 0);
}

TEST(CommandLineTest, SpectatorLine) {
  // Six fields with no trailing '$' make a spectator line, and the sixth field is the spectator
  // number.
  CommandLine c = ParseCommandLine("u1$tk$127.0.0.1$7000$here$42");
  EXPECT_TRUE(c.watching);
  EXPECT_EQ(c.serverPort, 7000);
  EXPECT_EQ(c.location, "here");
  ASSERT_TRUE(c.spectatorNumber.has_value());
  EXPECT_EQ(*c.spectatorNumber, 42.0);
  EXPECT_EQ(c.proxyType, 0);
  EXPECT_EQ(c.proxyHost, "");
  // A non-numeric spectator number is rejected.
  EXPECT_THROW(ParseCommandLine("u1$tk$127.0.0.1$7000$here$x"), app::RuntimeError);
}

TEST(CommandLineTest, LineWithoutDollarIsASpectatorWithNothingAssigned) {
  CommandLine c = ParseCommandLine("justtext");
  EXPECT_TRUE(c.watching);
  EXPECT_EQ(c.userName, "");
  EXPECT_FALSE(c.location.has_value());
}

}  // namespace
}  // namespace tobrin::core
