#pragma once
// The kind of run-time error a call raises, or nullopt when it raises none.
#include <functional>
#include <optional>

#include "platform/app/RuntimeError.h"

namespace tobrin::test {

inline std::optional<app::ErrorKind> ErrorKindOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const app::RuntimeError& e) {
    return e.Kind();
  }
  return std::nullopt;
}

}  // namespace tobrin::test
