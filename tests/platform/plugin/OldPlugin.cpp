// A plug-in library built for another version of the interface.
#include "platform/plugin/ItemPlugin.h"

extern "C" __attribute__((visibility("default"))) const tobrin::plugin::ItemPluginEntry*
tobrin_item_plugin_entry() {
  static const tobrin::plugin::ItemPluginEntry entry{
      tobrin::plugin::kItemPluginVersion + 1,
      [](const char*) -> tobrin::plugin::ItemPlugin* { return nullptr; }};
  return &entry;
}
