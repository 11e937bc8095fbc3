/*
 * Thin wrappers that load a GIF resource by numeric id into a control and decode layout pictures
 * from resource bytes. Text ids go through ToInt16, and a nonzero result counts as success.
 */
#include "core/Pictures.h"

#include "core/ImageResource.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbConvert.h"
#include "resources/Resources.h"

namespace tobrin::core {

bool LoadGifById(forms::PictureHolder& target, int id) {
  return LoadGifResource(id, u"GIF", &target) != 0;
}

bool LoadGifById(forms::PictureHolder& target, const QString& idText) {
  return LoadGifById(target, text::ToInt16(idText));
}

forms::Picture LayoutPicture(forms::Forms& forms, std::string_view name) {
  return forms.Pictures().FromBytes(resources::LayoutPicture(name));
}

}  // namespace tobrin::core
