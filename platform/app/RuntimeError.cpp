/*
 * Builds a RuntimeError's message from its kind's number and optional detail: Overflow with detail
 * "x" reads "run-time error 6: x". Raise throws it.
 */
#include "platform/app/RuntimeError.h"

namespace tobrin::app {

namespace {
std::string Describe(ErrorKind kind, const std::string& detail) {
  std::string text = "run-time error " + std::to_string(static_cast<int>(kind));
  if (!detail.empty()) text += ": " + detail;
  return text;
}
}  // namespace

RuntimeError::RuntimeError(ErrorKind kind, const std::string& detail)
    : std::runtime_error(Describe(kind, detail)), kind_(kind) {}

void Raise(ErrorKind kind, const std::string& detail) {
  throw RuntimeError(kind, detail);
}

}  // namespace tobrin::app
