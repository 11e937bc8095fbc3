#include "table/ScoreHistory.h"

#include <cmath>
#include <optional>

#include "core/Client.h"
#include "core/IniFile.h"
#include "core/Pictures.h"
#include "platform/app/App.h"
#include "platform/app/RuntimeError.h"
#include "platform/text/VbConvert.h"
#include "table/Hero.h"
#include "table/Score.h"

namespace tobrin::table {

namespace {

constexpr int kAvatars = 20;
constexpr uint32_t kLargestColour = 16777215;
// More lines than any sheet has (four head lines, 22 for each result in the column, the item
// plug-in's few): a larger stored count is damage, not a record, and ends the load.
constexpr double kMostLines = 1000;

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

}  // namespace

QString ScoreHistoryPath(core::Client& c) {
  return core::JoinIniPath(c.App().ProgramDir(), QStringLiteral("info.vezra"));
}

void SaveHandRecord(core::Client& c, int16_t n) {
  // A record has a hundred keys or more: the file is read and rewritten once, not once per key.
  core::IniFileWriteBatch ini(ScoreHistoryPath(c));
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
  const core::IniFileReadBatch ini(ScoreHistoryPath(c), Section(n));  // one reading for all keys
  Score& score = c.Score();
  for (int i = 0; i < 4; ++i) {
    score.ID[i].SetCaption(ini.GetIniKey(NameKey(i)));
    const std::optional<double> avatar = StoredNumber(ini.GetIniKey(PicKey(i)));
    if (avatar && *avatar >= 0 && *avatar < kAvatars && *avatar == std::trunc(*avatar)) {
      core::LoadGifById(score.Tou[i], c.images.g_strHeadGif[static_cast<int>(*avatar)]);
    }
  }
  for (int j = 0; j < 8; ++j) {
    // A missing (or damaged) count ends the record here: the rest stays as it is.
    const std::optional<double> stored = StoredNumber(ini.GetIniKey(CountKey(j)));
    if (!stored || !(*stored < kMostLines)) return;
    const int count = std::max(0, static_cast<int>(std::trunc(*stored)));
    forms::ListBox& list = score.State[j];
    while (list.ListCount() < count) list.AddItem(QStringLiteral(" "));
    while (list.ListCount() > count) list.RemoveItem(list.ListCount() - 1);
    for (int k = 0; k < count; ++k) {
      const QString line = ini.GetIniKey(LineKey(j, k));
      list.SetList(k, line.isEmpty() ? QStringLiteral(" ") : line);
    }
  }
  for (int k = 0; k < 4; ++k) {
    const std::optional<double> colour = StoredNumber(ini.GetIniKey(ColourKey(k)));
    if (colour && *colour >= 0 && *colour <= kLargestColour) {
      score.State[k].SetForeColor(static_cast<forms::OleColor>(*colour));
    }
  }
}

}  // namespace tobrin::table
