#include "core/IniFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "core/InPlaceWrite.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace tobrin::core {

namespace {

constexpr qsizetype kReadLimitBytes = 1023;   // the reader's buffer of 1024 holds a terminator
constexpr qsizetype kPieceBytes = 64 * 1024;  // what a read takes from the file at a time

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

QByteArrayView TrimBlanks(QByteArrayView b) {
  qsizetype from = 0, to = b.size();
  while (from < to && IsBlank(b[from])) ++from;
  while (to > from && IsBlank(b[to - 1])) --to;
  return b.sliced(from, to - from);
}

qsizetype Find(QByteArrayView b, char c, qsizetype from = 0) {
  if (from >= b.size()) return -1;
  const void* at = std::memchr(b.data() + from, c, static_cast<size_t>(b.size() - from));
  return at ? static_cast<const char*>(at) - b.data() : -1;
}

// The line from `from` up to its line break at `end`, without the CR before the break.
QByteArrayView LineText(QByteArrayView bytes, qsizetype from, qsizetype end) {
  if (end > from && bytes[end - 1] == '\r') --end;
  return bytes.sliced(from, end - from);
}

// Calls line(text) for each line of bytes; the last one need not end in a line break.
template <typename Line>
void ForEachLine(QByteArrayView bytes, Line&& line) {
  for (qsizetype from = 0; from < bytes.size();) {
    const qsizetype lf = Find(bytes, '\n', from);
    const qsizetype end = lf < 0 ? bytes.size() : lf;
    line(LineText(bytes, from, end));
    from = end + 1;
  }
}

QString Decoded(QByteArrayView b) {
  return text::FromGbk(b.data(), b.size());
}

// A section header gives its name; nullopt for every other line.
std::optional<QByteArrayView> SectionName(QByteArrayView line) {
  QByteArrayView t = TrimBlanks(line);
  if (t.isEmpty() || t[0] != '[') return std::nullopt;
  const qsizetype close = Find(t, ']');
  return TrimBlanks(t.sliced(1, (close < 0 ? t.size() : close) - 1));
}

struct KeyLine {
  QByteArrayView key;
  QByteArrayView value;
};

// key=value outside comments; nullopt for every other line.
std::optional<KeyLine> ParseKey(QByteArrayView line) {
  QByteArrayView t = TrimBlanks(line);
  if (t.isEmpty() || t[0] == ';' || t[0] == '[') return std::nullopt;
  const qsizetype eq = Find(t, '=');
  if (eq < 0) return std::nullopt;
  return KeyLine{TrimBlanks(t.first(eq)), TrimBlanks(t.sliced(eq + 1))};
}

// A line as read: its text, and its bytes with the line break (none for a last line without).
struct ReadLine {
  QByteArrayView text;
  QByteArrayView bytes;
};

// The lines of a file, read a piece at a time into one buffer that is used again and again.
class LineStream {
 public:
  explicit LineStream(QIODevice& in) : in_(in) {}

  // The next line, valid until the next call; nullopt after the last.
  std::optional<ReadLine> Next() {
    for (;;) {
      const QByteArrayView held(buffer_.constData(), size_);
      const qsizetype lf = Find(held, '\n', scanned_);
      if (lf >= 0 || (atEnd_ && from_ < size_)) {
        const qsizetype end = lf < 0 ? size_ : lf;
        const qsizetype next = lf < 0 ? size_ : lf + 1;
        const ReadLine line{LineText(held, from_, end), held.sliced(from_, next - from_)};
        from_ = scanned_ = next;
        return line;
      }
      if (atEnd_) return std::nullopt;
      // No whole line left: keep its start, then read behind it (a long line grows the buffer).
      std::memmove(buffer_.data(), buffer_.constData() + from_, static_cast<size_t>(size_ - from_));
      size_ -= from_;
      from_ = 0;
      scanned_ = size_;
      if (buffer_.size() < size_ + kPieceBytes) buffer_.resize(size_ + kPieceBytes);
      const qint64 got = in_.read(buffer_.data() + size_, kPieceBytes);
      if (got <= 0) {
        atEnd_ = true;
      } else {
        size_ += got;
      }
    }
  }

