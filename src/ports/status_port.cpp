#include "ports/status_port.h"

#include <algorithm>

#include "core/export_frame.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t STATUS_IOCTL_ADD_PROVIDER = 0x80002170;
constexpr uint32_t STATUS_IOCTL_SET_TIME_SYNC_EVENT = 0x80002C78;

constexpr int32_t MIN_QUEUE_SIZE = 4096;
constexpr int32_t MAX_QUEUE_SIZE = 0x80000;

struct AddProviderRequest {
  uint32_t kind;
  uint32_t id;
  uint64_t reserved;
  char name[256];
};
static_assert(sizeof(AddProviderRequest) == 272);

struct TimeSyncEventRequest {
  uint64_t word0 = 1;
  platform::Handle event;
  uint8_t reserved[16]{};
};
static_assert(sizeof(TimeSyncEventRequest) == 32);

QZstatus checkProviderKind(uint32_t kind, const char* name) {
  if (kind == QZ_STATUS_PROVIDER_NAMED)
    return name != nullptr ? QZ_SUCCESS : QZ_ERR_WRONG_PARAMETER;
  return kind == QZ_STATUS_PROVIDER_UNNAMED && name == nullptr ? QZ_SUCCESS
                                                               : QZ_ERR_NOT_IMPLEMENTED;
}

QZstatus qzCoreAddStatusProviderToPort(uint32_t portHandle, uint32_t kind, const char* name,
                                       uint32_t id) {
  KStatusIoPort* port = statusIoPortGet(portHandle);
  return port != nullptr ? port->statusIoPortAddProvider(kind, name, id) : QZ_ERR_WRONG_PARAMETER;
}

}  // namespace

// The driver takes the event, but there is no queue for it to stand for.
QZstatus KStatusIoCommonDriverIf::setNotificationHandle(QZhandle* event, uint32_t queueLevel) {
  const QZstatus status =
      canio_set_notification_event(port_.getReceiveHandle(), fromPublicHandle(*event), queueLevel);
  return status != QZ_SUCCESS ? status : QZ_ERR_INVALID_HANDLE;
}

KStatusIoPort::KStatusIoPort(uint32_t queueSize) : KDriverObjectPort(KIND) {
  interfaceVersion_ = QZ_INTERFACE_VERSION_4;
  busType_ = QZ_BUS_STATUS;
  setQueueSize(static_cast<uint32_t>(
      std::clamp(static_cast<int32_t>(queueSize), MIN_QUEUE_SIZE, MAX_QUEUE_SIZE)));
}

void KStatusIoPort::abandon() {
  KDriverObjectPort::abandon();
  timeSyncEvent_.release();
}

QZstatus KStatusIoPort::statusIoPortAttachProviders() {
  objects_ = canio_enum_status_port_interfaces();
  if (objects_.empty()) return QZ_ERR_HW_NOT_PRESENT;
  for (const auto& provider : objects_) provider->open();
  return QZ_SUCCESS;
}

QZstatus KStatusIoPort::statusIoPortAddProvider(uint32_t kind, const char* name, uint32_t id) {
  if (state_ != PortState::created) return QZ_ERR_INVALID_ACCESS;
  if (const QZstatus status = checkProviderKind(kind, name); status != QZ_SUCCESS) return status;
  AddProviderRequest request{kind, id, 0, {}};
  if (id == 0 || (name != nullptr && !copyText(request.name, name))) return QZ_ERR_WRONG_PARAMETER;

  QZstatus status = QZ_ERR_NOT_IMPLEMENTED;
  for (const auto& provider : objects_) {
    if (provider->isOpen())
      status = provider->ioctl(exchanging(STATUS_IOCTL_ADD_PROVIDER, request));
    if (status == QZ_SUCCESS) break;
  }
  return status;
}

QZstatus KStatusIoPort::finalize() {
  if (state_ != PortState::created) return QZ_ERR_INVALID_ACCESS;
  for (const auto& provider : objects_) {
    if (!provider->isOpen()) continue;
    if (provider->request() != QZ_SUCCESS) return QZ_ERR_NOT_ALLOWED;
    if (!hasReceiveHandle()) setReceiveHandle(provider->handle());
  }
  state_ = PortState::finalized;
  return QZ_SUCCESS;
}

QZstatus KStatusIoPort::statusIoPortCreateNotificationEvent(QZhandle* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (!isReady() || timeSyncEvent_) return QZ_ERR_INVALID_ACCESS;
  platform::UniqueHandle created = platform::createEvent();
  if (!created) return QZ_ERR_NO_RESOURCES;

  TimeSyncEventRequest request{.event = created.get()};
  QZstatus status = QZ_ERR_INVALID_ACCESS;
  for (const auto& provider : objects_) {
    status = provider->ioctl(exchanging(STATUS_IOCTL_SET_TIME_SYNC_EVENT, request));
    if (status != QZ_SUCCESS) continue;
    *event = toPublicHandle(created.get());
    timeSyncEvent_ = std::move(created);
    break;
  }
  return status;
}

QZstatus statusIoPortCreate(uint32_t& portHandle, uint32_t queueSize) {
  std::unique_ptr<KStatusIoPort> built;
  if (!hasMemoryFor([&] { built = std::make_unique<KStatusIoPort>(queueSize); }))
    return QZ_ERR_NO_RESOURCES;
  NewPort port(std::move(built));
  if (!port) return QZ_ERROR;
  if (const QZstatus status = port->statusIoPortAttachProviders(); status != QZ_SUCCESS)
    return status;
  portHandle = port.keep();
  return QZ_SUCCESS;
}

QZstatus qzAddStatusProviderToPort(uint32_t portHandle, uint32_t kind, const char* name,
                                   uint32_t id) {
  const ApiLock lock;
  return callGuarded(qzCoreAddStatusProviderToPort, portHandle, kind, name, id);
}

QZstatus qzStatusReceive(uint32_t portHandle, s_qz_status_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const RxGuard guard(portHandle);
  return callGuarded(ethCoreReceive, portHandle, writableBytesOf(*event));
}
