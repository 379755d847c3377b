// The bit timing that a CAN channel starts with.
#include <utility>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "core/hardware_types.h"
#include "core/registry/registry.h"
#include "kqzapi/can.h"

namespace {

// Applications know this status by its number, 0xFFFF.
constexpr QZstatus DEVICE_REFUSED_DEFAULTS = -1;

constexpr uint32_t LAST_HW_NUMBER = 256;

// Types 25 and 27 have one driver, which reads the keys of the first.
uint32_t typeOfKey(uint32_t hwType) { return hwType == 27 ? 25 : hwType; }

bool storeDefaults(const char* hwTypeName, uint32_t hwIndex, uint32_t hwChannel,
                   const ChipParameters& timing) {
  const std::pair<const char*, uint32_t> values[] = {{"bitrate", timing.bitrate},
                                                     {"tseg1", timing.tseg1},
                                                     {"tseg2", timing.tseg2},
                                                     {"sjw", timing.sjw},
                                                     {"sam", timing.sam}};
  KCanioRegistry registry;
  for (const auto& [name, value] : values) {
    if (!registry.writeDefaultsDword(hwTypeName, name, hwIndex, hwChannel, value)) return false;
  }
  return true;
}

QZstatus kcanSetDefaultBaudrateEx(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                  uint32_t parameter, const ChipParameters& timing) {
  if (hwType > LAST_HW_TYPE || hwIndex > LAST_HW_NUMBER || hwChannel > LAST_HW_NUMBER)
    return QZ_ERR_WRONG_PARAMETER;
  const char* hwTypeName = hwTypeDisplayName(typeOfKey(hwType), nullptr);
  if (hwTypeName == nullptr) return QZ_ERR_NO_RESOURCES;
  if (!storeDefaults(hwTypeName, hwIndex, hwChannel, timing)) return QZ_ERROR;

  s_canio_channel* record =
      canio_find_channel_by_type_index_channel(channelList(), hwType, hwIndex, hwChannel);
  if (record == nullptr) return QZ_SUCCESS;
  const OpenChannel channel(*record);
  const std::array words = {parameter,    timing.bitrate, timing.sjw,
                            timing.tseg1, timing.tseg2,   timing.sam};
  return channel && canio_set_default_chip_param(channel.handle(), words) == QZ_SUCCESS
             ? QZ_SUCCESS
             : DEVICE_REFUSED_DEFAULTS;
}

}  // namespace

QZstatus qzSetDefaultBaudrateEx(uint32_t hwType, uint32_t hwIndex, uint32_t hwChannel,
                                uint32_t parameter, uint32_t bitrate, uint32_t sjw, uint32_t tseg1,
                                uint32_t tseg2, uint32_t sam) {
  const ApiLock lock;
  const ChipParameters timing{bitrate, tseg1, tseg2, sjw, sam, 0};
  const QZstatus status =
      callGuarded(kcanSetDefaultBaudrateEx, hwType, hwIndex, hwChannel, parameter, timing);
  TRACE(QZ_INIT, "qzapi: qzSetDefaultBaudrateEx, kcanSetDefaultBaudrateEx stat: %d\n", status);
  return status;
}
