#include "ethernet/network_ports/network_port.h"

#include <algorithm>

#include "core/io/channel_requests.h"
#include "core/settings.h"
#include "kqzapi/network.h"

KNetPort::KNetPort(NetPortType initialType, const KNetwork* network,
                   std::string_view applicationName, uint32_t queueSize)
    : KIoPort(KIND), type(initialType) {
  interfaceVersion_ = QZ_INTERFACE_VERSION_4;
  busType_ = QZ_BUS_ETHERNET;
  rxModeFlags_ = RX_MODE_2;  // Never RX_MODE_4, so the segments may be on any number of devices.
  setQueueSize(std::clamp(queueSize, QZ_NET_MIN_QUEUE_SIZE, QZ_NET_MAX_QUEUE_SIZE));
  copyText(applicationName_, applicationName);
  if (network == nullptr) return;
  for (const KNetSegmentConfig& config : network->segmentConfigs) segments.emplace_back(config);
}

void KNetPort::close() {
  std::for_each(segments.rbegin(), segments.rend(), ethCoreCloseSegmentDevice);
}

void KNetPort::abandon() {
  KIoPort::abandon();
  for (KNetSegment& segment : segments) segment.device.release();
}

QZstatus KNetPort::ethCoreSetupNetworkPort() {
  appTimeSync_ = librarySettings().applicationTimeSync;
  const QZstatus status = ethCoreOpenSegments();
  return status == QZ_SUCCESS ? ethCoreSetupReceiveQueue() : status;
}

QZstatus KNetPort::ethCoreOpenSegments() {
  for (KNetPort* member : members) {
    for (KNetSegment& segment : member->segments) {
      if (const QZstatus status = ethCoreOpenSegmentDevice(segment); status != QZ_SUCCESS)
        return status;
      if (appTimeSync_) canio_set_port_option(segment.device.get(), true);
      rxModeFlags_ &= segment.queueModeCapabilities;
    }
    member->setOpened();
  }
  return QZ_SUCCESS;
}

QZstatus KNetPort::ethCoreSetupReceiveQueue() {
  const platform::Handle owner = members.front()->segments.front().device.get();
  for (const KNetPort* member : members) {
    for (const KNetSegment& segment : member->segments) {
      const platform::Handle device = segment.device.get();
      if (ignoreNotImplemented(canio_set_queue_mode(device, rxModeFlags_)) != QZ_SUCCESS)
        return QZ_ERR_WRONG_PARAMETER;
      // Unlike a channel, a segment that joins tells its id, and the owner is given it.
      const QZstatus status = device == owner
                                  ? canio_set_rx_queue_size(owner, getQueueSize(), FIFO_KIND)
                                  : canio_connect_rx_queue(owner, device, FIFO_KIND);
      if (status != QZ_SUCCESS) return status;
    }
  }

  auto* fifo = static_cast<c_fifo*>(canio_map_rx_queue(owner));
  if (fifo == nullptr) return QZ_ERR_NOT_IMPLEMENTED;
  const auto attach = [&](KNetPort* reader) {
    reader->setReceiveHandle(owner);
    reader->setReceiveContext({.fifo = fifo});
  };
  attach(this);
  std::ranges::for_each(members, attach);
  return QZ_SUCCESS;
}
