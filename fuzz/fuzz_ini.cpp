// Arbitrary bytes as an INI file: read through the document, the file class and a read batch,
// then changed and read back.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "core/IniFile.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

QByteArray Trimmed(QByteArray b) {
  while (!b.isEmpty() && (b.front() == ' ' || b.front() == '\t' || b.front() == '\r'))
    b.remove(0, 1);
  while (!b.isEmpty() && (b.back() == ' ' || b.back() == '\t' || b.back() == '\r')) b.chop(1);
  return b;
}

const QString& ScratchPath() {
  static const QString path = [] {
    const char* build = std::getenv("TOBRIN_BINARY_DIR");
    QString dir = (build ? QString::fromLocal8Bit(build) + "/scratch" : QDir::tempPath()) +
                  "/fuzz_ini-" + QString::number(getpid());
    QDir().mkpath(dir);
    return dir + "/f.ini";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  tobrin::core::IniDocument doc(bytes);
  // Names taken from the input itself, so that existing sections and keys are hit.
  const QString text = tobrin::text::FromGbk(bytes.left(64));
  const QString section = text.section(u'\n', 0, 0).mid(1, 8);
  const QString key = text.section(u'\n', 1, 1).section(u'=', 0, 0);
  (void)doc.Value(section, key);
  (void)doc.Value("s", "k");

  // What is set is what is read, whatever the file held before.
  QByteArray value = bytes.right(40);
  value.replace('\r', ' ').replace('\n', ' ');
  doc.Set("fz", "k", value);
  Check(doc.Value("FZ", "K") == Trimmed(value));
  tobrin::core::IniDocument again(doc.Bytes());
  Check(again.Value("fz", "k") == Trimmed(value));
  Check(again.RemoveSection("fz") && !again.Value("fz", "k"));
  doc.RemoveKey(section, key);
  // Edits keep the document's sections and keys as a fresh reading of its bytes finds them,
  // whatever lines the names make (a key may read as a header or as another key).
  doc.Set(key, section, "v");
  doc.Set(section, key + "2", "w");
  const tobrin::core::IniDocument reread(doc.Bytes());
  const QString names[][2] = {{section, key}, {key, section}, {section, key + "2"}, {"fz", "k"}};
  for (const auto& [s, k] : names) Check(reread.Value(s, k) == doc.Value(s, k));

  QFile file(ScratchPath());
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
    file.close();
    tobrin::core::classIniFile ini;
    ini.SetINIFileName(ScratchPath());
    (void)ini.GetIniKey(section, key);
    // The reader, which reads the file piece by piece, finds what the document finds.
    QString plainSection = section, plainKey = key;
    for (QString* name : {&plainSection, &plainKey}) {
      name->remove(u'\r').remove(QChar(0));
      *name = tobrin::text::FromGbk(tobrin::text::ToGbk(*name));
    }
    const std::optional<QByteArray> found =
        tobrin::core::IniDocument(bytes).Value(plainSection, plainKey);
    QString want = found ? tobrin::text::Trim(tobrin::text::FromGbk(found->left(1023))) : QString();
    want.remove(QChar(0));
    Check(tobrin::core::IniFileReadBatch(ScratchPath(), plainSection).GetIniKey(plainKey) == want);
    ini.WriteIniKey(section, "w", text.right(20));
    (void)ini.GetIniKey(section, "w");
    ini.DelIniKey(section, key);
    ini.DelIniSec(section);
  }
  return 0;
}
