// Reading and setting the properties of PTP clocks and ports.
#include <algorithm>

#include "core/io/device_request.h"
#include "ethernet/ptp/open_clocks.h"
#include "ethernet/ptp/property_checks.h"

namespace {

// What tells the requests for a clock from those for a port.
struct OwnerKind {
  uint32_t getCode;
  uint32_t setCode;
  const char* name;
  const char* idName;
};

constexpr OwnerKind CLOCK{0x8004201C, 0x80042018, "clock", "clockId"};
constexpr OwnerKind PORT{0x80042024, 0x80042020, "port", "ptpPortFwHandle"};

struct PropertyName {
  uint32_t ownerId;  // The clock's number, or the driver's id of the port.
  uint32_t propertyId;
  uint32_t group;
};

struct GetPropertyBlock {
  PropertyName name;
  uint32_t capacity = QZ_PTP_MAX_PROPERTY_SIZE;
  uint32_t parameter;
  uint32_t length = 0;
  uint8_t reserved24[64]{};
  uint8_t data[QZ_PTP_MAX_PROPERTY_SIZE]{};
  uint32_t reserved344 = 0;
};
static_assert(sizeof(GetPropertyBlock) == 348);

struct SetPropertyRequest {
  PropertyName name;
  uint32_t length;
  uint32_t parameter;
  uint8_t reserved20[64]{};
  std::byte data[QZ_PTP_MAX_PROPERTY_SIZE]{};
  uint32_t reserved340 = 0;
};
static_assert(sizeof(SetPropertyRequest) == 344);

// One property of one clock or port, on behalf of `caller`.
struct PropertyAccess {
  const char* caller;
  const OwnerKind& kind;
  const EthPortAddress& address;
  PropertyName name;
  uint32_t parameter;

  QZstatus get(void* data, uint32_t& size) const {
    GetPropertyBlock block{.name = name, .parameter = parameter};
    if (const QZstatus status = send("get", exchanging(kind.getCode, block)); status != QZ_SUCCESS)
      return status;
    const std::span value = firstOf(block.data, block.length);
    const bool fits = value.size() <= size;
    size = static_cast<uint32_t>(value.size());
    if (!fits) return QZ_ERR_INSUFFICIENT_BUFFER;
    std::ranges::copy(value, static_cast<uint8_t*>(data));
    return QZ_SUCCESS;
  }

  // The value has passed its check, and so fits the block.
  QZstatus set(std::span<const std::byte> value) const {
    SetPropertyRequest request{name, static_cast<uint32_t>(value.size()), parameter};
    std::ranges::copy(value, request.data);
    return send("set", exchanging(kind.setCode, request));
  }

  QZstatus send(const char* verb, const DeviceRequest& request) const {
    EthPortDevice device;
    if (const QZstatus status = findPortDevice(caller, address, device); status != QZ_SUCCESS)
      return status;
    const QZstatus status = canioIoctl(device.handle, request);
    if (status != QZ_SUCCESS) {
      TRACE_PTP_ERROR("%s failed to %s PTP %s property for %s = %u \n", caller, verb, kind.name,
                      kind.idName, name.ownerId);
    }
    return status;
  }
};

PropertyAccess propertyOf(const char* caller, const UserClock& clock, uint32_t propertyId,
                          uint32_t group, uint32_t parameter) {
  return {caller, CLOCK, clock, {clock.id.number, propertyId, group}, parameter};
}

PropertyAccess propertyOf(const char* caller, const PtpPort& port, uint32_t propertyId,
                          uint32_t parameter) {
  const PropertyName name{port.driverPortId, propertyId, QZ_PTP_PORT_PROPERTY_GROUP};
  return {caller, PORT, port, name, parameter};
}

QZstatus ethCoreTsPtpGetClockProperty(uint32_t clockHandle, uint32_t propertyId, uint32_t group,
                                      void* data, uint32_t* size, uint32_t parameter) {
  if (data == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;
  return propertyOf(__func__, *clock, propertyId, group, parameter).get(data, *size);
}

QZstatus ethCoreTsPtpGetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, void* data,
                                     uint32_t* size, uint32_t parameter) {
  if (data == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const std::optional<PtpPort> port = findPtpPort(__func__, ptpPortHandle);
  if (!port) return QZ_ERR_WRONG_PARAMETER;
  return propertyOf(__func__, *port, propertyId, parameter).get(data, *size);
}

QZstatus ethCoreTsPtpSetClockProperty(uint32_t clockHandle, uint32_t propertyId, uint32_t group,
                                      const void* data, uint32_t size, uint32_t parameter) {
  if (data == nullptr || size == 0) return QZ_ERR_WRONG_PARAMETER;
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;

  const std::span value(static_cast<const std::byte*>(data), size);
  if (const QZstatus status = checkClockProperty(propertyId, group, value); status != QZ_SUCCESS) {
    TRACE_PTP_ERROR("%s failed sanity check for prop %d with status = %u\n", __func__, propertyId,
                    status);
    return QZ_ERR_WRONG_PARAMETER;
  }
  return propertyOf(__func__, *clock, propertyId, group, parameter).set(value);
}

QZstatus ethCoreTsPtpSetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, const void* data,
                                     uint32_t size, uint32_t parameter) {
  if (data == nullptr || size == 0) return QZ_ERR_WRONG_PARAMETER;
  const std::optional<PtpPort> port = findPtpPort(__func__, ptpPortHandle);
  if (!port) return QZ_ERR_WRONG_PARAMETER;

  const std::span value(static_cast<const std::byte*>(data), size);
  if (const QZstatus status = checkPortProperty(propertyId, value); status != QZ_SUCCESS) {
    TRACE_PTP_ERROR("%s failed sanity check with status = %u\n", __func__, status);
    return QZ_ERR_WRONG_PARAMETER;
  }
  return propertyOf(__func__, *port, propertyId, parameter).set(value);
}

}  // namespace

QZstatus qzNetTsPtpGetClockProperty(uint32_t clockHandle, uint32_t propertyId,
                                    uint32_t propertyGroup, void* data, uint32_t* size,
                                    uint32_t propertyParam) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpGetClockProperty, clockHandle, propertyId, propertyGroup, data,
                     size, propertyParam);
}

QZstatus qzNetTsPtpGetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, void* data,
                                   uint32_t* size, uint32_t propertyParam) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpGetPortProperty, ptpPortHandle, propertyId, data, size,
                     propertyParam);
}

QZstatus qzNetTsPtpSetClockProperty(uint32_t clockHandle, uint32_t propertyId,
                                    uint32_t propertyGroup, const void* data, uint32_t size,
                                    uint32_t propertyParam) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpSetClockProperty, clockHandle, propertyId, propertyGroup, data,
                     size, propertyParam);
}

QZstatus qzNetTsPtpSetPortProperty(uint32_t ptpPortHandle, uint32_t propertyId, const void* data,
                                   uint32_t size, uint32_t propertyParam) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpSetPortProperty, ptpPortHandle, propertyId, data, size,
                     propertyParam);
}
