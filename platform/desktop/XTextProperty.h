#pragma once
// Text properties in the encodings of X (COMPOUND_TEXT, STRING, UTF8_STRING...) to UTF-8,
// through Xlib. Kept apart from Qt code: Xlib's headers define macros that clash with Qt's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tobrin::desktop {

// display is the Xlib Display of the connection; nullopt when the text cannot be converted.
std::optional<std::string> TextPropertyToUtf8(void* display, const unsigned char* value,
                                              size_t length, uint32_t encoding);

}  // namespace tobrin::desktop
