#pragma once
// Text on the wire is GBK. The server's own texts are written in UTF-8 and converted here.

#include <string>

namespace tobrin::server {

// UTF-8 to GBK bytes; a character GBK lacks becomes '?'.
std::string ToGbk(const std::string& utf8);

// Cuts GBK bytes to at most maxBytes without splitting a double-byte character.
std::string CutGbk(const std::string& gbk, size_t maxBytes);

}  // namespace tobrin::server
