// Arbitrary answers of the item plug-in, read from the input as a tape, driving the bridge of a
// logged-in, seated client on the virtual clock: the start (Initdll, GetBaoInfo and the chest
// layout in any shape), a few ticks of polled outputs of any kind, text, box, style and message
// size, the end of a hand with score data in any shape, a chest click, the countdown, the
// count-up and the flights, the next deal's clearing and the stop, then the windows drawn.
// Nothing may crash, hang or corrupt memory; a run-time error ends the client the way the
// original ended (then a fresh one serves).
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "core/Client.h"
#include "core/Total.h"
#include "fuzz/WindowPainting.h"
#include "items/BaoXiang.h"
#include "items/PropBridge.h"
#include "platform/app/RuntimeError.h"
#include "table/MainForm.h"
#include "tests/support/ClientHarness.h"
#include "tests/support/ServerMessages.h"

namespace {

using tobrin::core::GameMessage;
using tobrin::plugin::Array2;

// The plug-in's answers, byte by byte; past the end every byte reads 0.
class Tape {
 public:
  Tape(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  // Little-endian; the bytes are read one statement at a time, in order.
  int16_t I16() {
    uint16_t low = U8();
    uint16_t high = U8();
    return static_cast<int16_t>(low | (high << 8));
  }
  int32_t I32() {
    uint32_t low = static_cast<uint16_t>(I16());
    uint32_t high = static_cast<uint16_t>(I16());
    return static_cast<int32_t>(low | (high << 16));
  }
  // Small numbers mostly, any 32-bit value sometimes.
  int32_t Number() {
    uint8_t b = U8();
    return b == 0xFF ? I32() : static_cast<int32_t>(b) - 16;
  }
  double Amount() {
    uint8_t b = U8();
    if (b == 0xFE) return static_cast<double>(I32()) * 1e9;
    return b == 0xFF ? static_cast<double>(I32()) : static_cast<double>(b) * 10;
  }
  QString Text() {
    QByteArray bytes;
    for (int n = U8() % 80; n > 0; --n) bytes += static_cast<char>(U8());
    return QString::fromLocal8Bit(bytes) + (bytes.size() % 3 == 1 ? QStringLiteral("|宝") : "");
  }
  // A call's first byte: 0xEE makes the member fail; bit 0 is its flag answer.
  bool Call() {
    uint8_t b = U8();
    if (b == 0xEE) tobrin::app::Raise(tobrin::app::ErrorKind::ObjectLacksMember, "plug-in");
    flag_ = (b & 1) != 0;
    return flag_;
  }
  bool Flag() const { return flag_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool flag_ = false;
};

// n times the factor, wrapping around as the plug-in's own arithmetic may.
int32_t Scaled(int32_t n, uint32_t factor) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) * factor);
}

template <typename T, typename Fill>
void Vector(Tape& t, std::vector<T>& v, Fill fill) {
  v.assign(t.U8() % 7, T{});
  for (T& x : v) x = fill();
}

template <typename T, typename Fill>
void Table(Tape& t, Array2<T>& a, Fill fill) {
  int rows = t.U8() % 18;
  int cols = t.U8() % 6;
  a.Resize(rows, cols);
  for (T& x : a.cells) x = fill();
  // A plug-in may leave the bounds it claims out of step with its cells.
  if (t.U8() == 0xAB) a.rows += 3;
}

QImage Picture(Tape& t) {
  int w = t.U8() % 90, h = t.U8() % 90;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  return image;
}

class TapePlugin : public tobrin::plugin::ItemPlugin {
 public:
  explicit TapePlugin(Tape& t) : t_(t) {}

  bool Initdll(QString&, QString&, QString, uint64_t, QString, ItemPlugin&, int16_t&,
               int16_t&) override {
    return t_.Call() || t_.U8() < 0xF0;  // mostly runs
  }
  bool GetBaoInfo(Array2<int32_t>& baoPos, std::vector<int32_t>& baoCenter,
                  Array2<int32_t>& seatPos, std::vector<int32_t>& labelPos,
                  std::vector<int16_t>& countUp, QImage& closed, std::vector<int32_t>& baoSize,
                  QImage& opened, std::vector<int32_t>& baoOpenSize) override {
    bool chests = t_.Call();
    auto n = [this] { return Scaled(t_.Number(), 40); };
    Table(t_, baoPos, n);
    Vector(t_, baoCenter, n);
    Table(t_, seatPos, n);
    Vector(t_, labelPos, n);
    Vector(t_, countUp, [this] { return static_cast<int16_t>(t_.Number()); });
    closed = Picture(t_);
    Vector(t_, baoSize, [this] { return t_.Number(); });
    opened = Picture(t_);
    Vector(t_, baoOpenSize, [this] { return t_.Number(); });
    return chests;
  }
  int32_t CheckSendBuff() override {
    t_.Call();
    return t_.Number();
  }
  void GetSendBuff(QImage& picture, QString& text, std::vector<uint8_t>& message, int16_t& kind,
                   std::vector<int32_t>& box, std::vector<int32_t>& style) override {
    if (t_.Call()) picture = Picture(t_);
    text = t_.Text();
    uint8_t size = t_.U8();
    message.assign(size == 0 ? 272 : size - 1, 0);
    for (uint8_t& b : message) b = t_.U8();
    kind = static_cast<int16_t>(t_.Number() % 9);
    Vector(t_, box, [this] { return Scaled(t_.Number(), 10); });
    Vector(t_, style, [this] { return t_.Number(); });
  }
  int32_t GetScoreInfo(std::vector<QString>& texts, std::vector<double>& amounts,
                       Array2<QString>& chestInfo) override {
    bool ready = t_.Call();
    Vector(t_, texts, [this] { return t_.Text(); });
    Vector(t_, amounts, [this] { return t_.Amount(); });
    Table(t_, chestInfo, [this] { return t_.Text(); });
    return ready ? 1 : t_.Number();
  }
  void Rec_MSG(std::vector<uint8_t>& message) override {
    if (t_.Call()) message.resize(t_.U8());
  }
  bool SetUserinfo(QString&, QString&, uint8_t&, int16_t&, bool, uint8_t&, QString&,
                   QString&) override {
    return t_.Call() || t_.U8() < 0xF0;
  }
  void ClearUser(int16_t) override { t_.Call(); }
  void rec_state(int16_t, bool) override { t_.Call(); }
  void InitShowEnd() override { t_.Call(); }
  void InitShowNext(bool) override { t_.Call(); }
  void ShowGif(int16_t, bool) override { t_.Call(); }
  void setbankstate(int16_t) override { t_.Call(); }
  void SetKeyDown(int16_t&) override { t_.Call(); }
  bool ShowVezraVideo(int16_t, bool, int16_t) override { return t_.Call(); }
  void FixBuffPos() override { t_.Call(); }
  void UpdataMyProp(bool) override { t_.Call(); }
  void InitExit(int16_t&) override { t_.Call(); }

