#pragma once
// The index of the picture pack that the generator writes and the build embeds (internal to the
// resources library).

#include <cstddef>
#include <string_view>

extern "C" const unsigned char tobrin_picture_pack[];

namespace tobrin::resources::embedded {

struct GifEntry {
  int id;
  std::size_t offset;
  std::size_t size;
};

struct LayoutEntry {
  std::string_view name;
  std::size_t offset;
  std::size_t size;
};

// Sorted by id and by name.
extern const GifEntry kGifEntries[];
extern const std::size_t kGifEntryCount;
extern const LayoutEntry kLayoutEntries[];
extern const std::size_t kLayoutEntryCount;

}  // namespace tobrin::resources::embedded
