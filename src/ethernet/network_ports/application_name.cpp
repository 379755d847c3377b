#include "ethernet/network_ports/application_name.h"

#include "core/io/device_request.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_SET_APPLICATION_NAME = 0xD000212C;
constexpr int MAX_NAME_SUFFIX = 98;

struct ApplicationNameBlock {
  uint64_t header;
  char name[64];  // With room for the suffix.
  uint8_t bytes72[24];
};
static_assert(sizeof(ApplicationNameBlock) == 96);

QZstatus offerName(const KNetPort& network, const ApplicationNameBlock& block) {
  for (const KNetSegment& segment : network.segments) {
    const QZstatus status =
        sendIgnoringReply(segment.device.get(), ETH_IOCTL_NET_SET_APPLICATION_NAME, block);
    if (ignoreNotImplemented(status) != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}

// Numbers the name while another user of the network has it.
QZstatus registerName(const KNetPort& network, const char* name) {
  ApplicationNameBlock block{};
  copyText(block.name, name);
  QZstatus status = offerName(network, block);
  for (int suffix = 1; suffix <= MAX_NAME_SUFFIX && status == STATUS_NAME_IS_TAKEN; ++suffix) {
    formatBounded(block.name, "%s %d", name, suffix);
    status = offerName(network, block);
  }
  return status;
}

}  // namespace

void ethCoreSetApplicationName(const KNetPort& port) {
  const char* name =
      *port.applicationName() != '\0' ? port.applicationName() : "Unknown Application";
  for (const KNetPort* member : port.members) {
    if (!isOneOf(registerName(*member, name), {QZ_SUCCESS, STATUS_NAME_IS_TAKEN})) return;
  }
}
