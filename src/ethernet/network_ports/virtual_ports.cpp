// Adding and opening virtual ports, and connecting measurement points.
#include <algorithm>
#include <string_view>

#include "core/export_frame.h"
#include "core/io/device_request.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/driver_status.h"
#include "ethernet/network_ports/eth_port_handle.h"
#include "kqzapi/network.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_ADD_VIRTUAL_PORT = 0xD00020A4;
constexpr uint32_t ETH_IOCTL_NET_OPEN_VIRTUAL_PORT = 0xD00020A8;
constexpr uint32_t ETH_IOCTL_NET_CONNECT_MEASUREMENT_POINT = 0xD00020AC;

struct AddVirtualPortBlock {
  uint64_t header;
  char name[QZ_NET_MAX_PORT_NAME_LENGTH + 1];
  uint16_t id;
  uint16_t word42;
  uint32_t parameter;
  uint8_t bytes48[32];
};
static_assert(sizeof(AddVirtualPortBlock) == 80);

struct OpenPortBlock {
  uint64_t header;
  uint16_t id;
  uint16_t word10;
  uint32_t parameter;
  uint8_t bytes16[32];
};
static_assert(sizeof(OpenPortBlock) == 48);

struct PortPlace {
  size_t segmentIndex;
  size_t index;
};

// The first port of that name in one of the two lists that every segment has.
template <typename Port>
std::optional<PortPlace> findByName(const KNetPort& network, std::vector<Port> KNetSegment::*list,
                                    std::string_view name) {
  for (size_t segmentIndex = 0; segmentIndex < network.segments.size(); ++segmentIndex) {
    const std::vector<Port>& ports = network.segments[segmentIndex].*list;
    const auto found = std::ranges::find(ports, name, &Port::name);
    if (found != ports.end())
      return PortPlace{segmentIndex, static_cast<size_t>(found - ports.begin())};
  }
  return std::nullopt;
}

// How all three calls begin: whatever goes wrong later, the application holds no port.
QZstatus checkArguments(const KNetPort* network, const char* name, uint32_t* ethPortHandle) {
  if (ethPortHandle != nullptr) *ethPortHandle = QZ_NET_INVALID_HANDLE;
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  return name != nullptr && ethPortHandle != nullptr ? QZ_SUCCESS : QZ_ERR_WRONG_PARAMETER;
}

QZstatus openPort(const KNetSegment& segment, uint32_t code, uint16_t id, uint32_t parameter) {
  return deniedMeansOnline(
      sendIgnoringReply(segment.device.get(), code, OpenPortBlock{0, id, 0, parameter, {}}));
}

QZstatus ethCoreAddVirtualPort(uint32_t networkHandle, const char* segmentName, const char* name,
                               uint32_t* ethPortHandle, uint32_t parameter) {
  KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  QZstatus status = checkArguments(network, name, ethPortHandle);
  if (status != QZ_SUCCESS) return status;

  AddVirtualPortBlock block{};
  block.parameter = parameter;
  if (segmentName == nullptr || !copyText(block.name, name) ||
      findByName(*network, &KNetSegment::virtualPorts, name) ||
      findByName(*network, &KNetSegment::measurementPoints, name))
    return QZ_ERR_WRONG_PARAMETER;
  const auto segment = std::ranges::find(network->segments, segmentName, &KNetSegment::name);
  if (segment == network->segments.end()) return QZ_ERR_NOT_FOUND;
  if (!segment->virtualPorts.empty()) return QZ_ERR_NOT_SUPPORTED;

  // Made before the request: once the driver has the port, nothing may fail.
  std::vector<KNetVirtualPortRuntime> added{{{.name = name, .removable = true}, {}}};
  status = canioIoctl(segment->device.get(), exchanging(ETH_IOCTL_NET_ADD_VIRTUAL_PORT, block));
  if (status != QZ_SUCCESS) return deniedMeansOnline(status);
  added.front().id = block.id;
  segment->virtualPorts = std::move(added);
  *ethPortHandle = virtualPortHandle(static_cast<size_t>(segment - network->segments.begin()), 0);
  return QZ_SUCCESS;
}

QZstatus ethCoreOpenVirtualPort(uint32_t networkHandle, const char* name, uint32_t* ethPortHandle,
                                uint32_t parameter) {
  KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  QZstatus status = checkArguments(network, name, ethPortHandle);
  if (status != QZ_SUCCESS) return status;
  if (*name == '\0') return QZ_ERR_WRONG_PARAMETER;
  const std::optional<PortPlace> place = findByName(*network, &KNetSegment::virtualPorts, name);
  if (!place) return QZ_ERR_NOT_FOUND;

  KNetSegment& segment = network->segments[place->segmentIndex];
  if (!segment.openedVirtualPort.empty() && segment.openedVirtualPort != name)
    return QZ_ERR_NOT_SUPPORTED;
  segment.openedVirtualPort = name;  // The choice stands even if the driver refuses.
  status = openPort(segment, ETH_IOCTL_NET_OPEN_VIRTUAL_PORT, segment.virtualPorts[place->index].id,
                    parameter);
  if (status == QZ_SUCCESS) *ethPortHandle = virtualPortHandle(place->segmentIndex, place->index);
  return status;
}

QZstatus ethCoreConnectMeasurementPoint(uint32_t networkHandle, const char* name,
                                        uint32_t* ethPortHandle, uint32_t parameter) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  QZstatus status = checkArguments(network, name, ethPortHandle);
  if (status != QZ_SUCCESS) return status;
  const auto place = findByName(*network, &KNetSegment::measurementPoints, name);
  if (!place) return QZ_ERR_NOT_FOUND;

  const KNetSegment& segment = network->segments[place->segmentIndex];
  const KNetMeasurementPoint& port = segment.measurementPoints[place->index];
  if (port.notConnectable) return QZ_ERR_NOT_IMPLEMENTED;
  status = openPort(segment, ETH_IOCTL_NET_CONNECT_MEASUREMENT_POINT, port.id, parameter);
  if (status == QZ_SUCCESS)
    *ethPortHandle = measurementPointHandle(place->segmentIndex, place->index);
  return status;
}

}  // namespace

QZstatus qzNetAddVirtualPort(uint32_t networkHandle, const char* segmentName,
                             const char* virtualPortName, uint32_t* ethPortHandle,
                             uint32_t parameter) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreAddVirtualPort, networkHandle, segmentName,
                                      virtualPortName, ethPortHandle, parameter);
  return traceResult("qzNetAddVirtualPort: ethCoreAddVirtualPort", status);
}

QZstatus qzNetOpenVirtualPort(uint32_t networkHandle, const char* virtualPortName,
                              uint32_t* ethPortHandle, uint32_t parameter) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreOpenVirtualPort, networkHandle, virtualPortName, ethPortHandle, parameter);
  return traceResult("qzNetOpenVirtualPort: ethCoreOpenVirtualPort", status);
}

QZstatus qzNetConnectMeasurementPoint(uint32_t networkHandle, const char* portName,
                                      uint32_t* ethPortHandle, uint32_t parameter) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreConnectMeasurementPoint, networkHandle, portName,
                                      ethPortHandle, parameter);
  return traceResult("qzNetConnectMeasurementPoint: ethCoreConnectMeasurementPoint", status);
}
