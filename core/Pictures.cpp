#include "core/Pictures.h"

#include "core/ImageResource.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {

bool LoadGifById(forms::PictureHolder& target, int id) {
  return LoadGifResource(id, u"GIF", &target) != 0;
}

bool LoadGifById(forms::PictureHolder& target, const QString& idText) {
  return LoadGifById(target, text::ToInt16(idText));
}

}  // namespace tobrin::core