 private:
  Tape& t_;
};

// The client lives across inputs, as the fuzzing engine calls us again and again. It opens no
// connection (proxy type 9), so its ticks never wait for bytes in flight; it counts as logged in.
struct Session {
  std::unique_ptr<tobrin::test::ClientHarness> h;

  tobrin::test::ClientHarness& Get() {
    if (h && !h->app.Ended()) return *h;
    h = std::make_unique<tobrin::test::ClientHarness>();
    tobrin::test::PlayerLine line(h->server.Port());
    line[6] = QStringLiteral("9");
    line[14] = QStringLiteral("1");
    h->Start(line.Text());
    if (h->app.Ended()) std::abort();
    // Nothing connects to the fake server: its listener would only be polled at every step.
    h->server.Stop();
    h->client->session.g_bLoggedIn = true;
    h->client->MainForm().TimerBong.SetEnabled(true);
    return *h;
  }
};

Session& TheSession() {
  static Session* session = new Session;  // never destroyed: windows go before the application
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tobrin::fuzz::WindowsDrawnAtEnd drawn(tobrin::fuzz::kHarnessScreen);
  tobrin::test::ClientHarness& h = TheSession().Get();
  tobrin::core::Client& c = *h.client;
  tobrin::app::App& app = h.app;
  Tape tape(data, size);
  auto run = [&](const std::function<void()>& fn) {
    if (!app.Ended()) app.Guard(fn);
  };
  auto deliver = [&](GameMessage m) { run([&] { tobrin::core::HandleServerMessage(c, m); }); };
  // A fresh plug-in object for this input, on a bridge as a new table finds it.
  auto fresh = [&](std::unique_ptr<TapePlugin> dll) {
    tobrin::items::ClearChestImages(c);
    c.MainForm().TimerProp.SetEnabled(false);
    c.items = tobrin::items::PropState();
    c.items.Prop_swicth = 1;
    c.items.Prop_Dll = std::move(dll);
    tobrin::core::ResetRingBuffers(c);
  };
  run([&] { fresh(std::make_unique<TapePlugin>(tape)); });
  // The table's first profile: the start, then the player's details (the profile handling's
  // plug-in steps).
  run([&] {
    tobrin::items::InitGameDll(c);
    QString nickname = QStringLiteral("玩家"), account = QStringLiteral("acct");
    QString title = QStringLiteral("大侠"), figure = QStringLiteral("m1");
    uint8_t seat = 1, sex = 1;
    int16_t position = 0;
    if (tobrin::items::PropDllExists(c) &&
        !tobrin::items::Prop_SetUserinfo(c, nickname, account, seat, position, false, sex, title,
                                         figure)) {
      tobrin::items::ExitGameDll(c, 0);
      c.items.Prop_GameDllState = -1;
    }
  });
  if (!app.Ended()) h.Ticks(3);
  run([&] {
    double x = tape.U8();
    double y = tape.U8();
    tobrin::items::Proponeself_MouseMove(c, 0, 0, x, y);
    tobrin::items::CloseVideoPanel(c);
    tobrin::items::Bank_Click(c);
  });
  // The end of a hand: the score data announced, the hand's last result held (as the
  // dispatcher's result handling holds it).
  deliver(tobrin::test::MakeMessage(46));
  run([&] {
    tobrin::items::PropState& p = c.items;
    if (p.Prop_GameDllState <= 0) return;
    p.Prop_nEndShowState = 1;
    p.Prop_bResultHeld = true;
    p.g_dblPropScoreAdj.fill(0);
    p.g_strPropScoreText.fill(QString());
    p.EraseBaoInfo();
    tobrin::items::Prop_InitShowEnd(c);
    p.g_bytHeldResult = tobrin::test::Result(8);
  });
  if (!app.Ended()) h.Ticks(2);
  run([&] {
    // A click reaches only a chest that shows and is enabled.
    auto& chests = c.MainForm().ImgProp;
    int index = tape.U8();
    if (chests.Exists(index) && chests[index].Visible() && chests[index].Enabled()) {
      tobrin::items::ImgProp_Click(c, static_cast<int16_t>(index));
    }
  });
  for (int i = 0; i < 80 && !app.Ended(); ++i) h.Ticks(1);
  run([&] {
    if (tobrin::items::PropRunning(c)) tobrin::items::ClearPropShow(c);
  });
  run([&] { tobrin::items::ExitGameDll(c, 0); });
  // The object must not outlive its tape.
  run([&] { fresh(nullptr); });
  return 0;
}
