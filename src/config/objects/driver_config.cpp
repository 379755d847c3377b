// Creating, reading and destroying configuration objects.

#include <memory>

#include "config/objects/builders.h"
#include "config/objects/handle_map.h"
#include "core/clock_list.h"
#include "core/export_frame.h"
#include "ethernet/networks/network_list.h"
#include "remote/remote_channel_list.h"

namespace {

template <typename Record>
void handOut(const IListConfigHook<Record>& hook, void* out) {
  const std::span<const Record> records = hook.get();
  auto* list = static_cast<s_qz_drv_config_list*>(out);
  list->first = records.empty() ? nullptr : records.data();
  list->count = static_cast<uint32_t>(records.size());
}

void handOut(const IDllConfigHook& hook, void* out) {
  hook.get(*static_cast<s_qz_dll_drv_config_v1*>(out));
}

// Takes no lock: a finished object never changes.
template <typename Hook>
QZstatus getDriverConfigHook(uint64_t handle, void* out) {
  return callGuarded([&] {
    const auto entry = driverConfigHandleMap().find(handle);
    if (out == nullptr || entry == driverConfigHandleMap().end()) return QZ_ERR_WRONG_PARAMETER;
    const auto* hook = dynamic_cast<const Hook*>(entry->second);
    if (hook == nullptr) return QZ_ERR_WRONG_PARAMETER;
    handOut(*hook, out);
    return QZ_SUCCESS;
  });
}

QZstatus createDriverConfig(uint32_t version, s_qz_drv_config_access& access) {
  if (version != QZ_DRV_CONFIG_VERSION_1) return QZ_ERR_NOT_IMPLEMENTED;
  buildRemoteChannelList();
  if (const QZstatus status = buildNetworkList(); status != QZ_SUCCESS) return status;
  tsCoreUpdateClockList();

  auto object = std::make_unique<KDriverConfigurationPublicT1>();
  access = {};
  kcanBuildDeviceChannelConfig(*object, channelList(), false);
  kcanBuildDeviceChannelConfig(*object, remoteChannelList(), true);
  kcanBuildNetworkConfig(*object);
  kcanBuildDllConfig(*object);

  // Registered last, so that a failure leaves nothing behind.
  const auto handle = reinterpret_cast<uintptr_t>(object.get());
  KDriverConfigurationBase*& entry = driverConfigHandleMap()[handle];
  entry = object.release();
  access = {handle,
            getDriverConfigHook<IDeviceConfigHook>,
            getDriverConfigHook<IChannelConfigHook>,
            getDriverConfigHook<INetworkConfigHook>,
            getDriverConfigHook<ISwitchConfigHook>,
            getDriverConfigHook<IVirtualportConfigHook>,
            getDriverConfigHook<IMeasurementpointConfigHook>,
            getDriverConfigHook<IDllConfigHook>};
  return QZ_SUCCESS;
}

QZstatus destroyDriverConfig(uint64_t handle) {
  const auto entry = driverConfigHandleMap().extract(handle);
  if (entry.empty()) return QZ_ERR_WRONG_PARAMETER;
  delete entry.mapped();
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzCreateDriverConfig(uint32_t version, s_qz_drv_config_access* access) {
  const ApiLock lock;
  const QZstatus status = access != nullptr ? callGuarded(createDriverConfig, version, *access)
                                            : QZ_ERR_WRONG_PARAMETER;
  TRACE(QZ_INIT, "qzapi: qzCreateDriverConfig, stat: %d\n", status);
  return status;
}

QZstatus qzDestroyDriverConfig(uint64_t handle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(destroyDriverConfig, handle);
  TRACE(QZ_INIT, "qzapi: qzDestroyDriverConfig, stat: %d\n", status);
  return status;
}
