#pragma once
// The original writes its file paths the Windows way, relative to the program's folder
// ("\..\common\music\majiang.wav" after the folder, ".\plugin\tools\PropDll.dll", "\chat.ini").
// These helpers turn such a path into one of this system, and keep paths that are built from
// outside data (names the server sends) inside the folders they are meant for.

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tobrin::app {

// Backslashes become slashes; "." and ".." are resolved where the path allows it.
inline QString LocalPath(const QString& path) {
  QString local = path;
  local.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(local);
}

// A path written relative to the program's folder, whether it starts with a separator or not
// ("\..\common\x.wav", "\chat.ini", "plugin\tools\x").
inline QString ProgramPath(const QString& programDir, const QString& relative) {
  return LocalPath(programDir + QLatin1Char('/') + relative);
}

// The absolute, resolved form of path when it lies inside folder (or is folder itself);
// empty when it leaves it, or when it holds a character no file name can hold.
inline QString ConfinedPath(const QString& path, const QString& folder) {
  if (path.isEmpty() || path.contains(QChar(0))) return {};
  QString root = QDir::cleanPath(QFileInfo(LocalPath(folder)).absoluteFilePath());
  QString full = QDir::cleanPath(QFileInfo(LocalPath(path)).absoluteFilePath());
  if (full == root) return full;
  QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  return full.startsWith(prefix) ? full : QString();
}

}  // namespace tobrin::app
