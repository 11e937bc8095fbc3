#include "anigif/GifParser.h"

#include <algorithm>
#include <cstring>

namespace tobrin::anigif {

namespace {

// Reading past the end of the file ("End of File", 53); it never leaves the walk.
struct EndOfFile {};

class GifReader {
 public:
  explicit GifReader(const QByteArray& data)
      : data_(reinterpret_cast<const uint8_t*>(data.constData())), size_(data.size()) {}

  int64_t Pos() const { return pos_; }
  void SetPos(int64_t pos) { pos_ = pos; }
  int64_t Size() const { return size_; }

  uint8_t ReadByte() {
    if (pos_ < 1 || pos_ > size_) throw EndOfFile{};
    return data_[pos_++ - 1];
  }

  uint16_t ReadWord() {
    if (pos_ < 1 || pos_ + 1 > size_) throw EndOfFile{};
    uint16_t v = static_cast<uint16_t>(data_[pos_ - 1] | (data_[pos_] << 8));
    pos_ += 2;
    return v;
  }

  // n bytes into scratch (zeros when fewer remain, and the position stays).
  void ReadBytes(int n, std::vector<uint8_t>& scratch) {
    scratch.assign(n, 0);
    if (pos_ >= 1 && size_ - pos_ + 1 >= n) {
      std::memcpy(scratch.data(), data_ + pos_ - 1, n);
      pos_ += n;
    }
  }

  // Each length byte says where the next one is, so the walk waits on memory at every
  // sub-block; asking for the bytes some sixteen full sub-blocks ahead hides most of that.
  void SkipSubBlocks() {
    while (pos_ >= 1 && pos_ <= size_ && data_[pos_ - 1] != 0) {
      __builtin_prefetch(data_ + std::min(pos_ + 4096, size_ - 1));
      pos_ += data_[pos_ - 1] + 1;
    }
    ++pos_;
  }

  void ReadColorTable(Palette& palette, int k) {
    const int colours = 1 << k;
    if (pos_ < 1 || size_ - pos_ + 1 < 3 * colours + 1) throw EndOfFile{};
    const uint8_t* p = data_ + pos_ - 1;
    for (int i = 0; i < colours; ++i, p += 3) {
      palette.colours[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    palette.count = colours;
    pos_ += 3 * colours;
  }

 private:
  const uint8_t* data_;
  int64_t size_;
  int64_t pos_ = 1;
};

bool SignatureIsGif(const uint8_t* sig) {
  char lower[6];
  for (int i = 0; i < 6; ++i) {
    char c = static_cast<char>(sig[i]);
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return std::memcmp(lower, "gif89a", 6) == 0 || std::memcmp(lower, "gif87a", 6) == 0;
}

bool IsNetscapeIdentifier(const std::vector<uint8_t>& id) {
  static const char kName[] = "NETSCAPE2.0";
  if (id.size() != sizeof kName - 1) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    char c = static_cast<char>(id[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kName[i]) return false;
  }
  return true;
}

}  // namespace

int32_t ParseGifBlocks(const QByteArray& data, GifDocument& doc) {
  doc.Clear();
  doc.palettes.resize(1);
  GifReader in(data);
  std::vector<uint8_t> scratch;
  in.ReadBytes(6, scratch);
  if (!SignatureIsGif(scratch.data())) return 0;

  GifFrame pending;
  int32_t count = 0;
  int32_t lastLocal = 0;
  try {
    in.SetPos(11);
    const uint8_t screenPacked = in.ReadByte();
    in.SetPos(14);
    const bool hasGlobal = (screenPacked & 0x80) != 0;
    if (hasGlobal) in.ReadColorTable(doc.palettes[0], (screenPacked & 7) + 1);

    for (;;) {
      const int64_t at = in.Pos();
      const uint8_t b = in.ReadByte();
      if (b == 0) continue;
      if (b == 0x21) {
        const uint8_t label = in.ReadByte();
        if (label == 0xFF) {
          const uint8_t size = in.ReadByte();
          in.ReadBytes(size, scratch);
          if (IsNetscapeIdentifier(scratch)) {
            if (in.ReadByte() == 3) {
              in.ReadByte();  // sub-block id, whatever its value
              doc.loops = in.ReadWord();
            } else {
              in.SetPos(in.Pos() - 1);
            }
          }
          in.SkipSubBlocks();
        } else if (label == 0xF9) {
          pending = GifFrame{};
          pending.Start = static_cast<int32_t>(at);
          in.ReadByte();  // block size
          const uint8_t packed = in.ReadByte();
          uint8_t disposal = (packed >> 2) & 7;
          if (disposal > 3 || (disposal == 3 && count == 0)) disposal = 0;
          pending.Disposal = disposal;
          pending.Delay = int32_t{in.ReadWord()} * 10;
          pending.Transparent = packed & 1;
          if (pending.Transparent) {
            pending.TransIndex = in.ReadByte();
          } else {
            in.SetPos(at + 7);
          }
          in.SkipSubBlocks();
        } else {
          in.SkipSubBlocks();
        }
        continue;
      }
      if (b != 0x2C) break;  // the trailer or anything unexpected

      FrameSpan span;
      span.Start = static_cast<int32_t>(at);
      if (pending.Start == 0) pending.Start = span.Start;
      pending.Left = in.ReadWord();
      pending.Top = in.ReadWord();
      pending.Width = in.ReadWord();
      pending.Height = in.ReadWord();
      const uint8_t packed = in.ReadByte();
      if (packed & 0x80) {
        Palette local;
        in.ReadColorTable(local, (packed & 7) + 1);
        doc.palettes.push_back(local);
        pending.Palette = ++lastLocal;
      } else if (!hasGlobal) {
        doc.Clear();
        return 0;
      }
      in.ReadByte();  // LZW minimum code size
      in.SkipSubBlocks();
      if (count == kMaxFrames) break;
      ++count;
      span.Length = static_cast<int32_t>(std::min(in.Pos(), in.Size() + 1) - span.Start);
      doc.spans.push_back(span);
      doc.frames.push_back(pending);
      doc.actualWidth = std::max(doc.actualWidth, pending.Left + pending.Width);
      doc.actualHeight = std::max(doc.actualHeight, pending.Top + pending.Height);
      pending = GifFrame{};
    }
  } catch (const EndOfFile&) {
    // the frames kept so far stand
  }
  // A local table read for an image that was then cut off is not one of the frames' palettes,
  // but keeping it is harmless: palette numbers only grow in file order.
  return count;
}

}  // namespace tobrin::anigif
