// The list of applications that hold channels, as the drivers keep it.
#include "kqzapi/app_info.h"

#include <algorithm>

#include "core/discovery/device_names.h"
#include "core/export_frame.h"
#include "core/io/device_link.h"
#include "core/io/device_request.h"

namespace {

constexpr uint32_t CANIO_IOCTL_GET_APP_INFO = 0x80002098;

// Far beyond any real driver: it ends the walk when a driver never says "no more".
constexpr uint32_t MAX_ENTRIES_PER_CARD = 4096;

struct ApplicationEntry {
  uint32_t index;
  char name[64];
  uint32_t word68;
  uint32_t word72;
  uint32_t word76;
  uint32_t word80;
  uint32_t word84;
  uint32_t word88;
};
static_assert(sizeof(ApplicationEntry) == 92);

QZstatus canio_get_app_info(platform::Handle device, uint32_t index, ApplicationEntry& entry) {
  entry = {};
  entry.index = index;
  return canioIoctl(device, exchanging(CANIO_IOCTL_GET_APP_INFO, entry));
}

void canio_free_app_info_list(s_canio_app_info* list) {
  while (list != nullptr) {
    for (s_canio_app_channel* channel = list->firstChannel; channel != nullptr;)
      delete std::exchange(channel, channel->next);
    delete std::exchange(list, list->next);
  }
}

s_canio_app_info& findOrAppend(s_canio_app_info*& list, std::string_view name) {
  s_canio_app_info** link = &list;
  while (*link != nullptr && textIn((*link)->name) != name) link = &(*link)->next;
  if (*link == nullptr) {
    *link = new s_canio_app_info{};
    copyText((*link)->name, name);
  }
  return **link;
}

void addChannel(s_canio_app_info& application, const ApplicationEntry& entry) {
  const s_canio_app_channel channel{
      {entry.word80, entry.word72, entry.word76}, {entry.word84, entry.word88}, 0, nullptr};
  s_canio_app_channel** link = &application.firstChannel;
  while (*link != nullptr && !std::ranges::equal((*link)->identity, channel.identity))
    link = &(*link)->next;
  if (*link == nullptr) application.lastChannel = *link = new s_canio_app_channel(channel);
}

// Builds in place, so that the caller can free what there is when memory runs out.
QZstatus canio_build_app_info_list(s_canio_app_info*& list) {
  for (const s_canio_driver_name& driver : deviceNames().drivers) {
    const platform::UniqueHandle device =
        canio_open_by_name(deviceLink(driver.name + ".info"), OpenMark::unmarked);
    if (!device) continue;
    ApplicationEntry entry;
    for (uint32_t index = 0; index < MAX_ENTRIES_PER_CARD; ++index) {
      if (canio_get_app_info(device.get(), index, entry) != QZ_SUCCESS) break;
      if (!textIn(entry.name).empty()) addChannel(findOrAppend(list, textIn(entry.name)), entry);
    }
  }
  return QZ_SUCCESS;
}

}  // namespace

s_canio_app_info* qzBuildAppInfoList() {
  const ApiLock lock;
  s_canio_app_info* list = nullptr;
  if (callGuarded(canio_build_app_info_list, list) == QZ_SUCCESS) return list;
  canio_free_app_info_list(list);
  return nullptr;
}

void qzDeleteAppInfoList(s_canio_app_info* list) {
  const ApiLock lock;
  canio_free_app_info_list(list);
}
