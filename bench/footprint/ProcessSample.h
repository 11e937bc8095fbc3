#pragma once
// What a running process costs, read from /proc: processor time of all its threads and its
// resident memory.

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace tobrin::bench {

struct Resident {
  int64_t totalKb = 0;  // VmRSS
  int64_t anonKb = 0;   // RssAnon: heap, stacks, anonymous mappings
  int64_t fileKb = 0;   // RssFile: touched pages of the program and its libraries
};

// Nanoseconds the process's threads have run so far; nullopt once the process is gone.
std::optional<int64_t> CpuNs(pid_t pid);
std::optional<Resident> ResidentNow(pid_t pid);

}  // namespace tobrin::bench
