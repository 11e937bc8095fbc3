// Writes the client's sound files below the folder given on the command line (the "common"
// folder beside the program's folder): the background tune and effects in music/, the card
// sounds in pk/, the deal in voices/, and the quick-phrase voices in divazez/. All are mono
// 16-bit WAV files of our own making.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/sound/WavFile.h"
#include "resources/sounds/Synth.h"

namespace tobrin::soundgen {
namespace {

constexpr double kEffectPeak = 0.89;
constexpr double kTunePeak = 0.5;
// Audio servers drop sounds much shorter than their buffers: effects last at least this long
// (the rest is silence).
constexpr double kShortestSeconds = 0.3;

// A gentle pentatonic tune of eight bars that loops without a seam: every note has ended
// before the last sample.
Track BackgroundTune() {
  constexpr double kBeat = 0.3;
  // Semitones from A4 on the C major pentatonic scale; 99 is a rest.
  const int melody[32] = {3,  7,  10, 7,  12, 10, 7,  5,  3, 5, 7, 10, 7, 5, 3, 99,
                          10, 12, 15, 12, 10, 7,  10, 12, 7, 5, 3, 5,  7, 3, 0, 99};
  const int bass[8] = {-21, -16, -14, -16, -21, -16, -19, -21};
  Track t(32 * kBeat);
  for (int i = 0; i < 32; ++i) {
    if (melody[i] == 99) continue;
    double length = std::min(kBeat * 1.6, (32 - i) * kBeat);  // the last note ends with the loop
    t.Note(Pitch(melody[i]), i * kBeat, length, 0.5, 0.25, 0.05);
  }
  for (int bar = 0; bar < 8; ++bar)
    t.Note(Pitch(bass[bar]), bar * 4 * kBeat, 4 * kBeat, 0.35, 0.5, 0.2);
  return t;
}

Track Blip(double from, double to, double length) {
  Track t(length);
  t.Sweep(from, to, 0, length, 1.0);
  return t;
}

Track CardOnTable(double low, double smoothness) {
  Track t(0.18);
  t.Click(0, 0.05, 1.0, smoothness);
  t.Note(low, 0, 0.12, 0.5, 0.6, 0.3);
  return t;
}

Track Shuffle() {
  Track t(0.7);
  for (int i = 0; i < 8; ++i) t.Click(i * 0.08, 0.06, 0.8 + 0.02 * i, 0.6);
  return t;
}

Track Arpeggio(const std::vector<int>& notes, double step, double ring) {
  Track t(step * static_cast<double>(notes.size()) + ring);
  for (size_t i = 0; i < notes.size(); ++i) t.Chime(Pitch(notes[i]), step * i, ring, 0.7);
  return t;
}

Track Warning() {
  Track t(0.36);
  t.Note(880, 0, 0.12, 1.0, 0.1, 0.05);
  t.Note(880, 0.18, 0.12, 1.0, 0.1, 0.05);
  return t;
}

// A short sung-sounding phrase standing for a recorded voice: the speaker's sex sets the
// register, the voice set the timbre, the phrase number the melody.
Track Voice(int set, int sex, int number) {
  const int base = sex == 0 ? 3 : -9;  // women higher than men
  const double second = 0.15 + 0.15 * (set / 10 - 1);
  const int steps[3] = {number % 5, (number * 3) % 7, (number * 7) % 5};
  Track t(0.75);
  for (int i = 0; i < 3; ++i) t.Note(Pitch(base + 2 * steps[i]), i * 0.22, 0.3, 0.8, second, 0.1);
  return t;
}

struct SoundFile {
  QString path;
  std::function<Track()> make;
  double peak;
};

std::vector<SoundFile> Catalogue() {
  std::vector<SoundFile> files = {
      {"music/majiang.wav", BackgroundTune, kTunePeak},
      {"music/dapai.wav", [] { return CardOnTable(220, 0.5); }, kEffectPeak},
      {"music/qupai.wav", [] { return Blip(500, 800, 0.08); }, kEffectPeak},
      {"music/xipai.wav", Shuffle, kEffectPeak},
      {"music/zhise.wav",
       [] {
         return Arpeggio({0, 4}, 0.06, 0.25);
       },
       kEffectPeak},
      {"music/tishi.wav", Warning, kEffectPeak},
      {"voices/sys010.wav", Shuffle, kEffectPeak},
      {"pk/sys020.wav", [] { return Blip(600, 950, 0.07); }, kEffectPeak},
      {"pk/sys030.wav", [] { return Blip(900, 560, 0.07); }, kEffectPeak},
      {"pk/sys070.wav", [] { return CardOnTable(180, 0.4); }, kEffectPeak},
      {"pk/sys110.wav", [] { return CardOnTable(120, 0.8); }, kEffectPeak * 0.7},
      {"pk/sys121.wav",
       [] {
         return Arpeggio({3, 7, 10, 15}, 0.11, 0.7);
       },
       kEffectPeak},
      {"pk/sys150.wav",
       [] {
         return Arpeggio({12, 8, 5, 0}, 0.14, 0.6);
       },
       kEffectPeak},
  };
  // Quick-phrase voices: "v" + voice "27" + voice set + sex + voice kind + letter + number.
  for (int set : {10, 20, 30, 40}) {
    for (int sex : {0, 1}) {
      int kind = sex == 0 ? 2 : 3;
      for (int number = 1; number <= 20; ++number) {
        files.push_back(
            {QStringLiteral("divazez/v27%1%2%3a%4.wav").arg(set).arg(sex).arg(kind).arg(number),
             [=] { return Voice(set, sex, number); }, kEffectPeak});
      }
    }
  }
  return files;
}

}  // namespace
}  // namespace tobrin::soundgen

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <common folder>\n", argv[0]);
    return 2;
  }
  QDir common(QString::fromLocal8Bit(argv[1]));
  for (const auto& file : tobrin::soundgen::Catalogue()) {
    QString path = common.filePath(file.path);
    QDir().mkpath(QFileInfo(path).path());
    std::vector<int16_t> samples = file.make().Samples(file.peak);
    samples.resize(std::max(samples.size(), static_cast<size_t>(tobrin::soundgen::kShortestSeconds *
                                                                tobrin::soundgen::kSampleRate)));
    QByteArray wav = tobrin::sound::EncodeWav16(samples, 1, tobrin::soundgen::kSampleRate);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(wav) != wav.size()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
