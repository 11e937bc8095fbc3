/*
 * Builds a one-image GIF file from a frame's strip indices. EncodeFrameAsGif writes the header,
 * table, optional control extension and image descriptor at fixed offsets into a zeroed buffer. It
 * then runs an LZW dictionary kept in an open-addressed hash, emitting codes through PutLzwCode.
 * PutLzwCode packs the codes into length-prefixed sub-blocks, and its final flush (code -1) must
 * come before the terminator and trailer are appended.
 */
#include "anigif/GifEncoder.h"

#include <algorithm>
#include <cstring>

namespace tobrin::anigif {

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFree = 258;
constexpr int kMaxCodes = 4096;
constexpr int kHashSize = 5003;
constexpr int kHashShift = 4;  // 5003 doubled four times reaches 65536
constexpr int64_t kInitialCapacityLimit = int64_t{1} << 20;

void EnsureRoom(LzwWriter& w, int64_t needed, int64_t growTo) {
  // Grows to pos + growTo whenever fewer than needed bytes remain after pos.
  if (static_cast<int64_t>(w.out.size()) - w.pos < needed) w.out.resize(w.pos + growTo);
}

void PutWord(std::vector<uint8_t>& out, int64_t at, int32_t v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

void PutLzwCode(int code, LzwWriter& w) {
  if (code >= 0) {
    w.accumulator |= static_cast<uint32_t>(code) << w.pendingBits;
    w.pendingBits += w.codeWidth;
    while (w.pendingBits >= 8) {
      w.block[w.fill] = static_cast<uint8_t>(w.accumulator & 0xFF);
      w.accumulator >>= 8;
      w.pendingBits -= 8;
      // block[0] is reserved for the length byte, so a full sub-block is 255 bytes: the length 254
      // plus 254 data bytes. The fill = 0 then ++fill puts fill back at 1.
      if (w.fill == 254) {
        w.block[0] = 254;
        EnsureRoom(w, 260, 512);
        std::memcpy(w.out.data() + w.pos, w.block.data(), 255);
        w.pos += 255;
        w.fill = 0;
      }
      ++w.fill;
    }
    return;
  }
  if (w.pendingBits > 0) {
    w.block[w.fill++] = static_cast<uint8_t>(w.accumulator & 0xFF);
    w.accumulator = 0;
    w.pendingBits = 0;
  }
  // fill 1 means no data bytes, so an empty sub-block is never written.
  if (w.fill <= 1) return;
  w.block[0] = static_cast<uint8_t>(w.fill - 1);
  EnsureRoom(w, w.fill + 2, w.fill + 512);
  std::memcpy(w.out.data() + w.pos, w.block.data(), w.fill);
  w.pos += w.fill;
  w.fill = 1;
}

QByteArray EncodeFrameAsGif(const AnimationFrames& a, int i) {
  if (i < 1 || i > a.Count() || !a.strip.Exists()) return QByteArray();
  const GifFrame& f = a.Frame(i);
  const int width = std::max(f.Width, 0);
  const int height = std::min(std::max(f.Height, 0), a.strip.Height());
  LzwWriter w;
  // Sized for one byte per pixel plus the header, capped at 1 MiB; EnsureRoom grows it past that.
  // Unwritten header bytes stay 0, which gives position 0,0 and an empty descriptor packed byte.
  w.out.assign(
      static_cast<size_t>(std::min<int64_t>(int64_t{width} * height + 800, kInitialCapacityLimit)),
      0);
  std::vector<uint8_t>& out = w.out;
  std::memcpy(out.data(), "GIF89a", 6);
  PutWord(out, 6, f.Width);
  PutWord(out, 8, f.Height);
  // Global table present with 256 entries; 13 header bytes + 768 table bytes put the next block at
  // 781.
  out[10] = 0x87;
  if (f.Palette >= 0 && f.Palette < static_cast<int32_t>(a.doc.palettes.size())) {
    const Palette& p = a.doc.palettes[f.Palette];
    for (int c = 0; c < p.count; ++c) {
      out[13 + 3 * c] = static_cast<uint8_t>(p.colours[c] >> 16);
      out[14 + 3 * c] = static_cast<uint8_t>(p.colours[c] >> 8);
      out[15 + 3 * c] = static_cast<uint8_t>(p.colours[c]);
    }
  }
  int64_t pos = 781;
  if (f.Transparent) {
    // Graphic control extension with only the transparency flag set and a delay of 0.
    const uint8_t gce[8] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, f.TransIndex, 0x00};
    std::memcpy(out.data() + pos, gce, 8);
    pos += 8;
  }
  out[pos] = 0x2C;
  PutWord(out, pos + 5, f.Width);
  PutWord(out, pos + 7, f.Height);
  out[pos + 10] = 8;  // minimum code size
  w.pos = pos + 11;

  std::vector<int32_t> keys(kHashSize, -1);
  std::vector<int32_t> codes(kHashSize, 0);
  int maxCode = (1 << w.codeWidth) - 1;
  int nextCode = kFirstFree;
  PutLzwCode(kClearCode, w);
  if (width > 0 && height > 0) {
    int prefix = a.strip.Row(0)[f.Start];
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = a.strip.Row(y) + f.Start;
      for (int x = (y == 0 ? 1 : 0); x < width; ++x) {
        const int c = row[x];
        // Key identifies the string prefix + c. The slot stays below 4096 because c << 4 is at
        // most 4080 and prefix is below 4096.
        const int32_t key = (c << 12) + prefix;
        int slot = (c << kHashShift) ^ prefix;
        if (keys[slot] == key) {
          prefix = codes[slot];
          continue;
        }
        if (keys[slot] >= 0) {
          // On a collision, probing steps back by kHashSize - slot, wrapping around the table.
          const int step = slot == 0 ? 1 : kHashSize - slot;
          bool found = false;
          do {
            slot -= step;
            if (slot < 0) slot += kHashSize;
            if (keys[slot] == key) {
              found = true;
              break;
            }
          } while (keys[slot] > 0);
          if (found) {
            prefix = codes[slot];
            continue;
          }
        }
        PutLzwCode(prefix, w);
        prefix = c;
        keys[slot] = key;
        codes[slot] = nextCode;
        // Width grows once a code no longer fits. For example, assigning 512 at width 9 (maxCode
        // 511) moves to width 10.
        if (nextCode > maxCode) {
          if (nextCode == kMaxCodes) {
            PutLzwCode(kClearCode, w);
            std::fill(keys.begin(), keys.end(), -1);
            w.codeWidth = 9;
            // Set to 257 so that the ++ below resumes at 258, the first free code after a clear.
            nextCode = kEndCode;
          } else {
            ++w.codeWidth;
          }
          maxCode = (1 << w.codeWidth) - 1;
        }
        ++nextCode;
      }
    }
    // The last string still held in prefix.
    PutLzwCode(prefix, w);
  }
  PutLzwCode(kEndCode, w);
  PutLzwCode(-1, w);
  EnsureRoom(w, 2, 2);
  // The zero-length block ends the image data; 0x3B is the trailer.
  out[w.pos] = 0;
  out[w.pos + 1] = 0x3B;
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(w.pos + 2));
}

}  // namespace tobrin::anigif
