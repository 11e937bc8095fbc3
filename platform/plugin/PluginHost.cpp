/*
 * Loads item plug-in libraries and hands out their objects wrapped so that failures inside them
 * surface as the client's run-time errors. LibraryPath maps the Windows-style name to a shared
 * library file, and LoadEntry loads that library and accepts its exported entry only at our
 * interface version. RegisterLibrary stops after that check. CreateObject asks the entry for the
 * class and wraps the result in a GuardedPlugin. GuardedPlugin owns the plug-in object and sends
 * every member call through Guarded, which translates what the plug-in throws.
 */
#include "platform/plugin/PluginHost.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "platform/app/Paths.h"
#include "platform/app/RuntimeError.h"

namespace tobrin::plugin {

namespace {

constexpr int kAutomationError = 440;

// The loaded library stays loaded for the rest of the process, as a component server does.
const ItemPluginEntry* LoadEntry(const QString& windowsPath) {
  // QLibrary's destructor does not unload the library, so the entry pointer and the objects it
  // creates stay valid after this local object goes away.
  QLibrary library(LibraryPath(windowsPath));
  if (!library.load()) return nullptr;
  using EntryFn = const ItemPluginEntry* (*)();
  auto entry = reinterpret_cast<EntryFn>(library.resolve("tobrin_item_plugin_entry"));
  const ItemPluginEntry* e = entry != nullptr ? entry() : nullptr;
  // An entry of another version, or one without a create function, counts as a library that does
  // not load, so both RegisterLibrary and CreateObject fail for it.
  return e != nullptr && e->version == kItemPluginVersion && e->create != nullptr ? e : nullptr;
}

// Runs one member of the plug-in; what it throws becomes the client's run-time error.
template <typename Fn>
auto Guarded(const char* member, Fn&& fn) -> decltype(fn()) {
  // The return type is whatever fn returns, so the same wrapper serves the bool, int32_t, pointer
  // and void members; returning a void call is allowed.
  try {
    return fn();
  } catch (const app::RuntimeError&) {
    // Caught first so the client's own error leaves unchanged, keeping its kind and message rather
    // than being prefixed by the handlers below.
    throw;  // raised by the client's own code that the plug-in called back
  } catch (const PluginError& e) {
    // PluginError derives from std::runtime_error, so this handler must come before the
    // std::exception one or the plug-in's error number would be lost. The number becomes the error
    // kind as it stands, and the message gets the member's name in front, as in "GetBaoInfo:
    // <what>".
    throw app::RuntimeError(static_cast<app::ErrorKind>(e.Number()),
                            std::string(member) + ": " + e.what());
  } catch (const std::exception& e) {
    // Any other standard exception gets the fixed kAutomationError kind; exceptions not derived
    // from std::exception pass through untranslated.
    throw app::RuntimeError(static_cast<app::ErrorKind>(kAutomationError),
                            std::string(member) + ": " + e.what());
  }
}

// The object the client holds: every member goes through Guarded.
class GuardedPlugin : public ItemPlugin {
 public:
  // Takes ownership of the object returned by the library's create function; inner_ deletes it
  // when the wrapper is destroyed.
  explicit GuardedPlugin(ItemPlugin* inner) : inner_(inner) {}

