// The port of an open network, or of a receive queue that several networks share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "core/lookup_table.h"
#include "ethernet/networks/segment.h"
#include "ports/port_table.h"

class KNetPort;

class KNetCommonDriverIf final : public KCommonDriverInterface {
 public:
  explicit KNetCommonDriverIf(KNetPort& port) : port_(port) {}

  QZstatus setTimerRate(uint32_t rate) override;
  QZstatus setTimerRateAndChannel(uint64_t* selector, uint32_t* rate) override;
  QZstatus ResetClock() override;
  QZstatus collectResetClocks(ResetClockMap& clocks) override;
  QZstatus generateSyncPulse(uint64_t selector) override;
  QZstatus setNotification(QZhandle* event, uint32_t queueLevel) override;
  QZstatus setNotificationHandle(QZhandle* event, uint32_t queueLevel) override;
  void setApplicationTimeSync(bool on) override;

 private:
  KNetPort& port_;
};

enum class NetPortType {
  createdQueue = 1,  // Networks may be added.
  failedQueue,       // Can only be closed.
  finalizedQueue,
  addedNetwork,   // Of a queue that is not finalized.
  queuedNetwork,  // Of a finalized queue.
  openingNetwork,
  ownNetwork,  // With a queue of its own.
};

class KNetPort final : public KIoPort {
 public:
  static constexpr PortKind KIND = PortKind::network;
  static constexpr size_t MAX_NAME_LENGTH = 60;

  // A queue has no network. A network is copied, so that a later discovery cannot change it.
  KNetPort(NetPortType initialType, const KNetwork* network, std::string_view applicationName,
           uint32_t queueSize);

  void close() override;
  QZstatus finalize() override { return QZ_ERR_NOT_IMPLEMENTED; }
  bool isReady() const override { return true; }
  KCommonDriverInterface& driverInterface() override { return driverInterface_; }
  void abandon() override;

  const char* applicationName() const { return applicationName_; }
  // Expires when the port is closed.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  // Opens the segments of all members, and links them to one queue. After a failure they are open
  // as far as it got, until their ports are closed.
  QZstatus ethCoreSetupNetworkPort();

  NetPortType type;
  std::vector<KNetSegment> segments;
  // The networks whose events arrive in this port's queue. They are closed with it, never before.
  std::vector<KNetPort*> members;

 private:
  QZstatus ethCoreOpenSegments();
  QZstatus ethCoreSetupReceiveQueue();

  KNetCommonDriverIf driverInterface_{*this};
  char applicationName_[MAX_NAME_LENGTH + 1]{};
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

// Each look-up answers null for a handle of anything else.

inline KNetPort* ethCoreGetPort(uint32_t handle) { return portAs<KNetPort>(ioPortGet(handle)); }

inline KNetPort* ethCoreGetPort(uint32_t handle, std::initializer_list<NetPortType> types) {
  KNetPort* port = ethCoreGetPort(handle);
  return port != nullptr && isOneOf(port->type, types) ? port : nullptr;
}

// An open network. It has at least one segment.
inline KNetPort* ethCoreGetNetworkPort(uint32_t handle) {
  return ethCoreGetPort(handle, {NetPortType::queuedNetwork, NetPortType::ownNetwork});
}

// The owner of a queue that can be read.
inline KNetPort* ethCoreGetQueuePort(uint32_t handle) {
  return ethCoreGetPort(handle, {NetPortType::finalizedQueue, NetPortType::ownNetwork});
}

inline KNetPort* ethCoreGetPendingQueuePort(uint32_t handle) {
  return ethCoreGetPort(handle, {NetPortType::createdQueue});
}
