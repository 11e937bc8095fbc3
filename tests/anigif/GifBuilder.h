/*
 * Builds GIF byte streams for the tests. The constructor writes the signature, the logical screen
 * and an optional global table, and each chained call appends one block after what is already
 * there, so the file follows the order of the calls. Nothing is validated or closed automatically:
 * Trailer ends the file, and Bytes or Size may be read at any point, which the parser tests use to
 * find offsets and to cut files short.
 */
#pragma once
// Hand-made GIF files for the tests: every block written as the test says, with plain
// literal-code LZW data (a clear code every 250 codes) that any decoder reads.

#include <QByteArray>
#include <QColor>
#include <cstdint>
#include <vector>

namespace tobrin::anigif::test {

class GifBuilder {
 public:
  // Signature, logical screen and, when colours is not empty, a global table of that size.
  explicit GifBuilder(const char* signature = "GIF89a", int screenWidth = 16, int screenHeight = 16,
                      const std::vector<QRgb>& globalTable = Grey(4)) {
    // Exactly six bytes are copied, so a signature needs at least six characters.
    bytes_.append(signature, 6);
    Word(screenWidth);
    Word(screenHeight);
    uint8_t packed = 0;
    // Bit 7 flags a global table and the low three bits give its size as 2^(n+1) entries; colour
    // resolution and sort bits stay 0, so four colours give 0x80 | 1 = 0x81.
    if (!globalTable.empty()) packed = static_cast<uint8_t>(0x80 | (TableBits(globalTable) - 1));
    Byte(packed);
    // Background colour index and pixel aspect ratio, both 0.
    Byte(0);
    Byte(0);
    if (!globalTable.empty()) Table(globalTable);
  }

  static std::vector<QRgb> Grey(int n) {
    std::vector<QRgb> t;
    // Red spreads over 0 to 255, green counts up and blue counts down, so entries differ; the max
    // with 1 avoids dividing by zero for n = 1, and Grey(4) reds are 0, 85, 170, 255.
    for (int i = 0; i < n; ++i) t.push_back(qRgb(i * 255 / std::max(1, n - 1), i, 255 - i));
    return t;
  }

  GifBuilder& Netscape(int loops) {
    // Application extension with an 11-byte identifier, then a 3-byte sub-block of 1 and the
    // 16-bit loop count, then the terminator.
    Bytes({0x21, 0xFF, 0x0B});
    bytes_.append("NETSCAPE2.0", 11);
    Bytes({0x03, 0x01});
    Word(loops);
    Byte(0);
    return *this;
  }
  // A graphic control extension with the raw packed byte.
  GifBuilder& GceRaw(uint8_t packed, int delayCs, int transIndex = 0) {
    // Block size 4 covers the packed byte, the delay and the transparent index; the trailing 0
    // ends the sub-blocks.
    Bytes({0x21, 0xF9, 0x04, packed});
    Word(delayCs);
    Byte(static_cast<uint8_t>(transIndex));
    Byte(0);
    return *this;
  }
  GifBuilder& Gce(int disposal, int delayCs, int transIndex = -1) {
    // Disposal goes in bits 2 to 4 and bit 0 flags transparency; -1 clears the flag and writes
    // index 0, and disposal 2 with index 0 gives 0x09.
    const uint8_t packed = static_cast<uint8_t>((disposal << 2) | (transIndex >= 0 ? 1 : 0));
    return GceRaw(packed, delayCs, transIndex >= 0 ? transIndex : 0);
  }
  GifBuilder& Comment(const char* text) {
    Bytes({0x21, 0xFE});
    const int n = static_cast<int>(strlen(text));
    // All the text goes in one sub-block, with its length in a single byte.
    Byte(static_cast<uint8_t>(n));
    bytes_.append(text, n);
    Byte(0);
    return *this;
  }
  // An image whose pixels are the given indices, row by row (a size that does not match is
  // padded with index 0 or cut); interlaced, its rows are stored in the four passes' order.
  GifBuilder& Image(int left, int top, int width, int height, std::vector<uint8_t> pixels,
                    const std::vector<QRgb>& localTable = {}, bool interlaced = false) {
    Byte(0x2C);
    Word(left);
    Word(top);
    Word(width);
    Word(height);
    // 0x40 is the interlace flag; a local table adds bit 7 and size bits as in the header.
    uint8_t packed = interlaced ? 0x40 : 0;
    if (!localTable.empty()) packed |= static_cast<uint8_t>(0x80 | (TableBits(localTable) - 1));
    Byte(packed);
    if (!localTable.empty()) Table(localTable);
    pixels.resize(static_cast<size_t>(width) * height, 0);
    // Padding comes before reordering, so interlaced data always holds width * height indices.
    if (interlaced) pixels = InterlacedRows(pixels, width, height);
    // Minimum code size 8 for every image, whatever its table size, so clear is 256, end is 257
    // and every code is 9 bits wide.
    Byte(8);
    LiteralLzw(pixels);
    return *this;
  }
  GifBuilder& Flat(int left, int top, int width, int height, uint8_t index,
                   const std::vector<QRgb>& localTable = {}) {
    return Image(left, top, width, height,
                 std::vector<uint8_t>(static_cast<size_t>(width) * height, index), localTable);
  }
  GifBuilder& Raw(const QByteArray& b) {
    bytes_.append(b);
    return *this;
  }
  GifBuilder& Trailer() {
    Byte(0x3B);
    return *this;
  }
  QByteArray Bytes() const { return bytes_; }
  int Size() const { return static_cast<int>(bytes_.size()); }

