#pragma once
// An INI file read and written key by key, with the results of the system's profile-string
// functions: sections in square brackets and key=value lines, names compared without regard to
// case, values read without surrounding blanks, text stored as GBK bytes. Every call goes to the
// file; nothing is cached. Reads of a missing or unreadable file give ""; a write that fails
// leaves the file as it was and reports nothing. Files are rewritten whole through a temporary
// file in the same folder, so a crash never leaves a torn file; lines the class does not touch
// (comments, blank and unknown lines) are kept byte for byte.

#include <QString>

namespace tobrin::core {

class classIniFile {
 public:
  // The path of the file, a path of this system, stored unchanged.
  const QString& INIFileName() const { return path_; }
  void SetINIFileName(const QString& newIniPath) { path_ = newIniPath; }

  // Creates the file, the section or the key as needed; replaces an existing value.
  void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue);
  // The key's value without leading and trailing blanks, cut to its first 1023 bytes;
  // "" when the key, the section or the file is missing.
  QString GetIniKey(const QString& strSection, const QString& strKey) const;
  void DelIniKey(const QString& sectionName, const QString& keyWord);
  // Removes the section with all its lines.
  void DelIniSec(const QString& sectionName);

 private:
  void SetIniPath(const QString& folder, const QString& fileName);

  QString path_;
};

// folder and fileName joined by exactly one "/": trailing separators of the folder and leading
// ones of the file name are dropped first.
QString JoinIniPath(const QString& folder, const QString& fileName);

}  // namespace tobrin::core
