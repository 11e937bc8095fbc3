/*
 * Looks up embedded GIF bytes by numeric id or by layout name. Each lookup is a binary search over
 * its own entry table, and both return a view into the shared picture pack. A QString name is
 * converted to UTF-8 and passed to the string_view lookup.
 */
#include "resources/Resources.h"

#include <algorithm>

#include "resources/EmbeddedPictures.h"

namespace tobrin::resources {
namespace {

QByteArray Bytes(std::size_t offset, std::size_t size) {
  // The pack lives for the whole run, so the bytes are handed out without a copy.
  return QByteArray::fromRawData(reinterpret_cast<const char*>(tobrin_picture_pack + offset),
                                 static_cast<qsizetype>(size));
}

}  // namespace

QByteArray GifResource(int id) {
  using embedded::GifEntry;
  const GifEntry* begin = embedded::kGifEntries;
  const GifEntry* end = begin + embedded::kGifEntryCount;
  // lower_bound needs kGifEntries sorted by ascending id; it returns the first entry whose id is
  // not below id.
  const GifEntry* it =
      std::lower_bound(begin, end, id, [](const GifEntry& e, int key) { return e.id < key; });
  // The equality test rejects ids that fall between entries or past the end, giving an empty
  // array.
  if (it == end || it->id != id) return {};
  return Bytes(it->offset, it->size);
}

QByteArray LayoutPicture(std::string_view name) {
  using embedded::LayoutEntry;
  const LayoutEntry* begin = embedded::kLayoutEntries;
  const LayoutEntry* end = begin + embedded::kLayoutEntryCount;
  // kLayoutEntries must be sorted by name in byte order for this search.
  const LayoutEntry* it = std::lower_bound(
      begin, end, name, [](const LayoutEntry& e, std::string_view key) { return e.name < key; });
  if (it == end || it->name != name) return {};
  return Bytes(it->offset, it->size);
}

QByteArray LayoutPicture(const QString& name) {
  // The UTF-8 copy only needs to live for the lookup, because the result points into the pack.
  const QByteArray utf8 = name.toUtf8();
  return LayoutPicture(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace tobrin::resources
