/*
 * Wraps the raw bytes in an 8-bit XTextProperty and lets Xlib convert it to a list of UTF-8
 * strings.
 */
#include "platform/desktop/XTextProperty.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tobrin::desktop {

std::optional<std::string> TextPropertyToUtf8(void* display, const unsigned char* value,
                                              size_t length, uint32_t encoding) {
  if (display == nullptr) return std::nullopt;
  XTextProperty text{const_cast<unsigned char*>(value), static_cast<Atom>(encoding), 8,
                     static_cast<unsigned long>(length)};
  char** list = nullptr;
  int count = 0;
  // A negative status is failure. A positive one counts unconvertible characters, and the result
  // is still used.
  if (Xutf8TextPropertyToTextList(static_cast<Display*>(display), &text, &list, &count) < 0 ||
      list == nullptr) {
    return std::nullopt;
  }
  std::string utf8;
  // The text can come back in several segments, which are joined with no separator.
  for (int i = 0; i < count; ++i) utf8 += list[i];
  XFreeStringList(list);
  return utf8;
}

}  // namespace tobrin::desktop
