// The plug-in's start and stop, the calls made on it, and its hooks in the table window.
#include "items/PropBridge.h"

#include <algorithm>
#include <cmath>

#include "core/Client.h"
#include "items/BaoXiang.h"
#include "items/PropRelay.h"
#include "platform/app/App.h"
#include "platform/app/Paths.h"
#include "platform/plugin/PluginHost.h"
#include "platform/text/VbConvert.h"
#include "table/MainForm.h"

namespace tobrin::items {

namespace {

// The two helper libraries are registered at the first start, next to the main plug-in, but no
// object is created from them in this file.
const QString kShowDllPath = QStringLiteral(".\\plugin\\tools\\VEZRASHOW.dll");
const QString kUpdateDllPath = QStringLiteral(".\\plugin\\tools\\updateFun.dll");
// Prop_BaoPos holds fifteen chest positions in three groups of five; element 0 already exists on
// the form, and elements 1 to 14 are loaded at each start.
constexpr int kChestImages = 15;

// A plug-in file named as the original names it, in the program's folder.
QString InProgramFolder(core::Client& c, const QString& windowsPath) {
  return app::ProgramPath(c.App().ProgramDir(), windowsPath);
}

// This is null until StartPlugin creates the object, so every wrapper below checks it before
// calling.
plugin::ItemPlugin* Dll(core::Client& c) {
  return c.items.Prop_Dll.get();
}

// The plug-in may hand back arrays of other bounds than the client's; the client's arrays keep
// their bounds and take what lies inside them.
template <typename T, size_t N>
std::vector<T> ToVector(const std::array<T, N>& a) {
  return std::vector<T>(a.begin(), a.end());
}
template <typename T, size_t N>
void CopyBack(const std::vector<T>& from, std::array<T, N>& to) {
  // A shorter vector leaves the tail of the array unchanged, and a longer one is cut. For example,
  // a one-element vector returned for Prop_BaoCenter (two entries) changes only entry 0.
  std::copy_n(from.begin(), std::min(from.size(), N), to.begin());
}
template <typename T, size_t R, size_t C>
plugin::Array2<T> ToArray2(const std::array<std::array<T, C>, R>& a) {
  // Cells are stored row by row, the same order in which CopyBack reads them back at r * cols +
  // col.
  plugin::Array2<T> out;
  out.Resize(static_cast<int>(R), static_cast<int>(C));
  for (size_t r = 0; r < R; ++r) {
    for (size_t col = 0; col < C; ++col) out.At(int(r), int(col)) = a[r][col];
  }
  return out;
}
template <typename T, size_t R, size_t C>
void CopyBack(const plugin::Array2<T>& from, std::array<std::array<T, C>, R>& to) {
  // Negative bounds from the plug-in count as zero, so nothing is copied. For example, a 20×3
  // result for Prop_BaoPos (15×2) copies 15 rows and 2 columns, reading cell (r, col) at r * 3 +
  // col.
  const size_t rows = std::min<size_t>(R, std::max(from.rows, 0));
  const size_t cols = std::min<size_t>(C, std::max(from.cols, 0));
  for (size_t r = 0; r < rows; ++r) {
    for (size_t col = 0; col < cols; ++col) {
      const size_t at = r * static_cast<size_t>(from.cols) + col;
      // This skips cells that a short cells vector does not hold, so those entries keep their old
      // values.
      if (at < from.cells.size()) to[r][col] = from.cells[at];
    }
  }
}

// GetBaoInfo: the chest layout, into the client's fixed arrays.
bool GetBaoInfo(core::Client& c) {
  PropState& p = c.items;
  // Every array is sent with the client's current contents and copied back afterwards, so any
  // entry the plug-in does not fill keeps its previous value.
  plugin::Array2<int32_t> baoPos = ToArray2(p.Prop_BaoPos);
  plugin::Array2<int32_t> seatPos = ToArray2(p.Prop_SeatPos);
  std::vector<int32_t> center = ToVector(p.Prop_BaoCenter);
  std::vector<int32_t> labelPos = ToVector(p.Prop_LabelPos);
  std::vector<int16_t> countUp = ToVector(p.Prop_CountUp);
  std::vector<int32_t> size = ToVector(p.Prop_BaoSize);
  std::vector<int32_t> openSize = ToVector(p.Prop_BaoOpenSize);
  QImage closed = p.Prop_BaoPic.FullColourImage();
  QImage opened = p.Prop_BaoOpenPic.FullColourImage();
  // True means chests are on; StartPlugin turns this into state 2, and false into state 1.
  bool chests = Dll(c)->GetBaoInfo(baoPos, center, seatPos, labelPos, countUp, closed, size, opened,
                                   openSize);
  CopyBack(baoPos, p.Prop_BaoPos);
  CopyBack(seatPos, p.Prop_SeatPos);
  CopyBack(center, p.Prop_BaoCenter);
  CopyBack(labelPos, p.Prop_LabelPos);
  CopyBack(countUp, p.Prop_CountUp);
  CopyBack(size, p.Prop_BaoSize);
  CopyBack(openSize, p.Prop_BaoOpenSize);
  p.Prop_BaoPic = forms::Picture::FromImage(closed);
  p.Prop_BaoOpenPic = forms::Picture::FromImage(opened);
  return chests;
}

// The handlers capture c by reference, so they stay valid only while the client lives. Wiring
// again at each start replaces the earlier handlers.
void WirePropEvents(core::Client& c) {
  table::MainForm& f = c.MainForm();
  f.Bank.Click = [&c] { Bank_Click(c); };
  f.Proponeself.MouseMove = [&c](int button, int shift, double x, double y) {
    Proponeself_MouseMove(c, button, shift, x, y);
  };
  f.ImgProp.Click = [&c](int index) { ImgProp_Click(c, static_cast<int16_t>(index)); };
  f.TimerProp.OnTimer = [&c] { TimerProp_Timer(c); };
}

bool StartPlugin(core::Client& c) {
  PropState& p = c.items;
  table::MainForm& f = c.MainForm();
  core::SessionState& s = c.session;
  // 1.
  WirePropEvents(c);
  f.Bank.SetVisible(true);
  f.Bank.ZOrder(0);
  f.SetKeyPreview(true);
  // The random generator is reseeded from the loop clock's milliseconds, cut to 32 bits, at every
  // start.
  p.random.seed(static_cast<uint32_t>(c.App().Loop().NowMs()));
  p.Prop_Names.fill(QString());
  // 2. Registering is a check that the library loads; the original did not wait for it.
  if (p.Prop_Dll == nullptr) {
    const QString propDll = InProgramFolder(c, kPropDllPath);
    // Without a login or without the file, the state becomes -1 and nothing is created.
    if (!s.g_bLoggedIn || !plugin::LibraryExists(propDll)) {
      p.Prop_GameDllState = -1;
      return false;
    }
    plugin::RegisterLibrary(propDll);
    p.Prop_Dll = plugin::CreateObject(propDll, kPropDllClass);
    plugin::RegisterLibrary(InProgramFolder(c, kShowDllPath));
    plugin::RegisterLibrary(InProgramFolder(c, kUpdateDllPath));
  }
  // 3. A new start holds no result of an earlier table.
  p.Prop_nResultCount = 0;
  p.Prop_bResultHeld = false;
  p.Prop_bScoreReady = false;
  // This case is reached when the object already exists from an earlier start but the user is no
  // longer logged in.
  if (!s.g_bLoggedIn) {
    // 8.
    p.Prop_GameDllState = -1;
    return false;
  }
  // 4.
  p.Prop_GameDllState = -1;
  // Layout 1 is used only when the vertical scale is exactly 1.0; any other scale gives 2.
  int16_t layout = c.display.g_sngScaleY == 1.0f ? 1 : 2;
  uint64_t window = c.Desktop().HandleOf(f.Window());
  // If Initdll fails, the object is destroyed and the state becomes 0, so the next start checks
  // the login and the file again and registers the libraries again.
  if (!Dll(c)->Initdll(s.g_strUserName, s.g_strTicket, QStringLiteral("DLL"), window,
                       QStringLiteral("fourgame"), *p.Prop_Dll, layout, p.Prop_nInitArg)) {
    p.Prop_bPolling = false;
    p.Prop_GameDllState = 0;
    p.Prop_Dll.reset();
    return false;
  }
  // 5.
  p.Prop_GameDllState = GetBaoInfo(c) ? 2 : 1;
  // 6.
  f.ImgProp[0].SetVisible(false);
  f.ImgProp[0].SetEnabled(false);
  for (int i = 1; i < kChestImages; ++i) {
    f.ImgProp.Load(i);
    f.ImgProp[i].SetVisible(false);
    f.ImgProp[i].SetEnabled(false);
  }
  // 7.
  p.Prop_bPolling = true;
  return true;
}

}  // namespace

bool InitGameDll(core::Client& c) {
  // Only app::RuntimeError is caught, and the state keeps whatever value it had when the error was
  // raised; any other exception passes through.
  try {
    return StartPlugin(c);
  } catch (const app::RuntimeError&) {
    return false;
  }
}

void ExitGameDll(core::Client& c, int16_t code) {
  PropState& p = c.items;
  // Only states 1 and 2 are stopped; for -1 or 0 the function returns at once and InitExit is
  // never called.
  if (p.Prop_GameDllState < 1) return;
  table::MainForm& f = c.MainForm();
  // After InitExit, the state is set to 0 and polling is turned off, so later ticks skip the
  // plug-in section.
  Dll(c)->InitExit(code);
  p.Prop_GameDllState = 0;
  p.Prop_bPolling = false;
  // Turning off the timer and both chest flags stops any countdown or count-up that is under way.
  f.TimerProp.SetEnabled(false);
  p.Prop_bCountdown = false;
  p.Prop_bCounting = false;
  ClearChestImages(c);
  f.LbProp.SetCaption(QString());
  f.LbProp.SetVisible(false);
  // Prop_Dll is kept, so PropDllExists stays true after a stop, while PropRunning becomes false.
  ++p.exits;
}

bool PropDllExists(core::Client& c) {
  return Dll(c) != nullptr;
}

bool PropRunning(core::Client& c) {
  return c.items.Prop_GameDllState > 0;
}

void Prop_Rec_MSG(core::Client& c, core::GameMessage& message) {
  if (Dll(c) == nullptr) return;
  // The fixed-size message is copied byte by byte into a vector for the plug-in.
  std::vector<uint8_t> bytes(message.begin(), message.end());
  Dll(c)->Rec_MSG(bytes);
}

void Prop_rec_state(core::Client& c, int16_t what, bool connected) {
  if (Dll(c) != nullptr) Dll(c)->rec_state(what, connected);
}

void Prop_ClearUser(core::Client& c, int16_t position) {
  if (Dll(c) != nullptr) Dll(c)->ClearUser(position);
}

bool Prop_SetUserinfo(core::Client& c, QString& nickname, QString& accountId, uint8_t& seatBit,
                      int16_t& position, bool hasCredit, uint8_t& sex, QString& title,
                      QString& figure) {
  // With no object, the user info counts as accepted.
  if (Dll(c) == nullptr) return true;
  return Dll(c)->SetUserinfo(nickname, accountId, seatBit, position, hasCredit, sex, title, figure);
}

void Prop_InitShowEnd(core::Client& c) {
  if (Dll(c) != nullptr) Dll(c)->InitShowEnd();
}

void Prop_InitShowNext(core::Client& c, bool newHand) {
  if (Dll(c) != nullptr) Dll(c)->InitShowNext(newHand);
}

void Prop_ShowGif(core::Client& c, int16_t which, bool open) {
  if (Dll(c) != nullptr) Dll(c)->ShowGif(which, open);
}

void Prop_setbankstate(core::Client& c, int16_t state) {
  if (Dll(c) != nullptr) Dll(c)->setbankstate(state);
}

void Prop_SetKeyDown(core::Client& c, int16_t key) {
  if (Dll(c) != nullptr) Dll(c)->SetKeyDown(key);
}

bool Prop_ShowVezraVideo(core::Client& c, int16_t position, bool show, int16_t reserved) {
  // With no object this returns false, so the caller records no open panel.
  if (Dll(c) == nullptr) return false;
  return Dll(c)->ShowVezraVideo(position, show, reserved);
}

void Prop_FixBuffPos(core::Client& c) {
  if (Dll(c) != nullptr) Dll(c)->FixBuffPos();
}

void Prop_UpdataMyProp(core::Client& c, bool value) {
  if (Dll(c) != nullptr) Dll(c)->UpdataMyProp(value);
}

void Bank_Click(core::Client& c) {
  // The bank click is forwarded as state 0, and only while the plug-in runs.
  if (PropRunning(c)) Prop_setbankstate(c, 0);
}

void Proponeself_MouseMove(core::Client& c, int /*button*/, int /*shift*/, double x, double y) {
  PropState& p = c.items;
  const forms::Label& label = c.MainForm().Proponeself;
  // Zero or negative coordinates are ignored.
  if (!(x > 0 && y > 0)) return;
  // The original compared the label's pixel size with the pointer's position divided by 15, as
  // if it were in twips.
  const double col = std::trunc(text::RoundHalfEven(x) / 15);
  const double row = std::trunc(text::RoundHalfEven(y) / 15);
  if (!(label.Width() > col && label.Height() > row)) return;
  // Prop_bVideoAsked stays set until CloseVideoPanel clears it, so further moves over the label
  // ask only once.
  if (!PropRunning(c) || p.Prop_bVideoAsked) return;
  p.Prop_bVideoAsked = true;
  // Seat 1 stands for display position 0, since Prop_nVideoSeat holds the position plus one.
  if (Prop_ShowVezraVideo(c, 0, true, 0)) p.Prop_nVideoSeat = 1;
}

void CloseVideoPanel(core::Client& c) {
  PropState& p = c.items;
  // The flag is cleared even when no panel is open, so the next move over the label may ask again.
  p.Prop_bVideoAsked = false;
  // Only seats 1 to 4 name a panel; for example, seat 1 closes display position 0, and the seat is
  // then reset.
  if (p.Prop_nVideoSeat >= 1 && p.Prop_nVideoSeat <= 4) {
    Prop_ShowVezraVideo(c, static_cast<int16_t>(p.Prop_nVideoSeat - 1), false, 0);
    p.Prop_nVideoSeat = 0;
  }
}

}  // namespace tobrin::items
