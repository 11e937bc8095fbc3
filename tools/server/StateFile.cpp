/*
 * Loads and saves the table's state file as text. Loading parses the whole file with
 * ParseSavedTable. Saving formats the table with FormatSavedTable, writes it to a side file and
 * renames that over the target.
 */
#include "tools/server/StateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tobrin::server {

bool LoadStateFile(const std::string& path, std::optional<SavedTable>* table, std::string* error) {
  table->reset();
  std::error_code ec;
  // Only a file known to be absent counts as a first start; if the existence check itself fails,
  // the open below decides.
  if (!std::filesystem::exists(path, ec) && !ec) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  SavedTable saved;
  if (!ParseSavedTable(text.str(), &saved, error)) {
    *error = path + ": " + *error;
    return false;
  }
  *table = std::move(saved);
  return true;
}

bool SaveStateFile(const std::string& path, const SavedTable& table, std::string* error) {
  const std::string temporary = path + ".tmp";
  const std::string text = FormatSavedTable(table);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    // The stream is checked after the flush, so a failed write stops before the rename can replace
    // good state.
    if (!out) {
      *error = temporary + ": cannot write";
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = path + ": " + std::strerror(errno);
    // Removing the side file means a failed save leaves nothing stray beside the target.
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace tobrin::server