 private:
  QIODevice& in_;
  QByteArray buffer_;
  qsizetype size_ = 0;     // bytes held
  qsizetype from_ = 0;     // where the next line starts
  qsizetype scanned_ = 0;  // held bytes known to hold no line break from from_ on
  bool atEnd_ = false;
};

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

// Reads the document to change; nullopt when the file exists but cannot be read, so that a
// write never replaces a file it could not see.
std::optional<IniDocument> LoadForChange(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  if (!QFileInfo::exists(path)) return IniDocument();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return IniDocument(file);
}

void Save(const QString& path, const IniDocument& doc) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    // A folder that takes no new file: the file itself is rewritten, as the system call
    // rewrites it.
    RewriteInPlace(path, doc.AsRead(), doc.Bytes());
    return;
  }
  // A write that fails when the buffer is flushed would not keep the commit from replacing the
  // file: the flush comes first.
  if (!doc.WriteTo(file) || !file.flush()) {
    file.cancelWriting();
    return;
  }
  file.commit();
}

}  // namespace

bool IniNameLess::operator()(const QString& a, const QString& b) const {
  return a.compare(b, Qt::CaseInsensitive) < 0;
}

IniDocument::IniDocument(const QByteArray& bytes) {
  QBuffer in;
  in.setData(bytes);
  in.open(QIODevice::ReadOnly);
  Read(in);
}

IniDocument::IniDocument(QIODevice& in) {
  Read(in);
}

// Each line is cut while its piece of the file is fresh in the cache, and its bytes are kept
// behind the ones before it: the document is the file as read, with where its blocks begin.
void IniDocument::Read(QIODevice& in) {
  constexpr qint64 kMostReserved = qint64(1) << 28;  // a size is a hint, not a promise
  source_.reserve(std::clamp<qint64>(in.size() - in.pos(), 0, kMostReserved));
  blocks_.emplace_back();
  bool eolKnown = false;
  LineStream lines(in);
  while (const std::optional<ReadLine> line = lines.Next()) {
    const QByteArrayView ending = line->bytes.sliced(line->text.size());  // "" or CR at the end
    if (!eolKnown && ending.endsWith('\n')) {
      eol_ = ending.toByteArray();
      eolKnown = true;
    }
    if (SectionName(line->text)) {
      blocks_.back().end = source_.size();
      blocks_.emplace_back();
      blocks_.back().begin = source_.size();
    }
    if (ending != QByteArrayView(eol_)) blocks_.back().asRead = false;
    source_.append(line->bytes);
  }
  blocks_.back().end = source_.size();
  IndexSections();
}

template <typename Out>
void IniDocument::Emit(Out&& out) const {
  // Blocks left as they were read go out as one stretch of the bytes read, until a block that
  // has to be rewritten line by line.
  qsizetype asReadFrom = 0, asReadTo = 0;
  const auto flush = [&] {
    out(QByteArrayView(source_.constData() + asReadFrom, asReadTo - asReadFrom));
  };
  for (const Block& block : blocks_) {
    if (!block.lines && block.asRead) {
      if (block.begin != asReadTo) {
        flush();
        asReadFrom = block.begin;
      }
      asReadTo = block.end;
      continue;
    }
    flush();
    asReadFrom = asReadTo = block.end;
    QByteArray rewritten;
    const auto add = [&](QByteArrayView line) { rewritten.append(line).append(eol_); };
    if (block.lines) {
      for (QByteArrayView line : *block.lines) add(line);
    } else {
      ForEachLine(QByteArrayView(source_.constData() + block.begin, block.end - block.begin), add);
    }
    out(QByteArrayView(rewritten));
  }
  flush();
}

