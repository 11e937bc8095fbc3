/*
 * Tests how the plug-in host finds, checks, creates and calls item plug-ins. Windows-style names
 * such as ".\\plugin\\tools\\PropDll.dll" map to lib*.so files in the current folder, so the
 * fixture builds a scratch folder and makes it current. In it are links to the test plug-in and to
 * one that reports another interface version, plus a file that is not a library. The test plug-in
 * reports to a shared TestPluginScript, which records each call, counts live objects, hands back
 * outputs queued by the test, and raises the error numbers set in its fails map. Failures reach
 * the test as app::RuntimeError, read through ErrorOf.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/app/RuntimeError.h"
#include "platform/plugin/PluginHost.h"
#include "tests/support/plugin/TestPluginScript.h"

namespace tobrin::plugin {
namespace {

const QString kPropDll = QStringLiteral(".\\plugin\\tools\\PropDll.dll");
const QString kClass = QStringLiteral("RodeRidize.PropDll");

// A current folder with plugin/tools/ holding the test plug-in, a plug-in of another interface
// version and a file that is no library at all.
struct PluginHostTest : ::testing::Test {
  QString previous = QDir::currentPath();
  // The scratch folder sits under the build folder named by TOBRIN_BINARY_DIR.
  QString folder = QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + "/scratch/plugin";
  test::TestPluginScript& script = test::TestPlugin();

  void SetUp() override {
    // Clearing first matters because QFile::link returns false when the link name already exists,
    // so links left by an earlier run would stay in place.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "/plugin/tools");
    QFile::link(test::TestPluginFolder() + "/plugin/tools/libPropDll.so",
                folder + "/plugin/tools/libPropDll.so");
    // This links the library built from OldPlugin.cpp, whose entry reports kItemPluginVersion + 1.
    QFile::link(QStringLiteral(TOBRIN_OLD_PLUGIN), folder + "/plugin/tools/libOldDll.so");
    QFile junk(folder + "/plugin/tools/libupdateFun.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // LibraryPath resolves names against the current folder, so it must be changed before any
    // lookup; TearDown restores it.
    QDir::setCurrent(folder);
    // Resetting the script gives each test an empty call log and a live-object count of 0.
    script.Reset();
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // Returns the number of the RuntimeError that fn throws, or 0 when it throws nothing; exceptions
  // of any other type pass through.
  static int ErrorOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const app::RuntimeError& e) {
      return e.Number();
    }
    return 0;
  }
};

TEST_F(PluginHostTest, TheOriginalsNamesMapToSharedLibrariesInTheCurrentFolder) {
  // Backslashes become slashes, "lib" is put before the base name, ".dll" becomes ".so", and the
  // result is resolved against the current folder.
  EXPECT_EQ(LibraryPath(kPropDll), folder + "/plugin/tools/libPropDll.so");
  EXPECT_EQ(LibraryPath(QStringLiteral(".\\plugin\\tools\\VEZRASHOW.dll")),
            folder + "/plugin/tools/libVEZRASHOW.so");
  EXPECT_TRUE(LibraryExists(kPropDll));
  EXPECT_FALSE(LibraryExists(QStringLiteral(".\\plugin\\tools\\VEZRASHOW.dll")));
}

TEST_F(PluginHostTest, RegistrationChecksThatTheLibraryLoadsAndSpeaksOurVersion) {
  EXPECT_TRUE(RegisterLibrary(kPropDll));
  EXPECT_FALSE(RegisterLibrary(QStringLiteral(".\\plugin\\tools\\VEZRASHOW.dll")));  // missing
  EXPECT_FALSE(RegisterLibrary(QStringLiteral(".\\plugin\\tools\\updateFun.dll")));  // no library
  EXPECT_FALSE(RegisterLibrary(QStringLiteral(".\\plugin\\tools\\OldDll.dll")));     // version
  // Registration only loads and checks the library; the script records no call because no object
  // is created.
  EXPECT_TRUE(script.calls.isEmpty());  // registering creates nothing
}

TEST_F(PluginHostTest, CreatingWhatIsNotThereFailsLikeAnUnregisteredComponent) {
  const int kComponentFailure = 429;
  EXPECT_EQ(ErrorOf([] { CreateObject(".\\plugin\\tools\\VEZRASHOW.dll", kClass); }),
            kComponentFailure);
  EXPECT_EQ(ErrorOf([] { CreateObject(".\\plugin\\tools\\OldDll.dll", kClass); }),
            kComponentFailure);
  // The right library with an unknown class name fails with the same number as a missing library.
  EXPECT_EQ(ErrorOf([] { CreateObject(kPropDll, "RodeRidize.Other"); }), kComponentFailure);
  EXPECT_EQ(script.liveObjects, 0);
}

TEST_F(PluginHostTest, MembersTakeTheirArgumentsAndFillTheByReferenceOnes) {
  auto dll = CreateObject(kPropDll, kClass);
  ASSERT_NE(dll, nullptr);
  EXPECT_EQ(script.liveObjects, 1);

  QString user = "alice", ticket = "t0k";
  int16_t layout = 2, start = 7;
  // The hex argument 0x2a00003 is recorded as its decimal value 44040195 in the call log checked
  // below.
  EXPECT_TRUE(dll->Initdll(user, ticket, "DLL", 0x2a00003, "fourgame", *dll, layout, start));

  Array2<int32_t> baoPos, seatPos;
  std::vector<int32_t> center, label, size, openSize;
  std::vector<int16_t> countUp;
  QImage closed, opened;
  EXPECT_TRUE(
      dll->GetBaoInfo(baoPos, center, seatPos, label, countUp, closed, size, opened, openSize));
  EXPECT_EQ(baoPos.rows, 15);
  EXPECT_EQ(baoPos.At(14, 1), script.baoPos.At(14, 1));
  EXPECT_EQ(seatPos.At(3, 0), 900);
  EXPECT_EQ(countUp, (std::vector<int16_t>{50, 20}));
  EXPECT_EQ(closed.size(), QSize(60, 50));
  EXPECT_EQ(openSize, (std::vector<int32_t>{80, 70}));

  // Two queued outputs make CheckSendBuff return 2; each GetSendBuff then takes the next one in
  // order, filling every by-reference argument.
  script.outputs.push_back({QImage(), "hello", std::vector<uint8_t>(272, 45), 2, {}, {}});
  script.outputs.push_back({QImage(), "label", {}, 1, {100, 20, 5, 6}, {100, 30, 12, 255, 2}});
  EXPECT_EQ(dll->CheckSendBuff(), 2);
  QImage picture;
  QString text;
  std::vector<uint8_t> message;
  int16_t kind = -1;
  std::vector<int32_t> box, style;
  dll->GetSendBuff(picture, text, message, kind, box, style);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(message.size(), 272u);
  EXPECT_EQ(kind, 2);
  // Resetting kind to -1 makes both GetSendBuff entries in the log read "-1", which shows the
  // value passed in before the plug-in fills it.
  kind = -1;
  dll->GetSendBuff(picture, text, message, kind, box, style);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(box, (std::vector<int32_t>{100, 20, 5, 6}));
  EXPECT_EQ(style.size(), 5u);

  script.scoreTexts = {"", "+1 宝箱", "", ""};
  script.chestInfo.At(0, 1) = "bob";
  std::vector<QString> texts;
  std::vector<double> amounts;
  Array2<QString> chestInfo;
  EXPECT_EQ(dll->GetScoreInfo(texts, amounts, chestInfo), 1);
  EXPECT_EQ(texts[1], "+1 宝箱");
  EXPECT_EQ(chestInfo.At(0, 1), "bob");

  std::vector<uint8_t> received(272, 0);
  received[3] = 44;
  dll->Rec_MSG(received);
  ASSERT_EQ(script.received.size(), 1u);
  EXPECT_EQ(script.received[0][3], 44);

  // The empty title shows up as two spaces between "1" and "3" in the logged SetUserinfo line.
  QString nick = "小明", account = "10001", title = "", figure = "3";
  uint8_t seat = 4, sex = 1;
  int16_t position = 2;
  EXPECT_TRUE(dll->SetUserinfo(nick, account, seat, position, true, sex, title, figure));
  int16_t key = 112, code = 1;
  dll->SetKeyDown(key);
  dll->rec_state(3, true);
  dll->InitShowNext(false);
  dll->InitExit(code);

  EXPECT_EQ(script.calls,
            (QStringList{"Initdll alice t0k DLL 44040195 fourgame 2 7", "GetBaoInfo",
                         "CheckSendBuff", "GetSendBuff -1", "GetSendBuff -1", "GetScoreInfo",
                         "Rec_MSG 272", "SetUserinfo 小明 10001 4 2 True 1  3", "SetKeyDown 112",
                         "rec_state 3 True", "InitShowNext False", "InitExit 1"}));
  // Destroying the object must release it inside the plug-in, bringing the live count back to 0.
  dll.reset();
  EXPECT_EQ(script.liveObjects, 0);
}

TEST_F(PluginHostTest, AFailureInsideAMemberIsARunTimeErrorWithItsNumber) {
  auto dll = CreateObject(kPropDll, kClass);
  script.fails["Initdll"] = 13;
  script.fails["SetKeyDown"] = 5;
  QString user, ticket;
  int16_t layout = 1, start = 0;
  EXPECT_EQ(ErrorOf([&] { dll->Initdll(user, ticket, "DLL", 0, "fourgame", *dll, layout, start); }),
            13);
  int16_t key = 113;
  EXPECT_EQ(ErrorOf([&] { dll->SetKeyDown(key); }), 5);
  // FixBuffPos has no entry in fails, so it throws nothing and ErrorOf gives 0.
  EXPECT_EQ(ErrorOf([&] { dll->FixBuffPos(); }), 0);
}

}  // namespace
}  // namespace tobrin::plugin
