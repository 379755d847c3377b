#include "config/paths/path_resolver.h"

#include "config/paths/path_syntax.h"
#include "core/channels/channel_list.h"
#include "remote/remote_channel_list.h"

namespace {

ObjCoreResultPtr ask(IObjCore& list, const ObjectPath& path) {
  if (const auto* position = std::get_if<PathByPosition>(&path))
    return list.findByDevicePath(position->levels, position->hwChannel);
  if (const auto* device = std::get_if<PathBySerial>(&path))
    return list.findByArticleSerial(device->hwType, device->name, device->article, device->serial);
  return std::make_shared<KObjCoreResult>();
}

const s_canio_channel* channelOfDevice(IObjCore& list, std::span<const DevicePathLevel> levels) {
  const auto found =
      std::dynamic_pointer_cast<KObjCoreCanioResult>(list.findByDevicePath(levels, NO_CHANNEL));
  return found != nullptr ? &found->channel() : nullptr;
}

}  // namespace

const s_canio_channel* findChannelByDevicePath(const char* path) {
  if (path == nullptr) return nullptr;
  const ObjectPath parsed = parseObjectPath(path);
  const auto* position = std::get_if<PathByPosition>(&parsed);
  if (position == nullptr) return nullptr;

  const s_canio_channel* carrier = channelOfDevice(remoteChannelList(), position->levels);
  if (carrier != nullptr) return carrier;
  return channelOfDevice(channelList(), std::span(position->levels).first(1));
}

ObjCoreResultPtr resolveObjectPath(const char* path, std::initializer_list<IObjCore*> lists) {
  if (path != nullptr) {
    const ObjectPath parsed = parseObjectPath(path);
    for (IObjCore* list : lists) list->refresh();
    for (IObjCore* list : lists) {
      ObjCoreResultPtr result = ask(*list, parsed);
      if (result->type() != KObjCoreResult::Type::nothing) return result;
    }
  }
  return std::make_shared<KObjCoreResult>();
}
