/*
 * Builds RIFF/WAVE byte images by hand from little-endian helpers and checks which ones ParseWav
 * accepts, with what channel count, sample offset and sample length. It also writes a file with
 * EncodeWav16 and reads it back, and checks how LinearVolume turns hundredths of a decibel into a
 * factor. Each image is made by nesting Le, Chunk, Fmt and Riff, innermost first.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "platform/sound/WavFile.h"

namespace tobrin::sound {
namespace {

// Emits the low `bytes` bytes of v, least significant first; for example Le(0x1234, 2) gives 0x34
// 0x12, and any higher bytes are dropped.
QByteArray Le(uint32_t v, int bytes) {
  QByteArray b;
  for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  return b;
}

// A chunk is a 4-byte id, a 32-bit length and the body. An odd body gets one pad byte that the
// length does not count, keeping the next chunk on an even offset. A non-negative `declared`
// replaces the real length in the header.
QByteArray Chunk(const char* id, const QByteArray& body, int declared = -1) {
  QByteArray c(id, 4);
  c += Le(declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared), 4);
  c += body;
  if (body.size() % 2 == 1) c.append('\0');
  return c;
}

// Block align is the bytes per frame and byte rate is rate times align; for stereo 16-bit at 44100
// that gives align 4 and byte rate 176400.
QByteArray Fmt(int encoding, int channels, int rate, int bits) {
  int align = channels * bits / 8;
  return Chunk("fmt ", Le(encoding, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) +
                           Le(align, 2) + Le(bits, 2));
}

// The RIFF length counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the length
// itself.
QByteArray Riff(const QByteArray& chunks) {
  return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks;
}

// 400 bytes is even, so it needs no pad, and it is a whole number of frames for every accepted
// format here (1, 2 or 4 bytes per frame).
const QByteArray kSamples(400, '\x10');

TEST(WavFileTest, AcceptsPcmMonoAndStereoAndRefusesWhatCannotPlay) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool plays;
    int channels;
  };
  // Encoding 1 is PCM and 3 is IEEE float. "cut-off format" declares 16 bytes but carries only 2,
  // and "samples before their format" requires fmt to come before data.
  const std::vector<Case> cases = {
      {"mono 16-bit", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", kSamples)), true, 1},
      {"stereo 16-bit", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", kSamples)), true, 2},
      {"mono 8-bit after an odd-sized chunk",
       Riff(Chunk("LIST", "abc") + Fmt(1, 1, 11025, 8) + Chunk("data", kSamples)), true, 1},
      {"float samples", Riff(Fmt(3, 1, 22050, 32) + Chunk("data", kSamples)), false, 0},
      {"three channels", Riff(Fmt(1, 3, 22050, 16) + Chunk("data", kSamples)), false, 0},
      {"24-bit", Riff(Fmt(1, 1, 22050, 24) + Chunk("data", kSamples)), false, 0},
      {"samples before their format", Riff(Chunk("data", kSamples) + Fmt(1, 1, 22050, 16)), false,
       0},
      {"no samples", Riff(Fmt(1, 1, 22050, 16)), false, 0},
      {"empty samples", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", {})), false, 0},
      {"cut-off format", Riff(QByteArray("fmt ") + Le(16, 4) + Le(1, 2)), false, 0},
      {"not RIFF", "RIFX" + Riff(Fmt(1, 1, 22050, 16) + Chunk("data", kSamples)).mid(4), false, 0},
      {"not WAVE", Riff(Fmt(1, 1, 22050, 16)).replace("WAVE", "AVI "), false, 0},
      {"a huge chunk length", Riff(Chunk("LIST", "ab", -2) + Fmt(1, 1, 22050, 16)), false, 0},
      {"nothing", QByteArray(), false, 0},
  };
  for (const Case& c : cases) {
    auto format = ParseWav(c.bytes);
    EXPECT_EQ(format.has_value(), c.plays) << c.name;
    // Skipping an empty optional keeps a wrong refusal from also dereferencing nothing; that
    // mismatch is already reported above.
    if (format && c.plays) {
      EXPECT_EQ(format->channels, c.channels) << c.name;
    }
  }
}

TEST(WavFileTest, SamplesDeclaredLongerThanTheFileAreTakenAsFarAsTheyGo) {
  // The data header is assembled by hand: the id "data", a length of 0xFFFFFFFF, then only 400
  // real bytes, so the length must be cut to what is present.
  auto format = ParseWav(
      Riff(Fmt(1, 1, 22050, 16) + Chunk("data", {}, -1).left(4) + Le(0xFFFFFFFF, 4) + kSamples));
  ASSERT_TRUE(format);
  EXPECT_EQ(format->dataBytes, kSamples.size());
}

TEST(WavFileTest, WrittenFilesReadBack) {
  std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768};
  QByteArray wav = EncodeWav16(samples, 1, 22050);
  auto format = ParseWav(wav);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->channels, 1);
  EXPECT_EQ(format->sampleRate, 22050);
  EXPECT_EQ(format->bitsPerSample, 16);
  // 44 is the 12-byte RIFF header plus the 24-byte fmt chunk plus the 8-byte data header; 5
  // samples of 2 bytes make 10, so the file is 54 bytes.
  EXPECT_EQ(format->dataOffset, 44);
  EXPECT_EQ(format->dataBytes, 10);
  EXPECT_EQ(wav.size(), 54);
  // Sample index 3 starts at byte 6 of the data.
  EXPECT_EQ(static_cast<uint8_t>(wav[44 + 6]), 0xFF);  // 32767, little-endian
  EXPECT_EQ(static_cast<uint8_t>(wav[44 + 7]), 0x7F);
}

TEST(SoundVolumeTest, HundredthsOfADecibelBecomeAFactor) {
  EXPECT_DOUBLE_EQ(LinearVolume(0), 1.0);
  // The expected values match 10^(v/2000): -2000 gives 10^-1 = 0.1, and -3000 gives 10^-1.5 ≈
  // 0.0316228.
  EXPECT_NEAR(LinearVolume(-2000), 0.1, 1e-12);
  EXPECT_NEAR(LinearVolume(-3000), 0.0316228, 1e-6);
}

}  // namespace
}  // namespace tobrin::sound
