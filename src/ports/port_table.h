// The table that owns all ports. A port's handle is its slot.
//
// Everything here is for callers that hold the API lock. Those that read a queue without it hold
// the handle's `RxGuard` instead, and keep to `ioPortIsReady` and `ioPortGetRxContext`.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/export_frame.h"
#include "core/process_wide.h"
#include "platform/critical_section.h"
#include "ports/io_port.h"

constexpr uint32_t PORT_COUNT = 256;

struct IoPortSlot {
  std::atomic<KIoPort*> port{nullptr};
  // The port's own, kept here too: a receive call finds them with one step less.
  const BusHooks* hooks = &NO_BUS_HOOKS;
  PortRxContext rxContext;  // Written under both the API lock and the guard.
  platform::CriticalSection guard{0};
};

using IoPortTable = std::array<IoPortSlot, PORT_COUNT>;

inline IoPortTable& ioPortTable() { return ProcessWide<IoPortTable>::get(); }

// While it is held, the handle's port is not closed and its queue is not flushed. It may be taken
// under the API lock, and again by its holder; its holder never waits for the API lock.
class RxGuard {
 public:
  explicit RxGuard(uint32_t portHandle) {
    if (portHandle < PORT_COUNT) lock_ = std::unique_lock(ioPortTable()[portHandle].guard);
  }

 private:
  std::unique_lock<platform::CriticalSection> lock_;
};

// Gives the port the lowest free handle. When there is none, destroys the port and answers
// QZ_INVALID_PORT_HANDLE.
uint32_t ioPortRegister(std::unique_ptr<KIoPort> port);

// Closes and destroys the port, and with it its notification event.
QZstatus ioPortClose(uint32_t portHandle);

// At unload: destroys all ports without closing them. Their devices are told nothing.
void ioPortTableFreeAll();

// Ready or not. Null when the handle names no port.
inline KIoPort* ioPortGet(uint32_t portHandle) {
  return portHandle < PORT_COUNT ? ioPortTable()[portHandle].port.load() : nullptr;
}

inline KIoPort* ioPortGetReady(uint32_t portHandle) {
  KIoPort* port = ioPortGet(portHandle);
  return port != nullptr && port->isReady() ? port : nullptr;
}

inline bool ioPortExists(uint32_t portHandle) { return ioPortGet(portHandle) != nullptr; }
inline bool ioPortIsReady(uint32_t portHandle) { return ioPortGetReady(portHandle) != nullptr; }

// Empty when the handle names no port, or a port without a queue.
inline PortRxContext ioPortGetRxContext(uint32_t portHandle) {
  return portHandle < PORT_COUNT ? ioPortTable()[portHandle].rxContext : PortRxContext{};
}

inline const BusHooks& ioPortGetHooks(uint32_t portHandle) {
  return portHandle < PORT_COUNT ? *ioPortTable()[portHandle].hooks : NO_BUS_HOOKS;
}

// 0 when the handle names no port.
inline uint64_t ioPortGetBusType(uint32_t portHandle) {
  const KIoPort* port = ioPortGet(portHandle);
  return port != nullptr ? port->getBusType() : 0;
}

QZstatus ioPortFinalize(uint32_t portHandle);

// QZ_ERR_INVALID_PORT unless the port is ready and of that version.
QZstatus checkInterfaceVersion(uint32_t portHandle, uint32_t version);

// Runs one operation of a ready port's driver interface, inside the exception barrier.
template <typename Operation, typename... Arguments>
QZstatus callDriverInterface(uint32_t portHandle, Operation operation, Arguments... arguments) {
  KIoPort* port = ioPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return callGuarded([&] { return (port->driverInterface().*operation)(arguments...); });
}

// A registered port that is still being set up. Unless it is kept, it is closed again, so that no
// failing step, and no exception, leaves half a port behind.
template <typename Port>
class NewPort {
 public:
  explicit NewPort(std::unique_ptr<Port> port)
      : port_(port.get()), portHandle_(ioPortRegister(std::move(port))) {}
  NewPort(const NewPort&) = delete;
  NewPort& operator=(const NewPort&) = delete;
  ~NewPort() { ioPortClose(portHandle_); }

  // False when the table was full.
  explicit operator bool() const { return portHandle_ != QZ_INVALID_PORT_HANDLE; }
  Port& operator*() const { return *port_; }
  Port* operator->() const { return port_; }

  // Answers the port's handle.
  uint32_t keep() { return std::exchange(portHandle_, QZ_INVALID_PORT_HANDLE); }

 private:
  Port* port_;
  uint32_t portHandle_;
};
