#include "sim/drivers/time_sync/service.h"

#include <algorithm>

#include "sim/drivers/status_ports.h"
#include "sim/machine/clock.h"

namespace sim {
namespace {

enum Code : uint32_t {
  LIST_CLOCKS = 0x80002C2C,
  LIST_SUB_ENTRIES = 0x80002C30,
  OPEN_CLOCK = 0x80002C54,
  CURRENT_TIME = 0x80002C60,
  DOMAIN_TIME = 0x80002C64,
  RESTART_PTP_CLIENT = 0x80002C74,
};

constexpr size_t ENTRY_SIZE = 588;
constexpr const char* DEFAULT_DOMAIN = "qzDefaultTimeDomain";

struct ClockUser {
  uint32_t apiVersion = 0;  // Until the handle is open on a domain.
};

// Every request of a clock port starts with the version that opened it.
Handler onOpenClock(Handler handler) {
  return [handler = std::move(handler)](Request& request) {
    const uint32_t version = request.file.state<ClockUser>().apiVersion;
    if (version == 0 || request.in.u32(0) != version) return request.fail(error::INVALID_PARAMETER);
    handler(request);
  };
}

}  // namespace

TimeSyncService::TimeSyncService()
    : master(Bytes(44).setU32(0, 2).setU64(4, 0x0807060504030201)),
      device_(addDevice(
          {.attachment = Attachment::none, .driver = "simsync", .hwType = 110, .channels = 0})),
      provider_(addTimeSyncProvider(device_)) {
  serveClockList(addStatusPort(device_));
  serveClockPorts();
}

Bytes& TimeSyncService::addClock(Device& device) {
  const Lock lock;
  const DevicePlan& plan = device.plan();
  device.clockIdentity = Bytes(44).setU32(0, 1).setU32(4, plan.articleNumber);
  device.clockIdentity.setU32(8, device.card.u32(116)).setU32(12, 1);

  Bytes& entry = clocks_.emplace_back(ENTRY_SIZE);
  entry.setU32(4, plan.hwType).setU32(8, device.card.u32(112));
  entry.setBytes(16, device.clockIdentity).setBytes(104, master);
  entry.setU32(148, 2).setU32(152, 1).setU32(156, 37).setU32(160, 8);
  return entry.setU32(300, 7).setText(348, DEFAULT_DOMAIN);
}

void TimeSyncService::serveClockList(DeviceObject& statusPort) {
  statusPort.on(LIST_CLOCKS, 36, 37668, [this](Request& request) {
    const size_t count = std::min<size_t>(clocks_.size(), request.in.u32(0));
    request.out.setU32(0, static_cast<uint32_t>(clocks_.size()));
    for (size_t index = 0; index < count; ++index)
      request.out.setBytes(36 + index * ENTRY_SIZE, clocks_[index]);
  });
  statusPort.on(LIST_SUB_ENTRIES, 80, 1104, [](Request& request) { request.out.setU32(44, 0); });
}

void TimeSyncService::serveClockPorts() {
  provider_.on(OPEN_CLOCK, 76, 76, [](Request& request) {
    request.file.state<ClockUser>().apiVersion = request.in.u32(36);
  });
  provider_.on(CURRENT_TIME, 24, 24, onOpenClock([this](Request& request) {
                 request.out.setU64(4, now() + referenceLead).setU64(12, now());
               }));
  provider_.on(DOMAIN_TIME, 88, 88, onOpenClock([this](Request& request) {
                 request.out.setU64(8, now() + referenceLead).setU64(80, now());
               }));
  provider_.on(RESTART_PTP_CLIENT, 4, 4, onOpenClock([](Request& /*request*/) {}));
}

TimeSyncService& addTimeSyncService() { return make<TimeSyncService>(); }

}  // namespace sim
