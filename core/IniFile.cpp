#include "core/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {

namespace {

constexpr qsizetype kReadLimitBytes = 1023;  // the reader's buffer of 1024 holds a terminator

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

QByteArray TrimBlanks(const QByteArray& b) {
  qsizetype from = 0, to = b.size();
  while (from < to && IsBlank(b[from])) ++from;
  while (to > from && IsBlank(b[to - 1])) --to;
  return b.mid(from, to - from);
}

bool SameName(const QByteArray& stored, const QString& wanted) {
  return text::FromGbk(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// A section header gives its name; nullopt for every other line.
std::optional<QByteArray> SectionName(const QByteArray& line) {
  QByteArray t = TrimBlanks(line);
  if (!t.startsWith('[')) return std::nullopt;
  qsizetype close = t.indexOf(']');
  return TrimBlanks(t.mid(1, close < 0 ? -1 : close - 1));
}

struct KeyLine {
  QByteArray key;
  QByteArray value;
};

// key=value outside comments; nullopt for every other line.
std::optional<KeyLine> ParseKey(const QByteArray& line) {
  QByteArray t = TrimBlanks(line);
  if (t.startsWith(';') || t.startsWith('[')) return std::nullopt;
  qsizetype eq = t.indexOf('=');
  if (eq < 0) return std::nullopt;
  return KeyLine{TrimBlanks(t.left(eq)), TrimBlanks(t.mid(eq + 1))};
}

// What the code page makes of a name: the form in which the file holds it.
QString AsStored(const QString& name) {
  return text::FromGbk(text::ToGbk(name));
}

// The text as the original handed it to the system: up to the first NUL; line breaks, which a
// line cannot hold, become blanks.
QString ForFile(const QString& s) {
  QString t = s.left(s.indexOf(QChar(0)));
  t.replace(u'\r', u' ').replace(u'\n', u' ');
  return t;
}

std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Reads the document to change; nullopt when the file exists but cannot be read, so that a
// write never replaces a file it could not see.
std::optional<IniDocument> LoadForChange(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  if (!QFileInfo::exists(path)) return IniDocument();
  std::optional<QByteArray> bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  return IniDocument(*bytes);
}

void Save(const QString& path, const IniDocument& doc) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  QByteArray bytes = doc.Bytes();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return;
  }
  file.commit();
}

}  // namespace

IniDocument::IniDocument(const QByteArray& bytes) {
  qsizetype firstBreak = bytes.indexOf('\n');
  if (firstBreak >= 0) eol_ = firstBreak > 0 && bytes[firstBreak - 1] == '\r' ? "\r\n" : "\n";
  qsizetype from = 0;
  while (from < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0) end = bytes.size();
    qsizetype to = end;
    if (to > from && bytes[to - 1] == '\r') --to;
    lines_.push_back(bytes.mid(from, to - from));
    from = end + 1;
  }
}

QByteArray IniDocument::Bytes() const {
  QByteArray out;
  for (const QByteArray& line : lines_) out += line + eol_;
  return out;
}

qsizetype IniDocument::FindSection(const QString& section) const {
  for (qsizetype i = 0; i < static_cast<qsizetype>(lines_.size()); ++i) {
    std::optional<QByteArray> name = SectionName(lines_[i]);
    if (name && SameName(*name, section)) return i;
  }
  return -1;
}

qsizetype IniDocument::SectionEnd(qsizetype header) const {
  qsizetype i = header + 1;
  while (i < static_cast<qsizetype>(lines_.size()) && !SectionName(lines_[i])) ++i;
  return i;
}

qsizetype IniDocument::FindKey(qsizetype header, const QString& key) const {
  for (qsizetype i = header + 1, end = SectionEnd(header); i < end; ++i) {
    std::optional<KeyLine> k = ParseKey(lines_[i]);
    if (k && SameName(k->key, key)) return i;
  }
  return -1;
}

std::optional<QByteArray> IniDocument::Value(const QString& section, const QString& key) const {
  qsizetype header = FindSection(section);
  if (header < 0) return std::nullopt;
  qsizetype line = FindKey(header, key);
  if (line < 0) return std::nullopt;
  return ParseKey(lines_[line])->value;
}

void IniDocument::Set(const QString& section, const QString& key, const QByteArray& value) {
  qsizetype header = FindSection(section);
  if (header < 0) {
    lines_.push_back('[' + text::ToGbk(section) + ']');
    lines_.push_back(text::ToGbk(key) + '=' + value);
    return;
  }
  qsizetype line = FindKey(header, key);
  if (line >= 0) {
    lines_[line] = ParseKey(lines_[line])->key + '=' + value;
    return;
  }
  // After the last key of the section (comments and blank lines behind it stay behind it).
  qsizetype at = header + 1;
  for (qsizetype i = header + 1, end = SectionEnd(header); i < end; ++i) {
    if (ParseKey(lines_[i])) at = i + 1;
  }
  lines_.insert(lines_.begin() + at, text::ToGbk(key) + '=' + value);
}

bool IniDocument::RemoveKey(const QString& section, const QString& key) {
  qsizetype header = FindSection(section);
  if (header < 0) return false;
  qsizetype line = FindKey(header, key);
  if (line < 0) return false;
  lines_.erase(lines_.begin() + line);
  return true;
}

bool IniDocument::RemoveSection(const QString& section) {
  qsizetype header = FindSection(section);
  if (header < 0) return false;
  lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
  return true;
}

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) {
  IniFileBatch batch(path_);
  batch.WriteIniKey(strSection, strKey, strValue);
  batch.Commit();
}

IniFileBatch::IniFileBatch(const QString& path) : path_(path), doc_(LoadForChange(path)) {}

void IniFileBatch::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) {
  if (!doc_) return;
  doc_->Set(AsStored(ForFile(strSection)), AsStored(ForFile(strKey)),
            text::ToGbk(ForFile(strValue)));
}

void IniFileBatch::Commit() {
  if (doc_) Save(path_, *doc_);
}

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const {
  std::optional<QByteArray> bytes = ReadFile(path_);
  if (!bytes) return {};
  std::optional<QByteArray> value =
      IniDocument(*bytes).Value(AsStored(ForFile(strSection)), AsStored(ForFile(strKey)));
  if (!value) return {};
  // A cut through a double-byte character leaves its lead byte, which decodes as "?".
  QString text = text::Trim(text::FromGbk(value->left(kReadLimitBytes)));
  text.remove(QChar(0));
  return text;
}

void classIniFile::DelIniKey(const QString& sectionName, const QString& keyWord) {
  std::optional<IniDocument> doc = LoadForChange(path_);
  if (doc && doc->RemoveKey(AsStored(ForFile(sectionName)), AsStored(ForFile(keyWord)))) {
    Save(path_, *doc);
  }
}

void classIniFile::DelIniSec(const QString& sectionName) {
  std::optional<IniDocument> doc = LoadForChange(path_);
  if (doc && doc->RemoveSection(AsStored(ForFile(sectionName)))) Save(path_, *doc);
}

void classIniFile::SetIniPath(const QString& folder, const QString& fileName) {
  path_ = JoinIniPath(folder, fileName);
}

QString JoinIniPath(const QString& folder, const QString& fileName) {
  qsizetype end = folder.size();
  while (end > 0 && folder[end - 1] == u'/') --end;
  qsizetype start = 0;
  while (start < fileName.size() && fileName[start] == u'/') ++start;
  return folder.left(end) + u'/' + fileName.mid(start);
}

}  // namespace tobrin::core
