#pragma once
// A bounded reader of the encoder's one-image files: the data sub-blocks and the LZW codes in
// them. Every loop is limited by the bytes in hand and the pixels the image can hold, so a
// corrupt stream ends at once with a reason instead of sending a decoder astray.

#include <QByteArray>
#include <string>
#include <vector>

namespace tobrin::anigif::test {

// The largest file the encoder can write for an image of this many pixels: the fixed blocks, at
// most one 12-bit code per pixel plus the clears, the first clear and the end code, and one size
// byte per 254 data bytes.
inline qsizetype MaxEncodedSize(qsizetype pixels) {
  const qsizetype codes = pixels + pixels / 3838 + 2;
  const qsizetype data = (codes * 12 + 7) / 8;
  return 781 + 8 + 10 + 1 + data + data / 254 + 1 + 2;
}

struct SubBlocks {
  std::vector<uint8_t> bytes;
  std::vector<int> sizes;
  std::string error;
};

// The data sub-blocks whose first size byte is at `at`, up to the terminator.
inline SubBlocks ReadSubBlocks(const QByteArray& gif, qsizetype at) {
  SubBlocks d;
  while (true) {
    if (at >= gif.size()) {
      d.error = "the sub-blocks run past the end of the file";
      return d;
    }
    const int size = static_cast<uint8_t>(gif[at]);
    if (size == 0) return d;
    if (at + 1 + size > gif.size()) {
      d.error = "a sub-block runs past the end of the file";
      return d;
    }
    d.bytes.insert(d.bytes.end(), gif.constData() + at + 1, gif.constData() + at + 1 + size);
    d.sizes.push_back(size);
    at += 1 + size;
  }
}

struct DecodedIndices {
  std::vector<uint8_t> pixels;
  std::string error;
};

// Decodes LZW codes of minimum code size 8 into at most maxPixels indices.
inline DecodedIndices DecodeLzw(const std::vector<uint8_t>& data, size_t maxPixels) {
  constexpr int kClear = 256, kEnd = 257, kFirst = 258, kTable = 4096;
  std::vector<int> prefix(kTable, -1);
  std::vector<uint8_t> suffix(kTable), first(kTable);
  for (int i = 0; i < 256; ++i) suffix[i] = first[i] = static_cast<uint8_t>(i);
  DecodedIndices out;
  std::vector<uint8_t> string;
  auto appendString = [&](int code) {
    string.clear();
    for (int c = code; c >= 0; c = prefix[c]) string.push_back(suffix[c]);
    out.pixels.insert(out.pixels.end(), string.rbegin(), string.rend());
  };
  int width = 9, next = kFirst, prev = -1;
  const size_t bits = data.size() * 8;
  size_t bit = 0;
  while (bit + width <= bits) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == kClear) {
      width = 9;
      next = kFirst;
      prev = -1;
      continue;
    }
    if (code == kEnd) return out;
    const bool known = code < 256 || (code >= kFirst && code < next);
    if (!known && !(code == next && prev >= 0 && next < kTable)) {
      out.error = "code " + std::to_string(code) + " lies beyond the table (next " +
                  std::to_string(next) + ", width " + std::to_string(width) + ")";
      return out;
    }
    if (prev >= 0 && next < kTable) {
      prefix[next] = prev;
      suffix[next] = known ? first[code] : first[prev];
      first[next] = first[prev];
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
    appendString(code);
    prev = code;
    if (out.pixels.size() > maxPixels) {
      out.error = "the codes give more pixels than the image holds";
      return out;
    }
  }
  out.error = "the codes end without the end code";
  return out;
}

// The indices of the encoder's file, read within the bounds above.
inline DecodedIndices EncodedIndices(const QByteArray& gif, size_t pixels) {
  DecodedIndices out;
  if (gif.size() > MaxEncodedSize(static_cast<qsizetype>(pixels))) {
    out.error = "the file is larger than any encoding of the image";
    return out;
  }
  const qsizetype descriptor = 781 + (gif.size() > 781 && gif[781] == '\x21' ? 8 : 0);
  const qsizetype codeSize = descriptor + 10;
  if (gif.size() <= codeSize + 1 || gif[codeSize] != 8) {
    out.error = "no image descriptor with code size 8";
    return out;
  }
  const SubBlocks blocks = ReadSubBlocks(gif, codeSize + 1);
  if (!blocks.error.empty()) {
    out.error = blocks.error;
    return out;
  }
  return DecodeLzw(blocks.bytes, pixels);
}

}  // namespace tobrin::anigif::test
