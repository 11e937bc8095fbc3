#pragma once
// Checked integer arithmetic with the original's 16- and 32-bit integer types: a result that does
// not fit raises an Overflow run-time error, as the original runtime did.

#include <cstdint>
#include <limits>

#include "platform/app/RuntimeError.h"

namespace tobrin::app {

template <typename T>
T CheckedNarrow(int64_t value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
    Raise(ErrorKind::Overflow);
  }
  return static_cast<T>(value);
}

inline int16_t I16(int64_t v) {
  return CheckedNarrow<int16_t>(v);
}
inline int32_t I32(int64_t v) {
  return CheckedNarrow<int32_t>(v);
}
inline uint8_t U8(int64_t v) {
  return CheckedNarrow<uint8_t>(v);
}

inline int16_t Add16(int64_t a, int64_t b) {
  return I16(a + b);
}
inline int16_t Sub16(int64_t a, int64_t b) {
  return I16(a - b);
}
inline int16_t Mul16(int64_t a, int64_t b) {
  return I16(a * b);
}
inline int32_t Add32(int64_t a, int64_t b) {
  return I32(a + b);
}
inline int32_t Sub32(int64_t a, int64_t b) {
  return I32(a - b);
}
inline int32_t Mul32(int64_t a, int64_t b) {
  return I32(a * b);
}

// Integer division (the original's "\"), truncating toward zero; division by zero raises.
inline int64_t IntDiv(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorKind::DivisionByZero);
  return a / b;
}

}  // namespace tobrin::app
