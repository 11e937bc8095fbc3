#pragma once
// Loads item plug-ins. A plug-in is named the original's way (".\plugin\tools\PropDll.dll");
// here that is the shared library "plugin/tools/libPropDll.so". A relative name is taken from the
// current folder, an absolute one as it stands.
// "Registering" a plug-in checks that its library loads and speaks our interface version;
// nothing is run through a shell or in another process.

#include <QString>
#include <memory>

#include "platform/plugin/ItemPlugin.h"

namespace tobrin::plugin {

// ".\plugin\tools\PropDll.dll" -> "<current folder>/plugin/tools/libPropDll.so".
QString LibraryPath(const QString& windowsPath);

// Whether anything by that name exists (the library file).
bool LibraryExists(const QString& windowsPath);

// True when the library loads and exports an entry of our interface version.
bool RegisterLibrary(const QString& windowsPath);

// Creates an object of the class from the library. Its members raise app::RuntimeError
// (the plug-in's error number) when the plug-in fails inside one. A library that cannot be
// loaded, has another interface version or lacks the class: ComponentFailure (429), as creating
// an unregistered component failed.
std::unique_ptr<ItemPlugin> CreateObject(const QString& windowsPath, const QString& className);

}  // namespace tobrin::plugin
