#pragma once
// Our own pictures, embedded in the program: the GIF resources addressed by numeric id and the
// fixed pictures of the window layouts addressed by name.

#include <QByteArray>
#include <QString>

namespace tobrin::resources {

// The GIF bytes of resource id, or empty when there is no such resource.
QByteArray GifResource(int id);
// The GIF bytes of a layout picture (for example "MainForm.Pic1"), or empty when unknown.
QByteArray LayoutPicture(const QString& name);

}  // namespace tobrin::resources
