#include "ports/port_table.h"

namespace {

// Afterwards no reader can find the port or its queue.
std::unique_ptr<KIoPort> takeOutOfTable(uint32_t portHandle) {
  const RxGuard guard(portHandle);
  IoPortSlot& slot = ioPortTable()[portHandle];
  slot.rxContext = {};
  slot.hooks = &NO_BUS_HOOKS;
  return std::unique_ptr<KIoPort>(slot.port.exchange(nullptr));
}

}  // namespace

void KIoPort::setReceiveContext(const PortRxContext& context) const {
  if (portHandle_ >= PORT_COUNT) return;
  const RxGuard guard(portHandle_);
  ioPortTable()[portHandle_].rxContext = context;
}

uint32_t ioPortRegister(std::unique_ptr<KIoPort> port) {
  for (uint32_t portHandle = 0; portHandle < PORT_COUNT; ++portHandle) {
    IoPortSlot& slot = ioPortTable()[portHandle];
    KIoPort* empty = nullptr;
    if (slot.port.compare_exchange_strong(empty, port.get())) {
      slot.hooks = &port->hooks();
      port.release()->portHandle_ = portHandle;
      return portHandle;
    }
  }
  return QZ_INVALID_PORT_HANDLE;
}

QZstatus ioPortClose(uint32_t portHandle) {
  if (!ioPortExists(portHandle)) return QZ_ERR_INVALID_PORT;
  takeOutOfTable(portHandle)->close();
  return QZ_SUCCESS;
}

void ioPortTableFreeAll() {
  // Without the guards: when the process ends, a thread may have been killed while it held one.
  for (IoPortSlot& slot : ioPortTable()) {
    slot.rxContext = {};
    slot.hooks = &NO_BUS_HOOKS;
    if (const std::unique_ptr<KIoPort> port{slot.port.exchange(nullptr)}) port->abandon();
  }
}

QZstatus ioPortFinalize(uint32_t portHandle) {
  KIoPort* port = ioPortGet(portHandle);
  return port != nullptr ? port->finalize() : QZ_ERR_INVALID_PORT;
}

QZstatus checkInterfaceVersion(uint32_t portHandle, uint32_t version) {
  const KIoPort* port = ioPortGetReady(portHandle);
  return port != nullptr && port->getInterfaceVersion() == version ? QZ_SUCCESS
                                                                   : QZ_ERR_INVALID_PORT;
}
