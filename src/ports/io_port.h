// What all kinds of port have in common.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/queues/fifo.h"
#include "core/queues/rx_queue.h"
#include "ports/bus_hooks.h"
#include "ports/driver_interface.h"
#include "ports/notification_event.h"

// The driver's queue that a port reads. At most one is set. It is mapped until its device closes.
struct PortRxContext {
  s_canio_rx_queue* ring = nullptr;
  c_fifo* fifo = nullptr;
};

// Each class of port names its own in a constant `KIND`, which spares look-ups a run-time cast.
enum class PortKind { channels, network, status, clock };

// The bits of `rxModeFlags`: the ways in which a driver may fill the port's queue. The last one
// only works while all channels are on one device.
constexpr uint32_t RX_MODE_1 = 0x1;
constexpr uint32_t RX_MODE_2 = 0x2;
constexpr uint32_t RX_MODE_4 = 0x4;

constexpr uint64_t BUS_TYPE_FLAGS = QZ_BUS_FLAG_NO_CHANNELS | QZ_BUS_FLAG_RAW;

// Used under the API lock, with one exception: see `isReady`.
class KIoPort {
 public:
  KIoPort(const KIoPort&) = delete;
  KIoPort& operator=(const KIoPort&) = delete;
  virtual ~KIoPort() = default;

  // Closes the port's devices. Must not throw.
  virtual void close() = 0;
  virtual QZstatus finalize() = 0;
  // Also called under the port's `RxGuard` alone, so whatever it reads must be atomic, or be
  // written before an atomic that it reads first.
  virtual bool isReady() const = 0;
  virtual KCommonDriverInterface& driverInterface() = 0;
  // At unload, in place of `close`: the application's open ports are left open, so the port must
  // let go of every handle that its destructor would close.
  virtual void abandon() { notificationEvent_.abandon(); }

  PortKind kind() const { return kind_; }
  uint32_t getPortHandle() const { return portHandle_; }
  uint32_t getInterfaceVersion() const { return interfaceVersion_; }
  // With the flags that the port was created with.
  uint64_t getBusType() const { return busType_; }
  const BusHooks& hooks() const { return *hooks_; }
  NotificationEvent& notificationEvent() { return notificationEvent_; }

  // Whether the operations on all open ports include this one.
  bool isOpened() const { return opened_; }
  void setOpened() { opened_ = true; }

  // The device whose queue the port reads. The port holds it elsewhere; this is only a copy.
  platform::Handle getReceiveHandle() const { return receiveHandle_; }
  void setReceiveHandle(platform::Handle handle) { receiveHandle_ = handle; }
  bool hasReceiveHandle() const { return receiveHandle_ != platform::Handle::invalid; }

  uint32_t getQueueSize() const { return queueSize_; }
  void setQueueSize(uint32_t size) { queueSize_ = size; }

  // For a registered port. An empty context waits for a reader that is at work, and shuts out the
  // next: it must be set before the queue's device is closed.
  void setReceiveContext(const PortRxContext& context) const;

 protected:
  explicit KIoPort(PortKind kind) : kind_(kind) {}

  uint32_t interfaceVersion_ = 0;
  uint64_t busType_ = 0;
  const BusHooks* hooks_ = &NO_BUS_HOOKS;
  uint32_t rxModeFlags_ = 0;
  bool appTimeSync_ = false;  // The library's switch, as it was when the port was opened.

 private:
  friend uint32_t ioPortRegister(std::unique_ptr<KIoPort> port);

  PortKind kind_;
  uint32_t portHandle_ = QZ_INVALID_PORT_HANDLE;
  bool opened_ = false;
  platform::Handle receiveHandle_ = platform::Handle::invalid;
  uint32_t queueSize_ = 0;
  NotificationEvent notificationEvent_;
};

// Null for no port, and for one of another kind.
template <typename Port>
Port* portAs(KIoPort* port) {
  return port != nullptr && port->kind() == Port::KIND ? static_cast<Port*>(port) : nullptr;
}

// The life of a port that is built in steps.
enum class PortState { created = 1, failed = 2, finalized = 3 };
