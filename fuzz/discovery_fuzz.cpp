// What devices say about themselves, their channels and their clocks, through every snapshot.

#include <memory>

#include "fuzz/harness.h"
#include "sim/drivers/remote/carrier.h"
#include "sim/drivers/time_sync/service.h"

namespace fuzz {
namespace {

void takeClassicSnapshot(QZstatus (*take)(s_qz_classic_drv_config*)) {
  s_qz_classic_drv_config config;
  if (!SOUND(take(&config))) return;
  require(config.channelCount <= QZ_CLASSIC_MAX_CHANNELS, "the channels fit the snapshot");
  // The whole array is checked, not just the first `channelCount` entries, so unused ones must
  // hold terminated texts as well.
  for (const auto& channel : config.channel) {
    requireTerminated(channel.name);
    requireTerminated(channel.transceiverName);
  }
}

void takeExtendedSnapshot(uint32_t deviceRoom, uint32_t channelRoom) {
  std::vector<s_qz_ex_device_drv_config> devices(deviceRoom);
  std::vector<s_qz_ex_channel_drv_config> channels(channelRoom);
  s_qz_ex_drv_config_header header{};
  // The counts go in as the room there is, and must come back no larger.
  header.deviceCount = deviceRoom;
  header.channelCount = channelRoom;
  // Not SOUND, since arrays that are too small may be refused even on a sound machine. The vectors
  // may be empty here: `sizeof` does not evaluate `devices[0]`.
  if (qzGetDriverConfigEx(&header, devices.data(), sizeof devices[0], channels.data(),
                          sizeof channels[0]) != QZ_SUCCESS)
    return;
  require(header.deviceCount <= deviceRoom && header.channelCount <= channelRoom,
          "the counts stay within the arrays");
  // Entries that the call leaves alone are zero from the vector, and pass as empty texts.
  for (const auto& device : devices) requireTerminated(device.name);
  for (const auto& channel : channels) requireTerminated(channel.transceiverName);
}

void usePortAndListIt() {
  uint32_t port = 0;
  uint64_t permission = 3;
  if (!SOUND(qzOpenPort(&port, "fuzz", 3, &permission, 256, 3, QZ_BUS_CAN))) return;
  SOUND(qzActivateChannel(port, 3, QZ_BUS_CAN, QZ_ACTIVATE_RESET_CLOCK));
  char version[16];
  qzGetChannelVersionInfo(port, 1, version, sizeof version);
  uint32_t timeScale = 0;
  uint32_t leapSeconds[2];
  TsClockUuid master;
  TsClockUuid own;
  uint64_t offset = 0;
  qzTsGetStatus(port, 1, &timeScale, leapSeconds, &master, &own);
  qzTsResetClocks(port, &timeScale, leapSeconds, &master, &offset);

  // Listed while the port is still open. The head is kept apart from the loop's `entry`, because
  // the whole list is freed through it.
  s_canio_app_info* applications = qzBuildAppInfoList();
  for (const auto* entry = applications; entry != nullptr; entry = entry->next)
    requireTerminated(entry->name);
  qzDeleteAppInfoList(applications);
  qzClosePort(port);
}

void useStatusPorts() {
  uint32_t handle = 0;
  if (SOUND(qzCreatePort(&handle, "fuzz", 0, 4, QZ_BUS_STATUS))) {
    // The port is closed whether or not this succeeds, since the harness takes a handle left open
    // for a finding.
    SOUND(qzFinalizePort(handle));
    qzClosePort(handle);
  }
  // `handle` is free for reuse: the port, if there was one, is closed by now.
  if (!SOUND(qzTsCreateClock(&handle, QZ_TS_DEFAULT_DOMAIN, QZ_TS_CLOCK_TYPE, QZ_TS_API_VERSION)))
    return;
  s_qz_ts_domain_time domainTime;
  uint64_t localTime = 0;
  SOUND(qzTsGetDomainTime(handle, &domainTime, &localTime));
  qzTsDestroyClock(handle);
}

}  // namespace

void buildMachine() {
  // The mix gives the snapshots several kinds of attachment to follow: the default one, one
  // through an interface, one from the registry, and devices behind the channels of two carriers.
  sim::Device& first = sim::addDevice();
  sim::Device& carrier = sim::addDevice({.hwType = 61, .channels = 3});
  sim::Device& direct = sim::addDevice({.attachment = sim::Attachment::throughInterface});
  sim::addDevice({.attachment = sim::Attachment::registry, .hwType = 59, .channels = 1});
  sim::addCarrier(carrier.channel(0)).attach({.hwType = 62, .channels = 3});
  sim::addCarrier(direct.channel(0), sim::CarrierKind::direct).attach({.hwType = 63});
  sim::addTimeSyncService().addClock(first);
}

void exercise(Input& input) {
  useSpoiltDrivers(
      input,
      {
          [] { takeClassicSnapshot(qzGetDriverConfig); },
          [] { takeClassicSnapshot(qzGetRemoteDriverConfig); },
          [] {
            // The machine has more than 2 devices, so neither call has room for them all; the next
            // use brings 16 and 32 entries.
            takeExtendedSnapshot(0, 0);
            takeExtendedSnapshot(2, 3);
          },
          [] { takeExtendedSnapshot(16, 32); },
          [] { SOUND(qzGetDriverConfig2(std::make_unique<s_qz_drv_config_block2>().get())); },
          walkConfiguration,
          usePortAndListIt,
          useStatusPorts,
      });
}

}  // namespace fuzz
