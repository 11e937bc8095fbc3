#pragma once
// Loading a GIF resource into a control by the id a picture-id table holds as text, and the fixed
// pictures of the window layouts.

#include <QString>
#include <string_view>

#include "platform/forms/Picture.h"

namespace tobrin::forms {
class Forms;
}

namespace tobrin::core {

// Loads the picture of the id (decimal text) into the target; a failure leaves the target as it
// was. Returns true when loaded.
bool LoadGifById(forms::PictureHolder& target, const QString& idText);
bool LoadGifById(forms::PictureHolder& target, int id);

// A fixed picture of the window layouts (the names of resources::layout), decoded once for all
// the windows of the application.
forms::Picture LayoutPicture(forms::Forms& forms, std::string_view name);

}  // namespace tobrin::core
