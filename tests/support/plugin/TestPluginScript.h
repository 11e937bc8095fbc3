#pragma once
// The scripted item plug-in of the tests (libPropDll.so, class "RodeRidize.PropDll"): a test
// sets its answers here and reads what the client called. One script per process, shared by all
// objects of the plug-in, as the state of a loaded component is; Reset() between tests.
//
// Use: chdir into TestPluginFolder() (the plug-in then lies at ".\plugin\tools\PropDll.dll"),
// and reach the script with TestPlugin().

#include <QColor>
#include <QImage>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/plugin/ItemPlugin.h"

namespace tobrin::test {

struct TestPluginOutput {
  QImage picture;
  QString text;
  std::vector<uint8_t> message;
  int16_t kind = -1;
  std::vector<int32_t> box;
  std::vector<int32_t> style;
};

struct TestPluginScript {
  TestPluginScript() { SetDefaults(); }

  // Answers.
  bool initdll = true;
  bool chests = true;              // GetBaoInfo's result
  plugin::Array2<int32_t> baoPos;  // 15 x 2
  std::vector<int32_t> baoCenter, labelPos, baoSize, baoOpenSize;
  plugin::Array2<int32_t> seatPos;  // 4 x 2
  std::vector<int16_t> countUp;
  QImage closedChest, openedChest;
  std::deque<TestPluginOutput> outputs;  // CheckSendBuff counts them, GetSendBuff takes one
  int32_t scoreResult = 1;
  std::vector<QString> scoreTexts;
  std::vector<double> scoreAmounts;
  plugin::Array2<QString> chestInfo;  // 2 x 4
  bool userinfo = true;
  bool video = true;
  // Members that throw PluginError with this number.
  std::map<std::string, int> fails;

  // What the client did: one line per call, the member and its arguments ("SetKeyDown 112").
  QStringList calls;
  std::vector<std::vector<uint8_t>> received;  // Rec_MSG
  QImage closedChestGiven, openedChestGiven;   // the pictures the last GetBaoInfo was handed
  int liveObjects = 0;

  void Reset() {
    int live = liveObjects;
    *this = TestPluginScript();
    liveObjects = live;
  }

 private:
  // A plausible layout: three groups of five chests in rows, the centre of the table.
  void SetDefaults() {
    baoPos.Resize(15, 2);
    for (int i = 0; i < 15; ++i) {
      baoPos.At(i, 0) = 300 + (i % 5) * 90;
      baoPos.At(i, 1) = 200 + (i / 5) * 90;
    }
    baoCenter = {512, 384};
    seatPos.Resize(4, 2);
    const int seats[4][2] = {{480, 640}, {60, 330}, {480, 40}, {900, 330}};
    for (int s = 0; s < 4; ++s) {
      seatPos.At(s, 0) = seats[s][0];
      seatPos.At(s, 1) = seats[s][1];
    }
    labelPos = {512, 300};
    countUp = {50, 20};
    baoSize = {60, 50};
    baoOpenSize = {80, 70};
    closedChest = QImage(60, 50, QImage::Format_RGB32);
    closedChest.fill(QColor(120, 70, 20));
    openedChest = QImage(80, 70, QImage::Format_RGB32);
    openedChest.fill(QColor(240, 200, 40));
    chestInfo.Resize(2, 4);
    scoreTexts.assign(4, QString());
    scoreAmounts.assign(4, 0.0);
  }
};

// Where the tests' plug-in folder lies: <build>/testplugin, holding plugin/tools/libPropDll.so.
inline QString TestPluginFolder() {
  return QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + QStringLiteral("/testplugin");
}

// The script of the loaded test plug-in (loads it when needed).
inline TestPluginScript& TestPlugin() {
  QLibrary library(TestPluginFolder() + QStringLiteral("/plugin/tools/libPropDll.so"));
  using ScriptFn = TestPluginScript* (*)();
  auto script = reinterpret_cast<ScriptFn>(library.resolve("tobrin_test_plugin_script"));
  if (script == nullptr) std::abort();  // the test plug-in was not built
  return *script();
}

}  // namespace tobrin::test
