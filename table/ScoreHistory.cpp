#include "table/ScoreHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <optional>

#include "core/Client.h"
#include "core/IniFile.h"
#include "core/Pictures.h"
#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/Gbk.h"
#include "platform/text/VbConvert.h"
#include "table/Hero.h"
#include "table/Score.h"

namespace tobrin::table {

namespace {

constexpr int kAvatars = 20;
constexpr uint32_t kLargestColour = 16777215;
// More lines than any sheet has: a larger stored count is damage, not a record.
constexpr double kMostLines = 10000;

QString Section(int16_t n) {
  return QStringLiteral("juNum:") + QString::number(n);
}
QString NameKey(int i) {
  return QStringLiteral("name( %1 )").arg(i);
}
QString PicKey(int i) {
  return QStringLiteral("PicIndex( %1 )").arg(i);
}
QString CountKey(int j) {
  return QStringLiteral("count( %1 )").arg(j);
}
QString LineKey(int j, int k) {
  return CountKey(j) + QStringLiteral("( %1 )").arg(k);
}
QString ColourKey(int k) {
  return CountKey(k) + QStringLiteral(" ForeColor");
}

// A stored number, or none when the text is empty or no number.
std::optional<double> StoredNumber(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  try {
    return text::ToDouble(text);
  } catch (const app::RuntimeError&) {
    return std::nullopt;
  }
}

// Writes the keys of one record as classIniFile::WriteIniKey does, one after the other, but
// rewrites the file once at the end instead of once per key (a record has a few hundred keys,
// and every rewrite is synced to the disk).
class RecordWriter {
 public:
  explicit RecordWriter(const QString& path) : path_(path) {
    if (!QFileInfo::exists(path)) {
      doc_.emplace();
      return;
    }
    // A file that exists but cannot be read is never replaced.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) doc_.emplace(file.readAll());
  }

  void WriteIniKey(const QString& section, const QString& key, const QString& value) {
    if (!doc_) return;
    // As a profile string: up to a NUL, on one line.
    QString line = value.left(value.indexOf(QChar(0)));
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    doc_->Set(section, key, text::ToGbk(line));
  }

  void Commit() {
    if (!doc_) return;
    const QByteArray bytes = doc_->Bytes();
    QSaveFile file(path_);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
  }

 private:
  QString path_;
  std::optional<core::IniDocument> doc_;
};

}  // namespace

QString ScoreHistoryPath(core::Client& c) {
  return core::JoinIniPath(c.App().ProgramDir(), QStringLiteral("info.vezra"));
}

void SaveHandRecord(core::Client& c, int16_t n) {
  RecordWriter ini(ScoreHistoryPath(c));
  const QString section = Section(n);
  Score& score = c.Score();
  for (int i = 0; i < 4; ++i) {
    const core::PlayerFace& face = c.profiles.g_PlayerFaces[i];
    ini.WriteIniKey(section, NameKey(i), face.Nickname);
    ini.WriteIniKey(section, PicKey(i), face.Face);
  }
  for (int j = 0; j < 8; ++j) {
    const forms::ListBox& list = score.State[j];
    const int count = list.ListCount();
    ini.WriteIniKey(section, CountKey(j), QString::number(count));
    for (int k = 0; k < count; ++k) ini.WriteIniKey(section, LineKey(j, k), list.List(k));
  }
  for (int k = 0; k < 4; ++k) {
    ini.WriteIniKey(section, ColourKey(k), QString::number(score.State[k].ForeColor()));
  }
  ini.Commit();
}

void LoadHandRecord(core::Client& c, int16_t n) {
  if (n == 0) return;
  WireScoreWindows(c);
  core::classIniFile ini;
  ini.SetINIFileName(ScoreHistoryPath(c));
  const QString section = Section(n);
  Score& score = c.Score();
  for (int i = 0; i < 4; ++i) {
    score.ID[i].SetCaption(ini.GetIniKey(section, NameKey(i)));
    const std::optional<double> avatar = StoredNumber(ini.GetIniKey(section, PicKey(i)));
    if (avatar && *avatar >= 0 && *avatar < kAvatars && *avatar == std::trunc(*avatar)) {
      core::LoadGifById(score.Tou[i], c.images.g_strHeadGif[static_cast<int>(*avatar)]);
    }
  }
  for (int j = 0; j < 8; ++j) {
    // A missing (or damaged) count ends the record here: the rest stays as it is.
    const std::optional<double> stored = StoredNumber(ini.GetIniKey(section, CountKey(j)));
    if (!stored || !(*stored < kMostLines)) return;
    const int count = std::max(0, static_cast<int>(std::trunc(*stored)));
    forms::ListBox& list = score.State[j];
    while (list.ListCount() < count) list.AddItem(QStringLiteral(" "));
    while (list.ListCount() > count) list.RemoveItem(list.ListCount() - 1);
    for (int k = 0; k < count; ++k) {
      const QString line = ini.GetIniKey(section, LineKey(j, k));
      list.SetList(k, line.isEmpty() ? QStringLiteral(" ") : line);
    }
  }
  for (int k = 0; k < 4; ++k) {
    const std::optional<double> colour = StoredNumber(ini.GetIniKey(section, ColourKey(k)));
    if (colour && *colour >= 0 && *colour <= kLargestColour) {
      score.State[k].SetForeColor(static_cast<forms::OleColor>(*colour));
    }
  }
}

}  // namespace tobrin::table
