/*
 * Finds pictures by their bytes in a hash of weak references, so a picture some holder still shows
 * is handed out again rather than decoded twice, and a missing one is made deferred. Expired
 * entries are pruned only when a new picture is added.
 */
#include "platform/forms/PictureStore.h"

namespace tobrin::forms {

Picture PictureStore::FromBytes(const QByteArray& bytes) {
  auto it = pictures_.constFind(bytes);
  if (it != pictures_.constEnd()) {
    // A live entry shares the existing data. An expired one falls through and is overwritten by
    // the insert below.
    if (std::shared_ptr<const Picture::Data> shown = it->lock()) return Picture(std::move(shown));
  }
  Picture picture = Picture::Deferred(bytes);
  if (picture.IsNull()) return picture;
  DropGone();
  pictures_.insert(bytes, picture.d_);
  return picture;
}

int PictureStore::Count() const {
  int n = 0;
  for (const auto& p : pictures_) n += p.expired() ? 0 : 1;
  return n;
}

void PictureStore::DropGone() {
  pictures_.removeIf([](const auto& entry) { return entry.value().expired(); });
}

}  // namespace tobrin::forms
