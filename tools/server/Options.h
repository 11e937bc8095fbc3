#pragma once
// The command line of tobrin-server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/server/Table.h"

namespace tobrin::server {

struct ServerOptions {
  uint16_t port = 0;  // 0: the system picks one
  std::optional<uint64_t> seed;
  std::optional<std::string> ticket;
  std::optional<std::string> ticketsFile;
  std::optional<std::string> stateFile;
  std::string shutdownNotice = "服务器维护中，请稍后再来！";
  bool help = false;
  TableConfig table;  // tickets and seed are filled in by the caller
};

// Parses the arguments after the program name. Returns false with a message on a bad one.
bool ParseOptions(const std::vector<std::string>& args, ServerOptions* options, std::string* error);
std::string UsageText();

}  // namespace tobrin::server
