// The score history at scale: loading the newest hand's record into the score window (what the
// score button does) and saving the next hand's record (what every hand's settlement does), from
// history files of 50, 1000 and 10000 hands, and from two small damaged files: eight counts of
// 9999 (more lines than any sheet has) and eight counts of 999 (the most the loader accepts).
// Each save starts from the file as it was, so every iteration appends the same new section.
// Beside them, the floor of any rewrite on this machine: each file read and written whole,
// through a temporary file, unparsed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/Client.h"
#include "core/ImageResource.h"
#include "platform/app/App.h"
#include "platform/app/MessageBoxes.h"
#include "platform/app/VirtualLoop.h"
#include "platform/desktop/InProcessDesktop.h"
#include "table/Score.h"
#include "table/ScoreHistory.h"

namespace {

using namespace tobrin;

// A client that never starts, with a folder of its own for the history file.
struct Table {
  Table()
      : app(std::make_unique<app::VirtualLoop>(), std::make_unique<app::RecordingMessageBoxes>(),
            folder.path()),
        desktop(app.Loop()),
        client(app, desktop, core::ClientOptions()) {
    core::InitGifIds(client.images, 1.0f);
    client.profiles.g_PlayerFaces = {
        {{"小明", "2"}, {"左邻", "11"}, {"对门老王", "7"}, {"右舍", "19"}}};
  }

  // A sheet as the settlement builds it: the head, one block of a result per column and the
  // final lines.
  void FillSheet() {
    table::Score& score = client.Score();
    for (int d = 0; d < 4; ++d) {
      const bool winner = d == 1;
      const QString amount = winner ? QStringLiteral("21000") : QStringLiteral("- 7000");
      const QStringList lines = {
          "初始：1234567金币",
          "",
          "房间底金：100金币",
          "",
          "",
          "扣牌分:  35  ×2",
          "",
          winner ? "净手  ×2 " : "",
          "",
          "",
          "",
          QStringLiteral("第%1名").arg(winner ? 1 : d + 1),
          "",
          "",
          winner ? "" : "  游戏封顶",
          "---------------------",
          (winner ? "小计： 10500" : "小计：- 3500") + QStringLiteral("金币"),
          "财富加倍 ×2",
          "---------------------",
          "",
          "总分：" + amount + "金币",
          "",
          "",
          winner ? "补助  +300金币" : "补助  -100金币",
          winner ? "本局赢家 5%" : "",
          "最终分：" + amount + "金币"};
      score.State[d].Clear();
      for (const QString& line : lines) score.State[d].AddItem(line);
      score.State[d].SetForeColor(winner ? 255 : 0);
      score.State[d + 4].Clear();
      score.State[d + 4].AddItem(lines.back());
    }
  }

  QString Path() { return table::ScoreHistoryPath(client); }
  void Write(const QByteArray& bytes) {
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
  }

  QTemporaryDir folder;
  app::App app;
  desktop::InProcessDesktop desktop;
  core::Client client;
};

// One record as the client writes it, as the section of hand 1.
QByteArray SeedRecord() {
  Table t;
  t.FillSheet();
  table::SaveHandRecord(t.client, 1);
  QFile file(t.Path());
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  return file.readAll();
}

const QByteArray& Seed() {
  static const QByteArray seed = SeedRecord();
  return seed;
}

// The records of hands 1 to n, each the seed record.
QByteArray History(int hands) {
  const QByteArray header = "[juNum:1]\r\n";
  const QByteArray body = Seed().mid(header.size());
  QByteArray out;
  out.reserve((body.size() + 16) * hands);
  for (int n = 1; n <= hands; ++n) out += "[juNum:" + QByteArray::number(n) + "]\r\n" + body;
  return out;
}

// The seed record with each of its eight counts replaced by count; the lines stay as they are.
QByteArray Damaged(int count) {
  QByteArray out = Seed();
  for (int j = 0; j < 8; ++j) {
    const QByteArray key = "\r\ncount( " + QByteArray::number(j) + " )=";
    const qsizetype at = out.indexOf(key) + key.size();
    const qsizetype end = out.indexOf('\r', at);
    out.replace(at, end - at, QByteArray::number(count));
  }
  return out;
}

struct Case {
  int hands;      // a history of this many hands, or 0
  int damagedTo;  // a one-record file with its counts set to this, or 0
};

// A table with its file and the hand numbers to load and to save, made once per case.
struct Prepared {
  explicit Prepared(const Case& c)
      : bytes(c.hands ? History(c.hands) : Damaged(c.damagedTo)),
        newest(static_cast<int16_t>(c.hands ? c.hands : 1)) {
    table.Write(bytes);
  }
  Table table;
  QByteArray bytes;
  int16_t newest;
};

std::map<std::pair<int, int>, std::unique_ptr<Prepared>>& Cache() {
  static std::map<std::pair<int, int>, std::unique_ptr<Prepared>> cache;
  return cache;
}

Prepared& For(const Case& c) {
  auto& slot = Cache()[{c.hands, c.damagedTo}];
  if (!slot) slot = std::make_unique<Prepared>(c);
  return *slot;
}

void Describe(benchmark::State& state, const Prepared& p) {
  state.counters["file_kB"] = static_cast<double>(p.bytes.size()) / 1024.0;
}

void BM_LoadNewest(benchmark::State& state, Case c) {
  Prepared& p = For(c);
  for (auto _ : state) table::LoadHandRecord(p.table.client, p.newest);
  Describe(state, p);
}

void BM_SaveNext(benchmark::State& state, Case c) {
  Prepared& p = For(c);
  p.table.FillSheet();
  for (auto _ : state) {
    state.PauseTiming();
    p.table.Write(p.bytes);
    state.ResumeTiming();
    table::SaveHandRecord(p.table.client, static_cast<int16_t>(p.newest + 1));
  }
  Describe(state, p);
}

// The floor of any rewrite on this machine: the file read whole and written whole through a
// temporary file, with nothing parsed.
void BM_CopyFile(benchmark::State& state, Case c) {
  Prepared& p = For(c);
  for (auto _ : state) {
    QFile in(p.table.Path());
    if (!in.open(QIODevice::ReadOnly)) std::abort();
    const QByteArray bytes = in.readAll();
    QSaveFile out(p.table.Path());
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
      std::abort();
  }
  Describe(state, p);
}

#define TOBRIN_CASES(fn)                                                             \
  BENCHMARK_CAPTURE(fn, hands_50, Case{50, 0})->Unit(benchmark::kMillisecond);       \
  BENCHMARK_CAPTURE(fn, hands_1000, Case{1000, 0})->Unit(benchmark::kMillisecond);   \
  BENCHMARK_CAPTURE(fn, hands_10000, Case{10000, 0})->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(fn, counts_9999, Case{0, 9999})->Unit(benchmark::kMillisecond);  \
  BENCHMARK_CAPTURE(fn, counts_999, Case{0, 999})->Unit(benchmark::kMillisecond)

TOBRIN_CASES(BM_LoadNewest);
TOBRIN_CASES(BM_SaveNext);
TOBRIN_CASES(BM_CopyFile);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Cache().clear();  // the windows go before the application
  return 0;
}