 private:
  // Smallest bit count, at least 1, with 2^bits >= size: 2 entries give 1, 3 or 4 give 2, and 16
  // give 4.
  static int TableBits(const std::vector<QRgb>& t) {
    int bits = 1;
    while ((1 << bits) < static_cast<int>(t.size())) ++bits;
    return bits;
  }
  void Byte(uint8_t b) { bytes_.append(static_cast<char>(b)); }
  void Bytes(std::initializer_list<uint8_t> list) {
    for (uint8_t b : list) Byte(b);
  }
  void Word(int v) {
    Byte(static_cast<uint8_t>(v & 0xFF));
    Byte(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  void Table(const std::vector<QRgb>& t) {
    // The table is padded with black up to the power of two the packed byte announces.
    const int n = 1 << TableBits(t);
    for (int i = 0; i < n; ++i) {
      const QRgb c = i < static_cast<int>(t.size()) ? t[i] : 0;
      Bytes({static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
             static_cast<uint8_t>(qBlue(c))});
    }
  }
  static std::vector<uint8_t> InterlacedRows(const std::vector<uint8_t>& pixels, int width,
                                             int height) {
    std::vector<uint8_t> out;
    // GIF's four passes are every 8th row from 0, every 8th from 4, every 4th from 2 and every 2nd
    // from 1, so height 5 stores rows 0, 4, 2, 1, 3.
    for (auto [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
      for (int y = first; y < height; y += step) {
        out.insert(out.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
      }
    }
    return out;
  }
  void LiteralLzw(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int bits = 0;
    // Appends a 9-bit code low bit first and emits whole bytes as they fill; acc never holds more
    // than 16 bits.
    auto put = [&](int code) {
      acc |= static_cast<uint32_t>(code) << bits;
      bits += 9;
      while (bits >= 8) {
        data.push_back(static_cast<uint8_t>(acc & 0xFF));
        acc >>= 8;
        bits -= 8;
      }
    };
    put(256);
    int sinceClear = 0;
    for (uint8_t p : pixels) {
      // A decoder adds one entry for each code after the first one that follows a clear, so after
      // 250 literals its next free code is 258 + 249 = 507, below 512, and it never switches to
      // 10-bit codes.
      if (sinceClear == 250) {
        put(256);
        sinceClear = 0;
      }
      put(p);
      ++sinceClear;
    }
    put(257);
    // Flushes the last partial byte, whose high bits are zero.
    if (bits > 0) data.push_back(static_cast<uint8_t>(acc & 0xFF));
    // Splits the packed codes into sub-blocks of up to 255 bytes, each led by its length, and ends
    // them with a zero-length block.
    for (size_t i = 0; i < data.size(); i += 255) {
      const size_t n = std::min<size_t>(255, data.size() - i);
      Byte(static_cast<uint8_t>(n));
      bytes_.append(reinterpret_cast<const char*>(data.data() + i), static_cast<qsizetype>(n));
    }
    Byte(0);
  }

  QByteArray bytes_;
};

}  // namespace tobrin::anigif::test
