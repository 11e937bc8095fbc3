#pragma once
// Numbers as the original's string conversion wrote them.

#include <QString>

namespace tobrin::core {

// A double as text: up to 15 significant digits, no trailing zeros, E notation for very large
// and very small values (20000 → "20000", 1e15 → "1E+15").
QString VbStr(double value);

}  // namespace tobrin::core
