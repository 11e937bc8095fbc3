/*
 * Converts UTF-8 to GBK with iconv, replacing what cannot be converted with '?', and cuts GBK
 * bytes at a character boundary.
 */
#include "tools/server/Gbk.h"

#include <iconv.h>

namespace tobrin::server {

std::string ToGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  // Without a converter, the input comes back unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  char buf[256];
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  while (inLeft > 0) {
    char* o = buf;
    size_t oLeft = sizeof buf;
    // Converts through a 256-byte buffer, appending whatever each call wrote before looking at its
    // result.
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    // An error with nothing written means iconv stopped at a character it cannot convert; a merely
    // full buffer just loops again.
    if (r == static_cast<size_t>(-1) && oLeft == sizeof buf) {
      // A character without a GBK form (or broken UTF-8): skip its bytes, write '?'.
      out.push_back('?');
      // Skips the lead byte, then any UTF-8 continuation bytes (10xxxxxx).
      do {
        ++in;
        --inLeft;
      } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

std::string CutGbk(const std::string& gbk, size_t maxBytes) {
  size_t i = 0;
  while (i < gbk.size()) {
    // A byte of 0x80 or above opens a two-byte character. With maxBytes 5 and "ab" followed by two
    // such characters, the cut keeps 4 bytes. A trailing lone lead byte is dropped too.
    size_t len = static_cast<unsigned char>(gbk[i]) >= 0x80 ? 2 : 1;
    if (i + len > maxBytes || i + len > gbk.size()) break;
    i += len;
  }
  return gbk.substr(0, i);
}

}  // namespace tobrin::server
