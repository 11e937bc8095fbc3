#pragma once
// An INI file read and written key by key, with the results of the system's profile-string
// functions: sections in square brackets and key=value lines, names compared without regard to
// case, values read without surrounding blanks, text stored as GBK bytes. Every call goes to the
// file; nothing is cached. Reads of a missing or unreadable file give ""; a write that fails
// leaves the file as it was and reports nothing. Files are rewritten whole through a temporary
// file in the same folder, so a crash never leaves a torn file; lines the class does not touch
// (comments, blank and unknown lines) are kept. A line break or NUL in a name or value cannot be
// stored in a line: a NUL ends the text (as it ended the original's C strings) and a line break
// is written as a blank, so that a value never adds lines of its own to the file.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tobrin::core {

// The text of one INI file in memory. Names are compared without regard to case; the first of
// several equal sections or keys is the one found. Lines are kept as they were read; a rewritten
// file uses the line ending of its first line (CR LF for a new file).
class IniDocument {
 public:
  explicit IniDocument(const QByteArray& bytes = {});
  QByteArray Bytes() const;

  // The value's bytes without surrounding blanks; nullopt when the section or key is missing.
  std::optional<QByteArray> Value(const QString& section, const QString& key) const;
  void Set(const QString& section, const QString& key, const QByteArray& value);
  // True when something was removed.
  bool RemoveKey(const QString& section, const QString& key);
  bool RemoveSection(const QString& section);

 private:
  qsizetype FindSection(const QString& section) const;
  qsizetype SectionEnd(qsizetype header) const;
  qsizetype FindKey(qsizetype header, const QString& key) const;

  std::vector<QByteArray> lines_;
  QByteArray eol_ = "\r\n";
};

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

// Many keys of one file written as classIniFile::WriteIniKey writes them, one after the other,
// with the file rewritten once at Commit instead of once per key.
class IniFileBatch {
 public:
  explicit IniFileBatch(const QString& path);
  void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue);
  void Commit();

 private:
  QString path_;
  std::optional<IniDocument> doc_;  // nullopt: a file that cannot be read is left alone
};

// folder and fileName joined by exactly one "/": trailing separators of the folder and leading
// ones of the file name are dropped first.
QString JoinIniPath(const QString& folder, const QString& fileName);

}  // namespace tobrin::core
