// Opening and closing ports.
#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ports/can/acceptance.h"
#include "ports/channel_port/can_io_port.h"
#include "ports/status_port.h"

namespace {

// Creating

enum class BusSupport { none, anyVersion, version4, version4ByIndex };

constexpr TableRow<uint64_t, BusSupport> SUPPORTED_BUSES[] = {
    {QZ_BUS_CAN, BusSupport::anyVersion},    {QZ_BUS_LIN, BusSupport::anyVersion},
    {QZ_BUS_FLEXRAY, BusSupport::version4},  {QZ_BUS_MOST, BusSupport::version4},
    {QZ_BUS_DAIO, BusSupport::anyVersion},   {QZ_BUS_KEY_PAD, BusSupport::anyVersion},
    {QZ_BUS_KLINE, BusSupport::anyVersion},  {QZ_BUS_ETHERNET, BusSupport::version4},
    {QZ_BUS_ARINC429, BusSupport::version4}, {QZ_BUS_GNSS, BusSupport::version4},
    {QZ_BUS_W11P, BusSupport::version4},     {QZ_BUS_SENT, BusSupport::version4ByIndex},
    {QZ_BUS_STATUS, BusSupport::version4},
};

QZstatus checkBus(uint64_t bus, uint32_t interfaceVersion, PortAccessType accessType) {
  const BusSupport support = lookUp(SUPPORTED_BUSES, bus, BusSupport::none);
  if (support == BusSupport::none) return QZ_ERR_WRONG_PARAMETER;
  if (support != BusSupport::anyVersion && interfaceVersion != QZ_INTERFACE_VERSION_4)
    return QZ_ERR_NOT_IMPLEMENTED;
  if (support == BusSupport::version4ByIndex && accessType != PortAccessType::index)
    return QZ_ERR_NOT_IMPLEMENTED;
  return QZ_SUCCESS;
}

QZstatus canIoPortCreate(uint32_t& portHandle, const PortOpenParameters& parameters,
                         PortAccessType accessType) {
  std::unique_ptr<KCanIoPort> port;
  if (!hasMemoryFor([&] { port = makeCanIoPort(parameters, accessType); }))
    return QZ_ERR_NO_RESOURCES;
  port->setOpened();
  portHandle = ioPortRegister(std::move(port));
  return portHandle != QZ_INVALID_PORT_HANDLE ? QZ_SUCCESS : QZ_ERROR;
}

// Writes the handle on success only.
QZstatus qzCoreCreatePort(uint32_t& portHandle, const PortOpenParameters& parameters,
                          PortAccessType accessType) {
  if (parameters.userName == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const uint64_t bus = parameters.busType & ~BUS_TYPE_FLAGS;
  if (const QZstatus status = checkBus(bus, parameters.interfaceVersion, accessType);
      status != QZ_SUCCESS)
    return status;

  const QZstatus status = bus == QZ_BUS_STATUS
                              ? statusIoPortCreate(portHandle, parameters.queueSize)
                              : canIoPortCreate(portHandle, parameters, accessType);
  TRACE(QZ_INIT, "qzCoreCreatePort, PH: %d, stat: %d\n", portHandle, status);
  return status;
}

// Adding channels

QZstatus kcanSwitchBustype(KCanIoPort& port, uint64_t selector, uint32_t bus, const char* busName) {
  QZstatus status = QZ_SUCCESS;
  for (const auto [index, channel] : port.select(selector)) {
    if (channelList().at(index).present) status = canio_switch_bustype(channel.handle, bus);
    if (status != QZ_SUCCESS) break;
  }
  TRACE(QZ_INIT, "kcanSwitchBustype %s, stat: %d\n", busName, status);
  return status;
}

// What a bus needs of a channel that has just been added.
QZstatus prepareChannel(KCanIoPort& port, uint64_t selector, uint64_t bus, bool hasInitAccess) {
  switch (bus) {
    case QZ_BUS_CAN:
      for (const AcceptanceFilter filter : {ALL_STANDARD_IDS, ALL_EXTENDED_IDS}) {
        if (kcanSetChannelAcceptance(port.getPortHandle(), selector, filter) != QZ_SUCCESS)
          return QZ_ERROR;
      }
      return QZ_SUCCESS;
    case QZ_BUS_LIN:
      return ignoreNotImplemented(kcanSwitchBustype(port, selector, QZ_BUS_LIN, "LIN"));
    case QZ_BUS_KLINE:
      return kcanSwitchBustype(port, selector, QZ_BUS_KLINE, "KLINE");
    case QZ_BUS_MOST:
      return hasInitAccess ? QZ_SUCCESS : QZ_ERR_INVALID_ACCESS;
    default:
      return QZ_SUCCESS;
  }
}

bool acceptsChannelsOf(uint64_t portBusType, uint64_t busType) {
  return (portBusType & busType) != 0 && (portBusType & QZ_BUS_FLAG_NO_CHANNELS) == 0 &&
         ((portBusType ^ busType) & QZ_BUS_FLAG_RAW) == 0;
}

// A port that is still being built stays usable with the channels that it has.
void canIoPortSetFailed(uint32_t portHandle) {
  if (KCanIoPort* port = canIoPortGetReady(portHandle)) port->setFailed();
}

QZstatus qzCoreAddChannelToPort(uint32_t portHandle, uint64_t selector, uint32_t wantInitAccess,
                                uint32_t* granted, uint64_t busType) {
  if (granted == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *granted = 0;
  if (!ioPortExists(portHandle)) return QZ_ERR_INVALID_PORT;
  if (!acceptsChannelsOf(ioPortGetBusType(portHandle), busType)) return QZ_ERR_WRONG_PARAMETER;

  const uint64_t bus = busType & ~BUS_TYPE_FLAGS;
  KCanIoPort* port = canIoPortGet(portHandle);
  QZstatus status = port != nullptr ? port->addChannel(selector, wantInitAccess != 0, *granted, bus)
                                    : QZ_ERR_INVALID_PORT;
  TRACE(QZ_INIT,
        "qzCoreAddChannelToPort, PH: %d, ChIdx/CM: 0x%" PRIx64 ", init: %d, perm: %d, stat: %d\n",
        portHandle, selector, wantInitAccess, *granted, status);
  if (status == QZ_SUCCESS) status = prepareChannel(*port, selector, bus, *granted != 0);
  if (status != QZ_SUCCESS) canIoPortSetFailed(portHandle);
  return status;
}

// `permissionMask` is what is wanted on the way in, and what was granted on the way out.
QZstatus addChannelsOfMask(uint32_t portHandle, uint64_t accessMask, uint64_t& permissionMask,
                           uint32_t busType) {
  const uint64_t wanted = std::exchange(permissionMask, 0);
  for (uint64_t channel = 1; channel != 0; channel <<= 1) {
    if ((accessMask & channel) == 0) continue;
    uint32_t granted = 0;
    const uint32_t wantInitAccess = (wanted & channel) != 0 ? 1 : 0;
    const QZstatus status =
        callGuarded(qzCoreAddChannelToPort, portHandle, channel, wantInitAccess, &granted, busType);
    if (status != QZ_SUCCESS) {
      TRACE(QZ_INIT,
            "qzapi: qzOpenPort, error - add channel to port PH: %d, CM: 0x%" PRIx64 ", stat: %d\n",
            portHandle, channel, status);
      return status;
    }
    if (granted != 0) permissionMask |= channel;
  }
  return QZ_SUCCESS;
}

// Finalizing and closing

QZstatus qzCoreFinalizePortHandle(uint32_t portHandle) { return ioPortFinalize(portHandle); }

QZstatus qzCoreClosePort(uint32_t portHandle) {
  KIoPort* port = ioPortGet(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const KCommonDriverInterface::CloseFunction close = port->driverInterface().getCloseFunction();
  if (close == nullptr) return QZ_ERR_INVALID_HANDLE;
  const QZstatus status = close(portHandle);
  TRACE(QZ_INIT, "qzClosePort, stat: %d\n", status);
  return status;
}

QZstatus openPortByMask(uint32_t& portHandle, const PortOpenParameters& parameters,
                        uint64_t accessMask, uint64_t& permissionMask) {
  QZstatus status = callGuarded(qzCoreCreatePort, portHandle, parameters, PortAccessType::mask);
  if (status != QZ_SUCCESS) {
    TRACE(QZ_INIT, "qzapi: qzOpenPort, error - creating port stat: %d\n", status);
    return status;
  }
  status = addChannelsOfMask(portHandle, accessMask, permissionMask,
                             static_cast<uint32_t>(parameters.busType));
  if (status == QZ_SUCCESS) {
    TRACE(QZ_INIT, "qzapi: qzOpenPort, PH: %d, CM: 0x%" PRIx64 ", PM: 0x%" PRIx64 ", stat: %d\n",
          portHandle, accessMask, permissionMask, status);
    status = callGuarded(qzCoreFinalizePortHandle, portHandle);
  }
  if (status != QZ_SUCCESS) qzClosePort(std::exchange(portHandle, QZ_INVALID_PORT_HANDLE));
  return status;
}

}  // namespace

QZstatus qzOpenPort(uint32_t* portHandle, const char* userName, uint64_t accessMask,
                    uint64_t* permissionMask, uint32_t rxQueueSize, uint32_t interfaceVersion,
                    uint32_t busType) {
  if (portHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *portHandle = QZ_INVALID_PORT_HANDLE;
  if (busType == QZ_BUS_GNSS || busType == QZ_BUS_W11P) return QZ_ERR_NOT_IMPLEMENTED;
  if (busType == QZ_BUS_STATUS) return QZ_ERR_WRONG_BUS_TYPE;

  uint64_t noPermissions = 0;
  if ((busType & QZ_BUS_FLAG_NO_CHANNELS) != 0) permissionMask = &noPermissions;
  if (permissionMask == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if ((*permissionMask & ~accessMask) != 0) {
    TRACE(QZ_INIT, "qzapi: qzOpenPort, error - wrong permissionMask!\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  const ApiLock lock;
  return openPortByMask(*portHandle, {userName, rxQueueSize, interfaceVersion, busType}, accessMask,
                        *permissionMask);
}

QZstatus qzCreatePort(uint32_t* portHandle, const char* userName, uint32_t rxQueueSize,
                      uint32_t interfaceVersion, uint32_t busType) {
  if (portHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *portHandle = QZ_INVALID_PORT_HANDLE;
  const ApiLock lock;
  return callGuarded(qzCoreCreatePort, *portHandle,
                     PortOpenParameters{userName, rxQueueSize, interfaceVersion, busType},
                     PortAccessType::index);
}

QZstatus qzAddChannelToPort(uint32_t portHandle, uint64_t selector, uint32_t wantInitAccess,
                            uint32_t* initAccessGranted, uint32_t busType) {
  const ApiLock lock;
  return callGuarded(qzCoreAddChannelToPort, portHandle, selector, wantInitAccess,
                     initAccessGranted, busType);
}

QZstatus qzFinalizePort(uint32_t portHandle) {
  const ApiLock lock;
  return callGuarded(qzCoreFinalizePortHandle, portHandle);
}

QZstatus qzClosePort(uint32_t portHandle) {
  const ApiLock lock;
  return callGuarded(qzCoreClosePort, portHandle);
}
