/*
 * Compares variant values and keeps the map and the first-write key order in step: writing a
 * default removes the key from both, and any other write appends the key only once.
 */
#include "anigif/PropertyBag.h"

namespace tobrin::anigif {

bool SameValue(const PropertyBag::Value& a, const PropertyBag::Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* pa = std::get_if<forms::Picture>(&a)) {
    const auto& pb = std::get<forms::Picture>(b);
    // Pictures match only when null state, bytes and image all match; values of different
    // alternatives never match.
    return pa->IsNull() == pb.IsNull() && pa->Bytes() == pb.Bytes() && pa->Image() == pb.Image();
  }
  if (const auto* ba = std::get_if<QByteArray>(&a)) return *ba == std::get<QByteArray>(b);
  if (const auto* ia = std::get_if<int32_t>(&a)) return *ia == std::get<int32_t>(b);
  return std::get<bool>(a) == std::get<bool>(b);
}

void PropertyBag::WriteProperty(const QString& key, const Value& value, const Value& def) {
  if (SameValue(value, def)) {
    if (values_.erase(key) != 0) order_.removeAll(key);
    return;
  }
  if (!Contains(key)) order_.append(key);
  values_[key] = value;
}

PropertyBag::Value PropertyBag::ReadProperty(const QString& key, const Value& def) const {
  auto it = values_.find(key);
  // A value of another alternative falls back to def, so ReadInt's std::get cannot throw.
  if (it == values_.end() || it->second.index() != def.index()) return def;
  return it->second;
}

int32_t PropertyBag::ReadInt(const QString& key, int32_t def) const {
  return std::get<int32_t>(ReadProperty(key, def));
}

}  // namespace tobrin::anigif
