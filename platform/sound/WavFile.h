#pragma once
// WAV files of PCM sound: reading the format (to refuse what cannot play before handing a file
// to the audio system) and writing them (the build's sound generator).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tobrin::sound {

struct WavFormat {
  int channels = 1;        // 1 or 2
  int sampleRate = 22050;  // samples per second and channel
  int bitsPerSample = 16;  // 8 or 16
  int64_t dataOffset = 0;  // where the samples start in the file
  int64_t dataBytes = 0;   // how many bytes of samples
};

// The format of a PCM WAV image; nullopt for anything else (not RIFF/WAVE, another encoding,
// a channel count or sample size we do not play, chunks that run past the end, no samples).
std::optional<WavFormat> ParseWav(const QByteArray& bytes);
// The same for a file; nullopt also when it cannot be read.
std::optional<WavFormat> ReadWavFile(const QString& path);

// A 16-bit PCM WAV image of the given interleaved samples.
QByteArray EncodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace tobrin::sound
