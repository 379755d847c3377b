#include "core/discovery/device_names.h"

#include "core/trace.h"

ChannelNameList::Position ChannelNameList::canio_find_name_node(const ChannelKey& key) {
  const auto found = positions_.find(key);
  return found != positions_.end() ? found->second : end();
}

ChannelNameList::Position ChannelNameList::insert(Position before, s_canio_channel_name node) {
  // The node joins the list last, with a step that cannot fail, so the index never misses one.
  std::list<s_canio_channel_name> single;
  const Position position = single.insert(single.end(), std::move(node));
  positions_.try_emplace({position->name, position->interfaceChannel}, position);
  nodes_.splice(before, single);
  return position;
}

void ChannelNameList::markUnseen(s_canio_channel_name::Source source) {
  for (s_canio_channel_name& node : nodes_) {
    if (node.source == source) node.seen = false;
  }
}

std::string truncatedName(std::string name, size_t maxLength, const char* function,
                          const char* what) {
  if (name.size() > maxLength) {
    TRACE_PLAIN(INIT, "ERROR: %s: %s was truncated!\n", function, what);
    name.resize(maxLength);
  }
  return name;
}
