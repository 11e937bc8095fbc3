#pragma once
// The table's state on disk (--state FILE): read once at start, replaced whole at every save,
// so that a server killed at any moment leaves either the previous state or the new one.

#include <optional>
#include <string>

#include "tools/server/SavedTable.h"

namespace tobrin::server {

// A missing file gives true and no table (a first start); an unreadable or malformed one false.
bool LoadStateFile(const std::string& path, std::optional<SavedTable>* table, std::string* error);
// Writes FILE.tmp beside it and renames it over FILE.
bool SaveStateFile(const std::string& path, const SavedTable& table, std::string* error);

}  // namespace tobrin::server
