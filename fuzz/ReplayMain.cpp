// Replays a fuzz target over its corpus folder and over deterministic mutations of each input
// (bit flips, truncations, byte runs, splices), so the ordinary test run exercises every target
// under the sanitizers without a fuzzing engine.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

// Entry points supplied by the fuzz target that this driver is linked with.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void Run(const Bytes& b) {
  LLVMFuzzerTestOneInput(b.data(), b.size());
}

// Applies one of six edits picked by rng() % 6. An empty input stays empty except under appending
// and splicing, and swapping needs at least two bytes.
Bytes Mutate(const Bytes& in, std::mt19937& rng, const std::vector<Bytes>& all) {
  Bytes b = in;
  switch (rng() % 6) {
    case 0:
      if (!b.empty()) b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
      break;
    case 1:
      // Keeps rng() % size bytes, so at least one byte is lost and the input can become empty.
      if (!b.empty()) b.resize(rng() % b.size());
      break;
    case 2: {
      static const uint8_t interesting[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
      size_t n = 1 + rng() % 8;
      size_t at = b.empty() ? 0 : rng() % b.size();
      for (size_t i = 0; i < n && at + i < b.size(); ++i) b[at + i] = interesting[rng() % 6];
      break;
    }
    case 3:
      for (size_t i = 0, n = 1 + rng() % 16; i < n; ++i) b.push_back(static_cast<uint8_t>(rng()));
      break;
    case 4: {
      const Bytes& other = all[rng() % all.size()];
      if (!other.empty()) {
        size_t at = b.empty() ? 0 : rng() % b.size();
        // Splice: a prefix of this input followed by a suffix of any corpus input, this one
        // included.
        b.resize(at);
        b.insert(b.end(), other.begin() + rng() % other.size(), other.end());
      }
      break;
    }
    default:
      if (b.size() > 1) std::swap(b[rng() % b.size()], b[rng() % b.size()]);
      break;
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<Bytes> corpus;
  if (argc > 1) {
    QDir dir(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
      QFile f(dir.filePath(name));
      if (!f.open(QIODevice::ReadOnly)) continue;
      QByteArray data = f.readAll();
      corpus.emplace_back(data.begin(), data.end());
    }
  }
  // A missing or empty folder still gives one empty input for the mutations to grow from.
  if (corpus.empty()) corpus.push_back({});
  // TOBRIN_FUZZ_ROUNDS overrides the 2000 rounds; text that atoi cannot read gives 0 rounds.
  int rounds =
      std::getenv("TOBRIN_FUZZ_ROUNDS") ? std::atoi(std::getenv("TOBRIN_FUZZ_ROUNDS")) : 2000;
  // With the fixed seed and the name-sorted corpus, every run replays the same mutations.
  std::mt19937 rng(12345);
  for (const Bytes& b : corpus) Run(b);
  for (int i = 0; i < rounds; ++i) {
    Bytes b = corpus[rng() % corpus.size()];
    // Each round stacks 1 to 4 mutations on a copy of one corpus input.
    for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) b = Mutate(b, rng, corpus);
    Run(b);
  }
  std::printf("replayed %zu inputs and %d mutations\n", corpus.size(), rounds);
  return 0;
}