QByteArray IniDocument::Bytes() const {
  QByteArray out;
  Emit([&](QByteArrayView piece) { out.append(piece); });
  return out;
}

bool IniDocument::WriteTo(QIODevice& out) const {
  bool ok = true;
  Emit([&](QByteArrayView piece) {
    ok = ok && out.write(piece.data(), piece.size()) == piece.size();
  });
  return ok;
}

QByteArrayView IniDocument::Header(const Block& block) const {
  if (block.lines) return block.lines->front();
  const QByteArrayView stretch(source_.constData() + block.begin, block.end - block.begin);
  const qsizetype lf = Find(stretch, '\n');
  return LineText(stretch, 0, lf < 0 ? stretch.size() : lf);
}

void IniDocument::IndexSections() {
  sections_.clear();
  for (size_t b = 1; b < blocks_.size(); ++b) {
    sections_.emplace(Decoded(*SectionName(Header(blocks_[b]))), b);
  }
}

std::vector<QByteArrayView>& IniDocument::Lines(const Block& block) const {
  if (!block.lines) {
    block.lines.emplace();
    ForEachLine(QByteArrayView(source_.constData() + block.begin, block.end - block.begin),
                [&](QByteArrayView line) { block.lines->push_back(line); });
  }
  return *block.lines;
}

const IniDocument::NameIndex& IniDocument::Keys(const Block& block) const {
  if (!block.keys) {
    const std::vector<QByteArrayView>& lines = Lines(block);
    block.keys.emplace();
    block.lastKey = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
      if (std::optional<KeyLine> k = ParseKey(lines[i])) {
        block.keys->emplace(Decoded(k->key), i);
        block.lastKey = i;
      }
    }
  }
  return *block.keys;
}

std::optional<size_t> IniDocument::FindSection(const QString& section) const {
  const auto it = sections_.find(section);
  if (it == sections_.end()) return std::nullopt;
  return it->second;
}

std::optional<size_t> IniDocument::FindKey(const Block& block, const QString& key) const {
  const NameIndex& keys = Keys(block);
  const auto it = keys.find(key);
  if (it == keys.end()) return std::nullopt;
  return it->second;
}

QByteArrayView IniDocument::Keep(QByteArray line) {
  made_.push_back(std::move(line));
  return QByteArrayView(made_.back().constData(), made_.back().size());
}

void IniDocument::Insert(size_t b, size_t at, QByteArrayView line) {
  std::vector<QByteArrayView>& lines = Lines(blocks_[b]);
  if (SectionName(line)) {
    Block split;
    split.lines.emplace(1, line);
    split.lines->insert(split.lines->end(), lines.begin() + static_cast<qsizetype>(at),
                        lines.end());
    lines.erase(lines.begin() + static_cast<qsizetype>(at), lines.end());
    blocks_[b].keys.reset();
    blocks_.insert(blocks_.begin() + static_cast<qsizetype>(b) + 1, std::move(split));
    if (b + 2 == blocks_.size()) {
      sections_.emplace(Decoded(*SectionName(line)), b + 1);
    } else {
      IndexSections();  // the blocks behind it moved
    }
    return;
  }
  lines.insert(lines.begin() + static_cast<qsizetype>(at), line);
  const Block& block = blocks_[b];
  if (!block.keys) return;
  if (at <= block.lastKey) {
    block.keys.reset();  // key lines behind it moved
  } else if (std::optional<KeyLine> k = ParseKey(line)) {
    block.keys->emplace(Decoded(k->key), at);
    block.lastKey = at;
  }
}

std::optional<QByteArray> IniDocument::Value(const QString& section, const QString& key) const {
  const std::optional<size_t> b = FindSection(section);
  if (!b) return std::nullopt;
  const Block& block = blocks_[*b];
  const std::optional<size_t> line = FindKey(block, key);
  if (!line) return std::nullopt;
  return ParseKey(Lines(block)[*line])->value.toByteArray();
}

