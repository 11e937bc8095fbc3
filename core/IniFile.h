#pragma once
// An INI file read and written key by key, with the results of the system's profile-string
// functions: sections in square brackets and key=value lines, names compared without regard to
// case, values read without surrounding blanks, text stored as GBK bytes. Every call of
// classIniFile goes to the file; nothing is cached. Reads of a missing or unreadable file give "";
// a write that cannot be made leaves the file as it was and reports nothing. Files are rewritten
// whole through a temporary file in the same folder, so a crash never leaves a torn file; in a
// folder that takes no new file, a file that can be read and written is rewritten in place, as
// the system's call rewrites it: a full disk leaves it as it was there too, but a crash midway
// can tear it. Lines the class does not touch (comments, blank and unknown lines) are kept. A
// line break or NUL in a name or value cannot be stored in a line: a NUL ends the text (as it
// ended the original's C strings) and a line break is written as a blank, so that a value never
// adds lines of its own to the file.
// The batches read the keys of one section with one reading of the file and write many keys
// with one rewrite, with the results of the same calls made one by one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <vector>

class QIODevice;

namespace tobrin::core {

// The order of names without regard to case: two names are the same name when neither comes first.
struct IniNameLess {
  bool operator()(const QString& a, const QString& b) const;
};

// The text of one INI file in memory. Names are compared without regard to case; the first of
// several equal sections or keys is the one found. Lines are kept as they were read; a rewritten
// file uses the line ending of its first line (CR LF for a new file). Sections are found through
// an index and a section's lines are looked at only when it is read or changed, so one change
// costs the same in a file of ten thousand sections as in one of ten.
class IniDocument {
 public:
  explicit IniDocument(const QByteArray& bytes = {});
  // Reads the device to its end.
  explicit IniDocument(QIODevice& in);
  IniDocument(IniDocument&&) = default;
  IniDocument& operator=(IniDocument&&) = default;
  IniDocument(const IniDocument&) = delete;  // its lines point into its own buffers
  IniDocument& operator=(const IniDocument&) = delete;

  QByteArray Bytes() const;
  // The bytes read, without the changes made since.
  QByteArrayView AsRead() const { return source_; }
  // Writes what Bytes gives; false when the device took less.
  bool WriteTo(QIODevice& out) const;

  // The value's bytes without surrounding blanks; nullopt when the section or key is missing.
  std::optional<QByteArray> Value(const QString& section, const QString& key) const;
  void Set(const QString& section, const QString& key, const QByteArray& value);
  // True when something was removed.
  bool RemoveKey(const QString& section, const QString& key);
  bool RemoveSection(const QString& section);

 private:
  using NameIndex = std::map<QString, size_t, IniNameLess>;  // a name and where it is first

  // A section header and the lines up to the next one; the first block holds the lines before
  // the first header and is no section. A block not yet looked at is a stretch of the bytes read.
  struct Block {
    qsizetype begin = 0, end = 0;  // its stretch of the bytes read
    bool asRead = true;            // every line of the stretch ends in the file's line ending
    mutable std::optional<std::vector<QByteArrayView>> lines;  // cut at the first lookup
    mutable std::optional<NameIndex> keys;                     // by line, at the first lookup
    mutable size_t lastKey = 0;  // the line of the last key, 0 (the header) for none
  };

  void Read(QIODevice& in);
  template <typename Out>
  void Emit(Out&& out) const;
  QByteArrayView Header(const Block& block) const;
  std::optional<size_t> FindSection(const QString& section) const;
  std::vector<QByteArrayView>& Lines(const Block& block) const;
  const NameIndex& Keys(const Block& block) const;
  std::optional<size_t> FindKey(const Block& block, const QString& key) const;
  void IndexSections();
  // Inserts a line before line `at` of block b; a header starts a block of its own.
  void Insert(size_t b, size_t at, QByteArrayView line);
  QByteArrayView Keep(QByteArray line);

  QByteArray source_;            // the bytes read: the lines left as they were point into it
  std::deque<QByteArray> made_;  // the lines written since: a deque never moves them
  std::vector<Block> blocks_;
  NameIndex sections_;  // by block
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

// The keys of one section of a file read as classIniFile::GetIniKey reads them, from one reading
// of the file when the batch is made: later changes of the file are not seen. The file is read
// piece by piece up to the end of that section, so a file of any size needs no more memory than
// its longest line and the section itself.
class IniFileReadBatch {
 public:
  IniFileReadBatch(const QString& path, const QString& strSection);
  QString GetIniKey(const QString& strKey) const;

 private:
  std::map<QString, QByteArray, IniNameLess> values_;  // the first value of each key
};

// Many keys of one file written as classIniFile::WriteIniKey writes them, one after the other,
// with the file rewritten once at Commit instead of once per key.
class IniFileWriteBatch {
 public:
  explicit IniFileWriteBatch(const QString& path);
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
