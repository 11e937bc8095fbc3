#pragma once
// What the item tests share: a client on the virtual clock against the fake server whose
// command line allows the plug-in, whose program's folder holds the scripted test plug-in at
// ".\plugin\tools\PropDll.dll", logged in, with the four seats' profiles.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "core/Client.h"
#include "core/Leave.h"
#include "items/PropBridge.h"
#include "platform/forms/Forms.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"
#include "tests/support/TestPaths.h"
#include "tests/support/plugin/TestPluginScript.h"
#include "window/Talk.h"

namespace tobrin::test {

// Own seat bit 1 (index 0): seat 2 sits left (1), 4 on top (2), 8 on the right (3).
inline constexpr uint8_t kSeatAt[4] = {1, 2, 4, 8};

inline Profile ItemsProfile(int rel, uint64_t coins = 30000) {
  Profile p;
  p.receiverSeat = kSeatAt[0];
  p.seat = kSeatAt[rel];
  p.account = "acct" + QByteArray::number(rel);
  p.nickname = QStringLiteral("玩家%1").arg(rel);
  p.coins = coins;
  return p;
}

// A marked chat message (bytes 236..239 big-endian 272 or 260): the plug-in's traffic.
inline core::GameMessage MarkedChat(uint32_t marker, uint8_t fill) {
  core::GameMessage m = MakeMessage(core::CmdChat);
  for (int i = 4; i < core::kMessageSize; ++i) m[i] = fill;
  m[236] = static_cast<uint8_t>(marker >> 24);
  m[237] = static_cast<uint8_t>(marker >> 16);
  m[238] = static_cast<uint8_t>(marker >> 8);
  m[239] = static_cast<uint8_t>(marker);
  return m;
}

// An item message of the command with the kind (bytes 8..9 big-endian, times 8) and a pattern.
inline core::GameMessage ItemMessage(uint8_t command, int kind = 0, uint8_t fill = 0x5A) {
  core::GameMessage m = MakeMessage(command);
  for (int i = 10; i < core::kMessageSize; ++i) m[i] = static_cast<uint8_t>(fill + i);
  m[8] = static_cast<uint8_t>((kind * 8) >> 8);
  m[9] = static_cast<uint8_t>(kind * 8);
  return m;
}

inline std::vector<uint8_t> AsVector(const core::GameMessage& m) {
  return std::vector<uint8_t>(m.begin(), m.end());
}

class ItemsTable : public ::testing::Test {
 protected:
  // The plug-in lies in the program's folder; the working folder is another, empty one.
  void SetUp() override {
    ASSERT_TRUE(QDir::setCurrent(ScratchDir(QStringLiteral("items-working-folder"))));
    PutPluginInProgramFolder(TestPluginFolder() + QStringLiteral("/plugin/tools/libPropDll.so"));
    plugin.Reset();
  }
  void TearDown() override { QDir::setCurrent(previous); }

  QString ProgramPluginFile() const {
    return h.app.ProgramDir() + QStringLiteral("/plugin/tools/libPropDll.so");
  }
  // Puts a link to the library in the program's folder as its plug-in; an empty name takes the
  // plug-in away.
  void PutPluginInProgramFolder(const QString& library) {
    QFile::remove(ProgramPluginFile());
    if (library.isEmpty()) return;
    ASSERT_TRUE(QDir().mkpath(h.app.ProgramDir() + QStringLiteral("/plugin/tools")));
    ASSERT_TRUE(QFile::link(library, ProgramPluginFile()));
  }

  // The command line: the plug-in allowed (field 14) with start argument 7 (field 15).
  PlayerLine Line(const QString& allow = QStringLiteral("1")) {
    PlayerLine line(h.server.Port());
    line[14] = allow;
    line[15] = QStringLiteral("7");
    return line;
  }
  void LogIn(const PlayerLine& line) {
    c = &h.Start(line.Text());
    ASSERT_FALSE(h.app.Ended());
    h.Ticks(4);
    Feed({LoginResult(1)});
    ASSERT_TRUE(c->session.g_bLoggedIn);
  }
  void LogIn() { LogIn(Line()); }
  // Logged in with the four profiles: the plug-in has started at the first.
  void Seated() {
    LogIn();
    Feed({UserInfo(ItemsProfile(0)), UserInfo(ItemsProfile(1)), UserInfo(ItemsProfile(2)),
          UserInfo(ItemsProfile(3))});
  }
  // Sends the messages in one burst and runs the ticks that dispatch them all.
  void Feed(std::initializer_list<core::GameMessage> messages) {
    QByteArray bytes;
    for (const core::GameMessage& m : messages) bytes += Bytes(m);
    h.server.SendRaw(bytes);
    h.Settle();
    h.Ticks(2 * static_cast<int>(messages.size()) + 1);
  }
  // The plug-in's calls of one member since the last ClearCalls.
  QStringList Calls(const QString& member) const {
    QStringList out;
    for (const QString& call : plugin.calls) {
      if (call == member || call.startsWith(member + ' ')) out << call;
    }
    return out;
  }
  void ClearCalls() { plugin.calls.clear(); }
  // Messages of the command that reached the server.
  std::vector<core::GameMessage> Sent(uint8_t command) const {
    std::vector<core::GameMessage> out;
    for (const core::GameMessage& m : h.server.Messages()) {
      if (m[core::kCommandByte] == command) out.push_back(m);
    }
    return out;
  }
  // The lines of the chat log.
  QStringList ChatLog() {
    QStringList lines;
    forms::ListBox& log = window::TalkWindow(*c).Text1;
    for (int i = 0; i < log.ListCount(); ++i) lines << log.List(i);
    return lines;
  }
  table::MainForm& F() { return c->MainForm(); }
  int16_t State() const { return c->items.Prop_GameDllState; }

  static void Click(forms::Control& control, QPoint at = QPoint(3, 3)) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // A mouse move without a button over the control, at `at` (pixels of the control).
  void MoveOver(forms::Control& control, QPoint at = QPoint(3, 3)) {
    QWidget* w = control.Widget();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    h.Settle();
  }

  // Each test's program folder is its own: a library, once loaded, stays loaded by its path.
  static QString FolderOfThisTest() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(test->test_suite_name()) + '-' + QString::fromLatin1(test->name());
  }

  QString previous = QDir::currentPath();
  TestPluginScript& plugin = TestPlugin();
  ClientHarness h{FolderOfThisTest().replace('/', '-')};
  core::Client* c = nullptr;
};

}  // namespace tobrin::test
