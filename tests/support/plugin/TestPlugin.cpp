// The scripted item plug-in (see TestPluginScript.h).
#include <QStringList>

#include "tests/support/plugin/TestPluginScript.h"

namespace tobrin::test {
namespace {

using plugin::Array2;
using plugin::PluginError;

// One script per loaded library, built on first use and shared by every ScriptedPlugin object and
// by tobrin_test_plugin_script.
TestPluginScript& Script() {
  static TestPluginScript script;
  return script;
}

// Booleans are logged as True or False, so a call line reads like "rec_state 3 True".
QString Flag(bool b) {
  return b ? QStringLiteral("True") : QStringLiteral("False");
}

class ScriptedPlugin : public plugin::ItemPlugin {
 public:
  // liveObjects rises and falls with construction and destruction, and Reset keeps it, so a test
  // can see whether the client released its objects.
  ScriptedPlugin() { ++Script().liveObjects; }
  ~ScriptedPlugin() override { --Script().liveObjects; }

  bool Initdll(QString& userName, QString& ticket, QString dll, uint64_t window, QString game,
               ItemPlugin& /*self*/, int16_t& layout, int16_t& startArg) override {
    // The logged values are the arguments as the caller passed them; when Call throws, the
    // scripted answer below is never returned.
    Call("Initdll", {userName, ticket, dll, QString::number(window), game, QString::number(layout),
                     QString::number(startArg)});
    return Script().initdll;
  }

  bool GetBaoInfo(Array2<int32_t>& baoPos, std::vector<int32_t>& baoCenter,
                  Array2<int32_t>& seatPos, std::vector<int32_t>& labelPos,
                  std::vector<int16_t>& countUp, QImage& closedPicture,
                  std::vector<int32_t>& baoSize, QImage& openedPicture,
                  std::vector<int32_t>& baoOpenSize) override {
    Call("GetBaoInfo", {});
    TestPluginScript& s = Script();
    // The incoming pictures are kept before they are overwritten, so closedChestGiven and
    // openedChestGiven show what the caller passed.
    s.closedChestGiven = closedPicture;
    s.openedChestGiven = openedPicture;
    baoPos = s.baoPos;
    baoCenter = s.baoCenter;
    seatPos = s.seatPos;
    labelPos = s.labelPos;
    countUp = s.countUp;
    closedPicture = s.closedChest;
    baoSize = s.baoSize;
    openedPicture = s.openedChest;
    baoOpenSize = s.baoOpenSize;
    return s.chests;
  }

  int32_t CheckSendBuff() override {
    Call("CheckSendBuff", {});
    // Equals the queue length; each GetSendBuff removes one entry, so a client that checks and
    // then takes drains the queue.
    return static_cast<int32_t>(Script().outputs.size());
  }

  void GetSendBuff(QImage& picture, QString& text, std::vector<uint8_t>& message, int16_t& kind,
                   std::vector<int32_t>& box, std::vector<int32_t>& style) override {
    // kind is logged as the caller gave it, before the queued output replaces it.
    Call("GetSendBuff", {QString::number(kind)});
    auto& outputs = Script().outputs;
    // With an empty queue, every out-parameter keeps the caller's value.
    if (outputs.empty()) return;
    TestPluginOutput out = outputs.front();
    outputs.pop_front();
    picture = out.picture;
    text = out.text;
    message = out.message;
    kind = out.kind;
    box = out.box;
    style = out.style;
  }

  int32_t GetScoreInfo(std::vector<QString>& texts, std::vector<double>& amounts,
                       Array2<QString>& chestInfo) override {
    Call("GetScoreInfo", {});
    const TestPluginScript& s = Script();
    texts = s.scoreTexts;
    amounts = s.scoreAmounts;
    chestInfo = s.chestInfo;
    return s.scoreResult;
  }

  void Rec_MSG(std::vector<uint8_t>& message) override {
    Call("Rec_MSG", {QString::number(message.size())});
    // Each message is stored in arrival order for the test to inspect.
    Script().received.push_back(message);
  }

  bool SetUserinfo(QString& nickname, QString& accountId, uint8_t& seatBit, int16_t& position,
                   bool hasCredit, uint8_t& sex, QString& title, QString& figure) override {
    Call("SetUserinfo", {nickname, accountId, QString::number(seatBit), QString::number(position),
                         Flag(hasCredit), QString::number(sex), title, figure});
    return Script().userinfo;
  }

  void ClearUser(int16_t position) override { Call("ClearUser", {QString::number(position)}); }
  void rec_state(int16_t what, bool connected) override {
    Call("rec_state", {QString::number(what), Flag(connected)});
  }
  void InitShowEnd() override { Call("InitShowEnd", {}); }
  void InitShowNext(bool newHand) override { Call("InitShowNext", {Flag(newHand)}); }
  void ShowGif(int16_t which, bool open) override {
    Call("ShowGif", {QString::number(which), Flag(open)});
  }
  void setbankstate(int16_t state) override { Call("setbankstate", {QString::number(state)}); }
  void SetKeyDown(int16_t& key) override { Call("SetKeyDown", {QString::number(key)}); }
  bool ShowVezraVideo(int16_t position, bool show, int16_t reserved) override {
    Call("ShowVezraVideo", {QString::number(position), Flag(show), QString::number(reserved)});
    return Script().video;
  }
  void FixBuffPos() override { Call("FixBuffPos", {}); }
  void UpdataMyProp(bool flag) override { Call("UpdataMyProp", {Flag(flag)}); }
  void InitExit(int16_t& code) override { Call("InitExit", {QString::number(code)}); }

 private:
  // Logs the call, then fails when the script says so.
  static void Call(const char* member, const QStringList& args) {
    TestPluginScript& s = Script();
    // A call without arguments logs only the member name; otherwise the arguments follow,
    // separated by spaces, as in "ClearUser 2".
    s.calls << (args.isEmpty() ? QString::fromLatin1(member)
                               : QString::fromLatin1(member) + ' ' + args.join(' '));
    auto fail = s.fails.find(member);
    // The call is logged before the throw, so a scripted failure still appears in calls.
    if (fail != s.fails.end()) throw PluginError(fail->second, std::string(member) + " failed");
  }
};

}  // namespace
}  // namespace tobrin::test

// Exposes ScriptedPlugin under the class name that the script header gives the test plug-in.
TOBRIN_ITEM_PLUGIN(tobrin::test::ScriptedPlugin, "RodeRidize.PropDll")

extern "C" __attribute__((visibility("default"))) tobrin::test::TestPluginScript*
tobrin_test_plugin_script() {
  // TestPlugin() resolves this function by name. Returning the address of the static lets a test
  // read and set the same script the plug-in objects use.
  return &tobrin::test::Script();
}
