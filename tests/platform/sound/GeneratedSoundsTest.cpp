/*
 * Checks the generated sound files under TOBRIN_BINARY_DIR/common. Load reads a file, parses its
 * header with ParseWav, and copies the data chunk into 16-bit samples. The tests require each
 * effect to be mono, 16-bit, loud but not clipped, and between 0.3 s and 3 s long. They require
 * the background tune to run past 5 s, start and end near silence, and peak lower than one of the
 * effects.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/sound/WavFile.h"

namespace tobrin::sound {
namespace {

struct Sound {
  std::vector<int16_t> samples;
  WavFormat format;
};

Sound Load(const QString& relative) {
  QString path = QString::fromLocal8Bit(std::getenv("TOBRIN_BINARY_DIR")) + "/common/" + relative;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QByteArray bytes = file.readAll();
  auto format = ParseWav(bytes);
  EXPECT_TRUE(format) << path.toStdString();
  // On a failed open or parse, an empty Sound is returned after the failures are recorded, so the
  // checks that follow fail rather than read bad memory.
  if (!format) return {};
  // dataBytes / 2 is the number of 16-bit samples; the bytes are copied from dataOffset, where the
  // data chunk starts.
  Sound s{std::vector<int16_t>(format->dataBytes / 2), *format};
  std::memcpy(s.samples.data(), bytes.constData() + format->dataOffset, s.samples.size() * 2);
  return s;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  // Values are widened to int before abs, so -32768 gives 32768.
  for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Every file the client opens lies in the "common" folder beside the program folder (the
// background tune has a test of its own).
TEST(GeneratedSoundsTest, EverySoundTheClientPlaysIsThereAsAnAudibleMonoWav) {
  const char* files[] = {
      "music/dapai.wav",       "music/qupai.wav",       "music/xipai.wav",       "music/zhise.wav",
      "music/tishi.wav",       "voices/sys010.wav",     "pk/sys020.wav",         "pk/sys030.wav",
      "pk/sys070.wav",         "pk/sys110.wav",         "pk/sys121.wav",         "pk/sys150.wav",
      "divazez/v271013a5.wav", "divazez/v274002a1.wav", "divazez/v272013a20.wav"};
  for (const char* f : files) {
    Sound s = Load(QString::fromLatin1(f));
    EXPECT_EQ(s.format.channels, 1) << f;
    EXPECT_EQ(s.format.bitsPerSample, 16) << f;
    EXPECT_GT(Peak(s.samples), 8000) << f;                       // audible
    // A peak of 32767 or more counts as clipped, since it has reached full scale.
    EXPECT_LT(Peak(s.samples), 32767) << f;                      // not clipped
    // At a rate of, say, 22050 Hz, this allows under 66150 samples, and the check below asks for
    // at least 6615.
    EXPECT_LT(s.samples.size(), 3u * s.format.sampleRate) << f;  // effects are short
    // ... but not shorter than an audio server's buffer, or it drops them unplayed.
    EXPECT_GE(s.samples.size(), 3u * s.format.sampleRate / 10) << f;
  }
}

TEST(GeneratedSoundsTest, TheBackgroundTuneLoopsWithoutASeamAndIsGentler) {
  Sound tune = Load(QStringLiteral("music/majiang.wav"));
  ASSERT_GT(tune.samples.size(), 5u * tune.format.sampleRate);
  // Near-zero first and last samples keep the jump small where the tune wraps around.
  EXPECT_LT(std::abs(tune.samples.front()), 300);
  EXPECT_LT(std::abs(tune.samples.back()), 300);
  EXPECT_LT(Peak(tune.samples), Peak(Load(QStringLiteral("pk/sys070.wav")).samples));
}

}  // namespace
}  // namespace tobrin::sound
