// Opening and closing networks, alone or around a shared receive queue.
#include "core/export_frame.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/application_name.h"
#include "ethernet/network_ports/network_port.h"
#include "ethernet/networks/network_list.h"
#include "kqzapi/network.h"

namespace {

QZstatus checkAccessType(const char* caller, uint32_t accessType) {
  if (isOneOf(accessType, {QZ_NET_ACCESS_TYPE_0, QZ_NET_ACCESS_TYPE_1})) return QZ_SUCCESS;
  TRACE(QZ_INIT, "%s, not supported accesType!\n", caller);
  return QZ_ERR_INVALID_PORT_ACCESS_TYPE;
}

// Makes and registers a port for the network of that name, as a member of `queue`. Without a
// queue the port is its own only member.
QZstatus createNetworkPort(const char* caller, std::string_view networkName, KNetPort* queue,
                           const char* applicationName, uint32_t queueSize, uint32_t& handle) {
  const auto found = networkMap().find(networkName);
  if (found == networkMap().end()) {
    TRACE(QZ_INIT, "%s, network not found!\n", caller);
    return QZ_ERR_NOT_FOUND;
  }
  if (found->second.configError != NetworkConfigError::none) {
    TRACE(QZ_INIT, "%s, network configuration error!\n", caller);
    return QZ_ERROR;
  }

  const NetPortType type =
      queue != nullptr ? NetPortType::addedNetwork : NetPortType::openingNetwork;
  bool created = false;
  hasMemoryFor([&] {
    NewPort port(std::make_unique<KNetPort>(type, &found->second, applicationName, queueSize));
    if (!port) return;
    (queue != nullptr ? *queue : *port).members.push_back(&*port);
    handle = port.keep();
    created = true;
  });
  if (created) return QZ_SUCCESS;
  TRACE(QZ_INIT, "%s, Cannot create network object!\n", caller);
  return QZ_ERR_NO_RESOURCES;
}

// With a barrier of its own, so that the caller can clean up after an exception too.
QZstatus setUp(KNetPort& port) {
  const QZstatus status = callGuarded([&] { return port.ethCoreSetupNetworkPort(); });
  if (status == QZ_SUCCESS) ethCoreSetApplicationName(port);
  return status;
}

QZstatus ethCoreCloseNetwork(uint32_t networkHandle) {
  using enum NetPortType;
  if (ethCoreGetPort(networkHandle, {openingNetwork, ownNetwork}) == nullptr)
    return QZ_ERR_INVALID_HANDLE;
  return ioPortClose(networkHandle);
}

QZstatus ethCoreOpenNetwork(const char* networkName, uint32_t* networkHandle,
                            const char* applicationName, uint32_t accessType, uint32_t queueSize) {
  constexpr const char* CALLER = "ethCoreOpenNetwork";
  if (networkName == nullptr || networkHandle == nullptr || applicationName == nullptr)
    return QZ_ERR_WRONG_PARAMETER;
  *networkHandle = QZ_NET_INVALID_HANDLE;
  uint32_t handle = QZ_NET_INVALID_HANDLE;
  QZstatus status = checkAccessType(CALLER, accessType);
  if (status == QZ_SUCCESS)
    status = createNetworkPort(CALLER, networkName, nullptr, applicationName, queueSize, handle);
  if (status != QZ_SUCCESS) return status;

  KNetPort& port = *ethCoreGetPort(handle);
  status = setUp(port);
  if (status != QZ_SUCCESS) {
    ethCoreCloseNetwork(handle);
    return status;
  }
  port.type = NetPortType::ownNetwork;
  *networkHandle = handle;
  return QZ_SUCCESS;
}

QZstatus ethCoreCreateReceiveQueue(uint32_t* queueHandle, const char* applicationName,
                                   uint32_t accessType, uint32_t queueSize) {
  if (queueHandle == nullptr || applicationName == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *queueHandle = QZ_NET_INVALID_HANDLE;
  const QZstatus status = checkAccessType("ethCoreCreateReceiveQueue", accessType);
  if (status != QZ_SUCCESS) return status;
  hasMemoryFor([&] {
    *queueHandle = ioPortRegister(
        std::make_unique<KNetPort>(NetPortType::createdQueue, nullptr, applicationName, queueSize));
  });
  return *queueHandle != QZ_NET_INVALID_HANDLE ? QZ_SUCCESS : QZ_ERR_NO_RESOURCES;
}

QZstatus ethCoreAddNetworkToReceiveQueue(const char* networkName, uint32_t queueHandle,
                                         uint32_t* networkHandle) {
  if (networkName == nullptr || networkHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  KNetPort* queue = ethCoreGetPendingQueuePort(queueHandle);
  if (queue == nullptr) return QZ_ERR_INVALID_HANDLE;
  const QZstatus status =
      createNetworkPort("ethCoreAddNetworkToReceiveQueue", networkName, queue,
                        queue->applicationName(), queue->getQueueSize(), *networkHandle);
  if (status != QZ_SUCCESS) queue->type = NetPortType::failedQueue;
  return status;
}

QZstatus ethCoreFinalizeReceiveQueue(uint32_t queueHandle) {
  KNetPort* queue = ethCoreGetPendingQueuePort(queueHandle);
  if (queue == nullptr) return QZ_ERR_INVALID_HANDLE;
  if (queue->members.empty()) return QZ_ERR_PORT_IS_OFFLINE;
  if (const QZstatus status = setUp(*queue); status != QZ_SUCCESS) {
    queue->type = NetPortType::failedQueue;
    return status;
  }
  for (KNetPort* member : queue->members) member->type = NetPortType::queuedNetwork;
  queue->type = NetPortType::finalizedQueue;
  return QZ_SUCCESS;
}

QZstatus ethCoreCloseReceiveQueue(uint32_t queueHandle) {
  using enum NetPortType;
  const KNetPort* queue = ethCoreGetPort(queueHandle, {createdQueue, failedQueue, finalizedQueue});
  if (queue == nullptr) return QZ_ERR_INVALID_HANDLE;

  // The ring goes with the first member's device. Some calls read it without the API lock, through
  // any of these handles, so all must have let go of it before.
  queue->setReceiveContext({});
  for (const KNetPort* member : queue->members) member->setReceiveContext({});
  for (const KNetPort* member : queue->members) ioPortClose(member->getPortHandle());
  return ioPortClose(queueHandle);
}

}  // namespace

QZstatus qzNetEthOpenNetwork(const char* networkName, uint32_t* networkHandle,
                             const char* applicationName, uint32_t accessType, uint32_t queueSize) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreOpenNetwork, networkName, networkHandle,
                                      applicationName, accessType, queueSize);
  return traceResult("qzNetEthOpenNetwork: ethCoreOpenNetwork", status);
}

