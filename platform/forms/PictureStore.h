#pragma once
// The pictures of one application, decoded once from their bytes and shared by every holder that
// shows them; a picture no holder shows any more is gone (the store keeps no picture alive). Its
// pictures are decoded when first shown: it serves the program's own pictures, whose bytes are
// known to decode (bytes without a picture header give a null picture).

#include <QByteArray>
#include <QHash>
#include <memory>

#include "platform/forms/Picture.h"

namespace tobrin::forms {

class PictureStore {
 public:
  // The picture of the bytes (a null picture when they do not decode).
  Picture FromBytes(const QByteArray& bytes);
  // The pictures decoded here that some holder still shows.
  int Count() const;

 private:
  void DropGone();

  QHash<QByteArray, std::weak_ptr<const Picture::Data>> pictures_;
};

}  // namespace tobrin::forms
