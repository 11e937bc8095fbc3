#pragma once
// The item plug-in's interface: the members the client calls, with their argument kinds.
// Arguments are by reference (the plug-in may write them, and may resize the arrays, whose
// bounds the caller checks) unless passed by value. A plug-in is a shared library built with
// this header; it exports one entry (TOBRIN_ITEM_PLUGIN below) that names the interface version
// and creates its objects by class name. A member that fails throws PluginError.

#include <QImage>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tobrin::plugin {

inline constexpr int kItemPluginVersion = 1;

// A two-dimensional array (0 To rows-1, 0 To cols-1), as the chest tables are.
template <typename T>
struct Array2 {
  int rows = 0;
  int cols = 0;
  std::vector<T> cells;  // row by row

  void Resize(int r, int c) {
    rows = r;
    cols = c;
    cells.assign(static_cast<size_t>(r) * static_cast<size_t>(c), T{});
  }
  // Out of bounds: std::out_of_range.
  T& At(int r, int c) { return cells.at(Index(r, c)); }
  const T& At(int r, int c) const { return cells.at(Index(r, c)); }

 private:
  size_t Index(int r, int c) const {
    if (r < 0 || r >= rows || c < 0 || c >= cols) throw std::out_of_range("Array2");
    return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
  }
};

// An error raised inside the plug-in, with its error number.
class PluginError : public std::runtime_error {
 public:
  PluginError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

class ItemPlugin {
 public:
  virtual ~ItemPlugin() = default;

  // True: running. layout 1 full size, 2 small screen; startArg is command-line field 15.
  virtual bool Initdll(QString& userName, QString& ticket, QString dll, uint64_t window,
                       QString game, ItemPlugin& self, int16_t& layout, int16_t& startArg) = 0;
  // Fills the chest layout; True: chests on.
  virtual bool GetBaoInfo(Array2<int32_t>& baoPos, std::vector<int32_t>& baoCenter,
                          Array2<int32_t>& seatPos, std::vector<int32_t>& labelPos,
                          std::vector<int16_t>& countUp, QImage& closedPicture,
                          std::vector<int32_t>& baoSize, QImage& openedPicture,
                          std::vector<int32_t>& baoOpenSize) = 0;
  // How many outputs wait.
  virtual int32_t CheckSendBuff() = 0;
  // One output per call; kind comes in as -1.
  virtual void GetSendBuff(QImage& picture, QString& text, std::vector<uint8_t>& message,
                           int16_t& kind, std::vector<int32_t>& box,
                           std::vector<int32_t>& style) = 0;
  // 1: filled and ready.
  virtual int32_t GetScoreInfo(std::vector<QString>& texts, std::vector<double>& amounts,
                               Array2<QString>& chestInfo) = 0;
  virtual void Rec_MSG(std::vector<uint8_t>& message) = 0;
  // False: the plug-in stops.
  virtual bool SetUserinfo(QString& nickname, QString& accountId, uint8_t& seatBit,
                           int16_t& position, bool hasCredit, uint8_t& sex, QString& title,
                           QString& figure) = 0;
  virtual void ClearUser(int16_t position) = 0;
  virtual void rec_state(int16_t what, bool connected) = 0;
  virtual void InitShowEnd() = 0;
  // True: a new hand; False: the sheet was built.
  virtual void InitShowNext(bool newHand) = 0;
  // open True: the chests open; False: the count-up is over.
  virtual void ShowGif(int16_t which, bool open) = 0;
  // 0 the bank button, 2 another panel opens.
  virtual void setbankstate(int16_t state) = 0;
  virtual void SetKeyDown(int16_t& key) = 0;
  // True: the panel is shown.
  virtual bool ShowVezraVideo(int16_t position, bool show, int16_t reserved) = 0;
  virtual void FixBuffPos() = 0;
  virtual void UpdataMyProp(bool flag) = 0;
  // 1 program end, 0 table left.
  virtual void InitExit(int16_t& code) = 0;
};

// What a plug-in library exports (as "tobrin_item_plugin_entry").
struct ItemPluginEntry {
  int version;
  // nullptr for a class the library does not have.
  ItemPlugin* (*create)(const char* className);
};

}  // namespace tobrin::plugin

// In one source file of a plug-in library: TOBRIN_ITEM_PLUGIN(MyPlugin, "RodeRidize.PropDll").
#define TOBRIN_ITEM_PLUGIN(Type, ClassName)                                                  \
  extern "C" __attribute__((visibility("default"))) const ::tobrin::plugin::ItemPluginEntry* \
  tobrin_item_plugin_entry() {                                                               \
    static const ::tobrin::plugin::ItemPluginEntry entry{                                    \
        ::tobrin::plugin::kItemPluginVersion,                                                \
        [](const char* name) -> ::tobrin::plugin::ItemPlugin* {                              \
          return std::string(name) == (ClassName) ? new Type : nullptr;                      \
        }};                                                                                  \
    return &entry;                                                                           \
  }