QZstatus qzNetCloseNetwork(uint32_t networkHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreCloseNetwork, networkHandle);
  return traceResult("qzNetCloseNetwork: ethCoreCloseNetwork", status);
}

QZstatus qzNetEthCreateReceiveQueue(uint32_t* queueHandle, const char* applicationName,
                                    uint32_t accessType, uint32_t queueSize) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreCreateReceiveQueue, queueHandle, applicationName, accessType, queueSize);
  return traceResult("qzNetEthCreateReceiveQueue: ethCoreCreateReceiveQueue", status);
}

QZstatus qzNetEthAddNetworkToReceiveQueue(const char* networkName, uint32_t queueHandle,
                                          uint32_t* networkHandle) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(ethCoreAddNetworkToReceiveQueue, networkName, queueHandle, networkHandle);
  return traceResult("qzNetEthAddNetworkToReceiveQueue: ethCoreAddNetworkToReceiveQueue", status);
}

QZstatus qzNetEthFinalizeReceiveQueue(uint32_t queueHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreFinalizeReceiveQueue, queueHandle);
  return traceResult("qzNetEthFinalizeReceiveQueue: ethCoreFinalizeReceiveQueue", status);
}

QZstatus qzNetEthCloseReceiveQueue(uint32_t queueHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreCloseReceiveQueue, queueHandle);
  return traceResult("qzNetEthCloseReceiveQueue: ethCoreCloseReceiveQueue", status);
}