void IniDocument::Set(const QString& section, const QString& key, const QByteArray& value) {
  const QByteArray keyLine = text::ToGbk(key) + '=' + value;
  const std::optional<size_t> b = FindSection(section);
  if (!b) {
    Insert(blocks_.size() - 1, Lines(blocks_.back()).size(),
           Keep('[' + text::ToGbk(section) + ']'));
    Insert(blocks_.size() - 1, Lines(blocks_.back()).size(), Keep(keyLine));
    return;
  }
  const Block& block = blocks_[*b];
  if (const std::optional<size_t> line = FindKey(block, key)) {
    // The key keeps the name it has in the file.
    QByteArrayView& text = Lines(block)[*line];
    text = Keep(ParseKey(text)->key.toByteArray() + '=' + value);
    return;
  }
  // After the last key of the section (comments and blank lines behind it stay behind it).
  Insert(*b, block.lastKey + 1, Keep(keyLine));
}

bool IniDocument::RemoveKey(const QString& section, const QString& key) {
  const std::optional<size_t> b = FindSection(section);
  if (!b) return false;
  const Block& block = blocks_[*b];
  const std::optional<size_t> line = FindKey(block, key);
  if (!line) return false;
  std::vector<QByteArrayView>& lines = Lines(block);
  lines.erase(lines.begin() + static_cast<qsizetype>(*line));
  block.keys.reset();
  return true;
}

bool IniDocument::RemoveSection(const QString& section) {
  const std::optional<size_t> b = FindSection(section);
  if (!b) return false;
  blocks_.erase(blocks_.begin() + static_cast<qsizetype>(*b));
  IndexSections();
  return true;
}

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey,
                               const QString& strValue) {
  IniFileWriteBatch batch(path_);
  batch.WriteIniKey(strSection, strKey, strValue);
  batch.Commit();
}

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const {
  return IniFileReadBatch(path_, strSection).GetIniKey(strKey);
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

IniFileReadBatch::IniFileReadBatch(const QString& path, const QString& strSection) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  const QString section = AsStored(ForFile(strSection));
  const IniNameLess less;
  LineStream lines(file);
  bool inSection = false;
  while (const std::optional<ReadLine> line = lines.Next()) {
    if (const std::optional<QByteArrayView> name = SectionName(line->text)) {
      if (inSection) return;  // the first section of that name is the one read
      const QString found = Decoded(*name);
      inSection = !less(found, section) && !less(section, found);
    } else if (inSection) {
      if (const std::optional<KeyLine> k = ParseKey(line->text)) {
        values_.emplace(Decoded(k->key), k->value.toByteArray());
      }
    }
  }
}

QString IniFileReadBatch::GetIniKey(const QString& strKey) const {
  const auto it = values_.find(AsStored(ForFile(strKey)));
  if (it == values_.end()) return {};
  // A cut through a double-byte character leaves its lead byte, which decodes as "?".
  QString text = text::Trim(text::FromGbk(it->second.left(kReadLimitBytes)));
  text.remove(QChar(0));
  return text;
}

IniFileWriteBatch::IniFileWriteBatch(const QString& path)
    : path_(path), doc_(LoadForChange(path)) {}

void IniFileWriteBatch::WriteIniKey(const QString& strSection, const QString& strKey,
                                    const QString& strValue) {
  if (!doc_) return;
  doc_->Set(AsStored(ForFile(strSection)), AsStored(ForFile(strKey)),
            text::ToGbk(ForFile(strValue)));
}

void IniFileWriteBatch::Commit() {
  if (doc_) Save(path_, *doc_);
}

QString JoinIniPath(const QString& folder, const QString& fileName) {
  qsizetype end = folder.size();
  while (end > 0 && folder[end - 1] == u'/') --end;
  qsizetype start = 0;
  while (start < fileName.size() && fileName[start] == u'/') ++start;
  return folder.left(end) + u'/' + fileName.mid(start);
}

}  // namespace tobrin::core
