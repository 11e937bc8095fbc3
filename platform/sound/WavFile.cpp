/*
 * Reads and writes PCM WAV images. ParseHeader walks the RIFF chunks and needs a fmt chunk before
 * the first data chunk. ReadWavFile passes only the first 64 KiB but the real file size, so the
 * data length is clamped against the whole file. EncodeWav16 writes the plain 44-byte header
 * followed by little-endian samples.
 */
#include "platform/sound/WavFile.h"

#include <QFile>
#include <algorithm>

namespace tobrin::sound {

namespace {

// The format and the start of the samples are expected within the first bytes of the file.
constexpr int64_t kHeaderLimit = 64 * 1024;

uint32_t Byte(const QByteArray& b, int64_t at) {
  return static_cast<uint8_t>(b.at(static_cast<qsizetype>(at)));
}

uint32_t Le32(const QByteArray& b, int64_t at) {
  return Byte(b, at) | (Byte(b, at + 1) << 8) | (Byte(b, at + 2) << 16) | (Byte(b, at + 3) << 24);
}

uint16_t Le16(const QByteArray& b, int64_t at) {
  return static_cast<uint16_t>(Byte(b, at) | (Byte(b, at + 1) << 8));
}

void Put32(QByteArray& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(QByteArray& b, uint16_t v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}

// head holds the first bytes of a file of totalSize bytes.
std::optional<WavFormat> ParseHeader(const QByteArray& head, int64_t totalSize) {
  const int64_t size = head.size();
  // The RIFF size field at offset 4 is not checked; only the two tags are.
  if (size < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<WavFormat> format;
  // A chunk header needs eight bytes within head. A chunk whose length runs past the bytes read
  // ends the loop and the parse fails, unless data was already reached.
  for (int64_t at = 12; at + 8 <= size;) {
    QByteArray id = head.mid(at, 4);
    int64_t length = Le32(head, at + 4);
    int64_t body = at + 8;
    if (id == "fmt ") {
      // Only the first 16 bytes of fmt are read; a longer fmt chunk (18 bytes, for instance) is
      // skipped by its length.
      if (length < 16 || body + 16 > size) return std::nullopt;
      WavFormat f;
      uint16_t encoding = Le16(head, body);
      f.channels = Le16(head, body + 2);
      // Clamped before the cast so a huge rate cannot turn negative; the range check below then
      // refuses it.
      f.sampleRate = static_cast<int>(std::min<uint32_t>(Le32(head, body + 4), INT32_MAX));
      uint16_t blockAlign = Le16(head, body + 12);
      f.bitsPerSample = Le16(head, body + 14);
      if (encoding != 1 || f.channels < 1 || f.channels > 2 ||
          (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.sampleRate < 1000 ||
          f.sampleRate > 192000 || blockAlign != f.channels * f.bitsPerSample / 8) {
        return std::nullopt;
      }
      format = f;
    } else if (id == "data") {
      if (!format) return std::nullopt;  // the samples need their format first
      format->dataOffset = body;
      // A writer that did not know the final length: take what is there.
      format->dataBytes = std::min(length, totalSize - body);
      if (format->dataBytes <= 0) return std::nullopt;
      return format;
    }
    // Chunks are padded to an even length: a 17-byte chunk's successor starts at body + 18.
    at = body + length + (length & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<WavFormat> ParseWav(const QByteArray& bytes) {
  return ParseHeader(bytes, bytes.size());
}

std::optional<WavFormat> ReadWavFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseHeader(file.read(kHeaderLimit), file.size());
}

QByteArray EncodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  QByteArray b;
  b.reserve(static_cast<qsizetype>(44 + dataBytes));
  b.append("RIFF");
  // The RIFF size is the file size minus 8: "WAVE" (4), the fmt chunk (24) and the data header (8)
  // make 36, plus the samples.
  Put32(b, 36 + dataBytes);
  b.append("WAVE");
  b.append("fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(channels));
  Put32(b, static_cast<uint32_t>(sampleRate));
  // Byte rate, e.g. 22050 Hz mono gives 44100; the next field is the 2-byte-per-sample frame size.
  Put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  b.append("data");
  Put32(b, dataBytes);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace tobrin::sound
