#pragma once
// Loading a GIF resource into a control by the id a picture-id table holds as text.

#include <QString>

namespace tobrin::forms {
class PictureHolder;
}

namespace tobrin::core {

// Loads the picture of the id (decimal text) into the target; a failure leaves the target as it
// was. Returns true when loaded.
bool LoadGifById(forms::PictureHolder& target, const QString& idText);
bool LoadGifById(forms::PictureHolder& target, int id);

}  // namespace tobrin::core
