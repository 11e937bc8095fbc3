#pragma once
// Our own pictures, embedded in the program: the GIF resources addressed by numeric id and the
// fixed pictures of the window layouts addressed by name. resources/PictureManifest.h lists every
// id and name with its size (use its layout:: constants for the names).

#include <QByteArray>
#include <QString>
#include <string_view>

namespace tobrin::resources {

// The GIF bytes of resource id, or empty when there is no such resource.
QByteArray GifResource(int id);
// The GIF bytes of a layout picture (for example "MainForm.Pic1"), or empty when unknown.
QByteArray LayoutPicture(const QString& name);
QByteArray LayoutPicture(std::string_view name);
inline QByteArray LayoutPicture(const char* name) {
  return LayoutPicture(std::string_view(name));
}

}  // namespace tobrin::resources
