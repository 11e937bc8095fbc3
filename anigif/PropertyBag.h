#pragma once
// The store a control saves its settings in and reads them back from: values by key, written
// with a default so that a value equal to its default is not stored.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <variant>

#include "platform/forms/Picture.h"

namespace tobrin::anigif {

class PropertyBag {
 public:
  using Value = std::variant<QByteArray, int32_t, bool, forms::Picture>;

  // Stores value under key, or removes the key when value equals def.
  void WriteProperty(const QString& key, const Value& value, const Value& def);
  // The stored value, or def when the key is absent or holds another type.
  Value ReadProperty(const QString& key, const Value& def) const;
  int32_t ReadInt(const QString& key, int32_t def) const;
  bool Contains(const QString& key) const { return values_.count(key) != 0; }
  // Keys in the order they were first written.
  QStringList Keys() const { return order_; }

 private:
  std::map<QString, Value> values_;
  QStringList order_;
};

bool SameValue(const PropertyBag::Value& a, const PropertyBag::Value& b);

}  // namespace tobrin::anigif