  bool Initdll(QString& userName, QString& ticket, QString dll, uint64_t window, QString game,
               ItemPlugin& self, int16_t& layout, int16_t& startArg) override {
    // The lambda captures by reference, so whatever the plug-in writes into the reference
    // arguments reaches the caller's variables; dll and game are this wrapper's own by-value
    // copies.
    return Guarded("Initdll", [&] {
      return inner_->Initdll(userName, ticket, dll, window, game, self, layout, startArg);
    });
  }
  bool GetBaoInfo(Array2<int32_t>& baoPos, std::vector<int32_t>& baoCenter,
                  Array2<int32_t>& seatPos, std::vector<int32_t>& labelPos,
                  std::vector<int16_t>& countUp, QImage& closedPicture,
                  std::vector<int32_t>& baoSize, QImage& openedPicture,
                  std::vector<int32_t>& baoOpenSize) override {
    return Guarded("GetBaoInfo", [&] {
      return inner_->GetBaoInfo(baoPos, baoCenter, seatPos, labelPos, countUp, closedPicture,
                                baoSize, openedPicture, baoOpenSize);
    });
  }
  int32_t CheckSendBuff() override {
    return Guarded("CheckSendBuff", [&] { return inner_->CheckSendBuff(); });
  }
  void GetSendBuff(QImage& picture, QString& text, std::vector<uint8_t>& message, int16_t& kind,
                   std::vector<int32_t>& box, std::vector<int32_t>& style) override {
    // These void members only forward the call; Guarded then has a void return type, and the
    // translation of errors is the same.
    Guarded("GetSendBuff", [&] { inner_->GetSendBuff(picture, text, message, kind, box, style); });
  }
  int32_t GetScoreInfo(std::vector<QString>& texts, std::vector<double>& amounts,
                       Array2<QString>& chestInfo) override {
    return Guarded("GetScoreInfo", [&] { return inner_->GetScoreInfo(texts, amounts, chestInfo); });
  }
  void Rec_MSG(std::vector<uint8_t>& message) override {
    Guarded("Rec_MSG", [&] { inner_->Rec_MSG(message); });
  }
  bool SetUserinfo(QString& nickname, QString& accountId, uint8_t& seatBit, int16_t& position,
                   bool hasCredit, uint8_t& sex, QString& title, QString& figure) override {
    return Guarded("SetUserinfo", [&] {
      return inner_->SetUserinfo(nickname, accountId, seatBit, position, hasCredit, sex, title,
                                 figure);
    });
  }
  void ClearUser(int16_t position) override {
    Guarded("ClearUser", [&] { inner_->ClearUser(position); });
  }
  void rec_state(int16_t what, bool connected) override {
    Guarded("rec_state", [&] { inner_->rec_state(what, connected); });
  }
  void InitShowEnd() override {
    Guarded("InitShowEnd", [&] { inner_->InitShowEnd(); });
  }
  void InitShowNext(bool newHand) override {
    Guarded("InitShowNext", [&] { inner_->InitShowNext(newHand); });
  }
  void ShowGif(int16_t which, bool open) override {
    Guarded("ShowGif", [&] { inner_->ShowGif(which, open); });
  }
  void setbankstate(int16_t state) override {
    Guarded("setbankstate", [&] { inner_->setbankstate(state); });
  }
  void SetKeyDown(int16_t& key) override {
    Guarded("SetKeyDown", [&] { inner_->SetKeyDown(key); });
  }
  bool ShowVezraVideo(int16_t position, bool show, int16_t reserved) override {
    return Guarded("ShowVezraVideo",
                   [&] { return inner_->ShowVezraVideo(position, show, reserved); });
  }
  void FixBuffPos() override {
    Guarded("FixBuffPos", [&] { inner_->FixBuffPos(); });
  }
  void UpdataMyProp(bool flag) override {
    Guarded("UpdataMyProp", [&] { inner_->UpdataMyProp(flag); });
  }
  void InitExit(int16_t& code) override {
    Guarded("InitExit", [&] { inner_->InitExit(code); });
  }

 private:
  std::unique_ptr<ItemPlugin> inner_;
};

}  // namespace

// app::LocalPath first turns the Windows-style name into a local path. completeBaseName drops only
// the last suffix, so "PropDll.dll" gives "libPropDll.so" in the same folder. absoluteFilePath
// leaves an absolute folder unchanged and resolves a relative one against the current folder.
QString LibraryPath(const QString& windowsPath) {
  QFileInfo named(app::LocalPath(windowsPath));
  QString file = QStringLiteral("lib") + named.completeBaseName() + QStringLiteral(".so");
  return QDir::current().absoluteFilePath(QDir(named.path()).filePath(file));
}

// Only looks for the file; nothing is loaded, so a file that exists may still fail
// RegisterLibrary.
bool LibraryExists(const QString& windowsPath) {
  return QFileInfo(LibraryPath(windowsPath)).isFile();
}

// A successful check leaves the library loaded for the rest of the process.
bool RegisterLibrary(const QString& windowsPath) {
  return LoadEntry(windowsPath) != nullptr;
}

// Each call runs LoadEntry again; the library is never unloaded, so this repeats the version check
// without losing earlier objects.
std::unique_ptr<ItemPlugin> CreateObject(const QString& windowsPath, const QString& className) {
  const ItemPluginEntry* entry = LoadEntry(windowsPath);
  ItemPlugin* object = nullptr;
  if (entry != nullptr) {
    // The UTF-8 class name goes to the exported create, which compares it with std::string
    // equality: the name must match exactly, case included. An exception from the factory becomes
    // a RuntimeError prefixed "CreateObject".
    object = Guarded("CreateObject", [&] { return entry->create(className.toUtf8().constData()); });
  }
  if (object == nullptr) {
    // Both a library that fails LoadEntry and a create that returns nullptr end here with
    // ComponentFailure.
    app::Raise(app::ErrorKind::ComponentFailure, "cannot create " + className.toStdString());
  }
  return std::make_unique<GuardedPlugin>(object);
}

}  // namespace tobrin::plugin
