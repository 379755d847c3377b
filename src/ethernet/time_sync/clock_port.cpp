/*
 * Talks to the single driver object of the time-synchronisation service by exchanging blocks of
 * fixed layout with it. connect() must come first, since it fills the object list that the other
 * methods use. Then openOnDomain() or setHwSyncClockConfiguration() moves the port to the
 * finalized state. Time queries and the restart of the PTP client pass through sendWhenReady(),
 * which refuses them until that state is reached.
 */
#include "ethernet/time_sync/clock_port.h"

#include <algorithm>

#include "core/io/channel_requests.h"
#include "core/text.h"

namespace {

constexpr uint32_t TS_IOCTL_SET_HW_SYNC_CONFIG = 0x80002C50;
constexpr uint32_t TS_IOCTL_OPEN_CLOCK = 0x80002C54;
constexpr uint32_t TS_IOCTL_GET_CURRENT_TIME = 0x80002C60;
constexpr uint32_t TS_IOCTL_GET_DOMAIN_TIME = 0x80002C64;
constexpr uint32_t TS_IOCTL_RESTART_PTP_CLIENT = 0x80002C74;

struct OpenClockRequest {
  char domainName[32]{};
  uint32_t clockType = QZ_TS_CLOCK_TYPE;
  uint32_t apiVersion = QZ_TS_API_VERSION;
  uint8_t reserved[36]{};
};
// 32 + 4 + 4 + 36 bytes. The assertions on the blocks catch a change of member or padding that
// would shift what the driver reads.
static_assert(sizeof(OpenClockRequest) == 76);

// The numbers in the member names are byte offsets: words at 44, 48 and 52 (the mode word), then
// 16 bytes from 56 up to 72.
struct HwSyncConfigRequest {
  uint8_t bytes0[44]{};
  uint32_t word44 = 2;
  uint32_t word48;
  uint32_t modeWord;
  uint8_t bytes56[16]{};
};
static_assert(sizeof(HwSyncConfigRequest) == 72);

#pragma pack(push, 4)
// Packed to 4 bytes so that refTime follows the mode word at offset 4. Where uint64_t is aligned
// to 8, it would otherwise move to offset 8 and the block would grow from 24 to 32 bytes.
struct CurrentTimeBlock {
  uint32_t modeWord;
  uint64_t refTime = 0;
  uint64_t slaveTime = 0;
  uint32_t reserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(CurrentTimeBlock) == 24);

struct DomainTimeBlock {
  uint32_t modeWord;
  uint32_t reserved4 = 0;
  s_qz_ts_domain_time domainTime{};
  uint32_t reserved76 = 0;
  uint64_t slaveTime = 0;
};
static_assert(sizeof(DomainTimeBlock) == 88);

}  // namespace

// The event is attached to the port's receive handle, which connect() sets for a clock port. The
// pointer is dereferenced, so it must not be null.
QZstatus KTssIoCommonDriverIf::setNotificationHandle(QZhandle* event, uint32_t queueLevel) {
  return canio_set_notification_event(port_.getReceiveHandle(), fromPublicHandle(*event),
                                      queueLevel);
}

QZstatus KTssClockIoPort::connect() {
  objects_ = canio_enum_time_sync_interfaces();
  if (objects_.empty()) return QZ_ERR_HW_NOT_PRESENT;
  // With several providers there is no rule for choosing one, so the port takes none of them.
  if (objects_.size() > 1) return QZ_ERROR;
  KCanioDriverObject& provider = *objects_.front();
  const QZstatus status = provider.open();
  setReceiveHandle(provider.handle());
  return status == QZ_SUCCESS ? provider.request() : status;
}

// Needs a successful connect(), because the first driver object is used directly. State and mode
// word change only after the driver has accepted the domain, so a failure leaves the port as it
// was.
QZstatus KTssClockIoPort::openOnDomain(const char* domainName) {
  OpenClockRequest request;
  if (!copyText(request.domainName, domainName)) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status = objects_.front()->ioctl(exchanging(TS_IOCTL_OPEN_CLOCK, request));
  if (status != QZ_SUCCESS) return status;
  modeWord_ = QZ_TS_API_VERSION;
  state_ = PortState::finalized;
  return QZ_SUCCESS;
}

// Accepts only a port still in the created state, which makes it an alternative to openOnDomain()
// and not a step after it.
QZstatus KTssClockIoPort::setHwSyncClockConfiguration(const s_qz_ts_hw_sync_config& config) {
  if (const QZstatus status = checkState(PortState::created); status != QZ_SUCCESS) return status;
  HwSyncConfigRequest request{.word48 = config.word44, .modeWord = modeWord_};
  std::ranges::copy(config.bytes0, request.bytes0);
  std::ranges::copy(config.bytes48, request.bytes56);
  // Must come before the sending, since sendWhenReady() refuses a port that is not finalized.
  state_ = PortState::finalized;
  return sendWhenReady(exchanging(TS_IOCTL_SET_HW_SYNC_CONFIG, request));
}

QZstatus KTssClockIoPort::getCurrentTime(uint64_t& refTime, uint64_t& slaveTime) const {
  CurrentTimeBlock block{modeWord_};
  const QZstatus status = sendWhenReady(exchanging(TS_IOCTL_GET_CURRENT_TIME, block));
  if (status != QZ_SUCCESS) return status;
  // Written on success only, so a failure leaves the caller's two values alone.
  refTime = block.refTime;
  slaveTime = block.slaveTime;
  return QZ_SUCCESS;
}

QZstatus KTssClockIoPort::getDomainTime(s_qz_ts_domain_time& domainTime,
                                        uint64_t& slaveTime) const {
  // Cleared before the request: after a failure the domain time is empty, while slaveTime still
  // holds the caller's value.
  domainTime = {};
  DomainTimeBlock block{modeWord_};
  const QZstatus status = sendWhenReady(exchanging(TS_IOCTL_GET_DOMAIN_TIME, block));
  if (status != QZ_SUCCESS) return status;
  domainTime = block.domainTime;
  slaveTime = block.slaveTime;
  return QZ_SUCCESS;
}

QZstatus KTssClockIoPort::restartPtpClient() const {
  uint32_t block = modeWord_;
  return sendWhenReady(exchanging(TS_IOCTL_RESTART_PTP_CLIENT, block));
}

QZstatus KTssClockIoPort::checkState(PortState required) const {
  // Asked before the state, so a port that found no provider reports missing hardware and not a
  // wrong order of calls.
  if (objects_.empty()) return QZ_ERR_HW_NOT_PRESENT;
  return state_ == required ? QZ_SUCCESS : QZ_ERR_INVALID_ACCESS;
}

QZstatus KTssClockIoPort::sendWhenReady(const DeviceRequest& request) const {
  const QZstatus status = checkState(PortState::finalized);
  return status == QZ_SUCCESS ? objects_.front()->ioctl(request) : status;
}
