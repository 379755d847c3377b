#include "ethernet/networks/segment.h"

#include "core/channels/channel_information.h"
#include "core/io/device_link.h"
#include "core/trace.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_GET_VP_CLOCK_UUID = 0xD0002118;
constexpr uint32_t ETH_IOCTL_NET_GET_MP_CLOCK_UUID = 0xD000211C;

constexpr int SEGMENT_INSTANCE_COUNT = 64;
constexpr size_t MAX_LINK_LENGTH = 199;

struct ClockIdentityBlock {
  uint64_t header;
  uint16_t portId;
  uint8_t entryIndex;
  uint8_t replyFlags;
  TsClockUuid clockId;

  bool moreEntriesFollow() const { return hasBit(replyFlags, 0); }
};
static_assert(sizeof(ClockIdentityBlock) == 56);

QZstatus openFreeInstance(KNetSegment& segment) {
  for (int instance = 0; instance < SEGMENT_INSTANCE_COUNT; ++instance) {
    const std::string link =
        (deviceLink(segment.linkName) + "." + std::to_string(instance)).substr(0, MAX_LINK_LENGTH);
    segment.device = canio_open_by_name(link, OpenMark::unmarked);
    if (segment.device) return QZ_SUCCESS;
    const bool instanceIsTaken = win32ErrorToStatus() == QZ_ERR_INVALID_ACCESS;
    if (!instanceIsTaken) break;
  }
  return QZ_ERROR;
}

}  // namespace

KNetSegment::KNetSegment(const KNetSegmentConfig& config)
    : KNetSegmentIdentity(config), measurementPoints(config.measurementPoints) {
  for (const KNetVirtualPort& virtualPort : config.virtualPorts)
    virtualPorts.push_back({virtualPort, {}});
}

QZstatus ethCoreOpenSegmentDevice(KNetSegment& segment) {
  if ((segment.flags & OPEN_THROUGH_INTERFACE) == 0) return openFreeInstance(segment);

  InterfaceAccess access = InterfaceAccess::normal;
  const QZstatus status =
      canio_open_via_interface(segment.linkName, OpenMark::unmarked, segment.id, access,
                               segment.device, InterfaceObject::segment);
  return status == QZ_SUCCESS ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus ethCoreNetGetVpClockUUid(const KNetSegment& segment, KNetVirtualPort& virtualPort) {
  ClockIdentityBlock block{};
  block.portId = virtualPort.id;
  const QZstatus status =
      canioIoctl(segment.device.get(), exchanging(ETH_IOCTL_NET_GET_VP_CLOCK_UUID, block));
  if (status != QZ_SUCCESS) {
    TRACE(INIT, "ethCoreNetGetVpClockUUid, failed to query clock uuid!\n");
    return status;
  }
  virtualPort.clockId = block.clockId;
  return QZ_SUCCESS;
}

QZstatus ethCoreNetGetMpClockUUid(const KNetSegment& segment, KNetMeasurementPoint& port) {
  port.clockIds.clear();
  QZstatus status = QZ_SUCCESS;
  for (unsigned index = 0; index <= UINT8_MAX; ++index) {
    ClockIdentityBlock block{};
    block.portId = port.id;
    block.entryIndex = static_cast<uint8_t>(index);
    status = canioIoctl(segment.device.get(), exchanging(ETH_IOCTL_NET_GET_MP_CLOCK_UUID, block));
    if (status != QZ_SUCCESS) break;
    port.clockIds.push_back(block.clockId);
    if (!block.moreEntriesFollow()) break;
  }
  if (!port.clockIds.empty()) return QZ_SUCCESS;
  TRACE(INIT, "ethCoreNetGetMpClockUUid, failed to query clock uuid!\n");
  return status;
}
