// The search for remote devices. A driver can take long, so all are asked at once, and the API lock
// is only held for the moments in which shared tables are read or replaced.
#include <algorithm>
#include <deque>
#include <memory>
#include <new>
#include <system_error>

#include "core/export_frame.h"
#include "platform/event.h"
#include "platform/thread.h"
#include "remote/device_list.h"
#include "remote/host_networks.h"
#include "remote/network_drivers.h"
#include "remote/uplink_registry.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_GET_DEVICE_LIST = 0xB0003814;
constexpr size_t REMOTE_DEVICE_LIST_MAX = 512;

// By the application's flags.
constexpr uint32_t SCAN_MODES[] = {0, 3};

struct s_remote_device_list_request {
  uint32_t networkCount;
  uint32_t scanMode;
  s_remote_ip_settings networks[10];
  uint32_t word328;
};
static_assert(sizeof(s_remote_device_list_request) == 332);

struct s_remote_device_list_reply {
  uint32_t count;
  uint32_t deviceHandles[REMOTE_DEVICE_LIST_MAX];
  uint32_t word2052;

  std::span<const uint32_t> listed() const { return firstOf(deviceHandles, count); }
};
static_assert(sizeof(s_remote_device_list_reply) == 2056);

using DeviceRecords = std::vector<s_remote_device_info_dll>;

// The work on one driver. Its thread takes no lock, and writes nothing but this.
struct remoteScanJob {
  uint32_t driverHandle;
  const s_remote_driver_slot& slot;
  const s_remote_device_list_request& request;
  QZstatus status = QZ_ERR_INTERNAL_ERROR;
  s_remote_device_list_reply reply{};
  DeviceRecords devices{};
};

s_remote_device_list_request deviceListRequest(uint32_t scanMode) {
  s_remote_device_list_request request{};
  request.scanMode = scanMode;
  for (const s_remote_ip_settings& network : collectHostIpv4Networks()) {
    if (request.networkCount == std::size(request.networks)) break;
    request.networks[request.networkCount++] = network;
  }
  return request;
}

QZstatus getRemoteQueryDriverDeviceInfo(platform::Handle driver, remoteScanJob& job) try {
  for (int position = 0; const uint32_t deviceHandle : job.reply.listed()) {
    TRACE(STREAM_BASIC, "getRemoteQueryDriverDeviceInfo, pos %d remoteHandle 0x%08x\n", position,
          deviceHandle);
    ++position;
    s_remote_device_info_dll device;
    device.driverHandle = job.driverHandle;
    device.deviceHandle = deviceHandle;
    if (readRemoteDeviceInfo(__func__, driver, protocolOf(job.slot), device))
      job.devices.push_back(std::move(device));
  }
  return QZ_SUCCESS;
} catch (const std::bad_alloc&) {
  return QZ_ERR_NO_RESOURCES;
}

void remoteIoUpdateDriverLocationAndDeviceInfo(remoteScanJob& job) noexcept try {
  TRACE(STREAM_BASIC,
        "remoteIoUpdateDriverLocationAndDeviceInfo, query location info of driver %s\n",
        job.slot.linkNameBase.c_str());
  const platform::UniqueHandle driver = openRemoteDriver(__func__, job.slot);
  if (!driver) {
    job.status = QZ_ERR_CANNOT_OPEN_DRIVER;
  } else if (!askDriver(__func__, driver.get(),
                        exchanging(REMOTE_IOCTL_GET_DEVICE_LIST, job.request, job.reply))) {
    job.status = QZ_ERROR;
  } else {
    job.status = getRemoteQueryDriverDeviceInfo(driver.get(), job);
  }
} catch (...) {
  job.status = QZ_ERR_INTERNAL_ERROR;
}

// Runs a job, and waits for it when destroyed. It is no std::thread, because the DLL's C++ runtime
// would open handles for that, also for the starting thread, which it does not close at unload.
class ScanThread {
 public:
  explicit ScanThread(remoteScanJob& job)
      : routine_{run, &job},
        thread_(platform::startThread(routine_, platform::DEFAULT_STACK_SIZE)) {
    if (!thread_)
      throw std::system_error(make_error_code(std::errc::resource_unavailable_try_again));
  }
  ScanThread(const ScanThread&) = delete;
  ScanThread& operator=(const ScanThread&) = delete;

  // Not even a wait that fails may free the job under the thread.
  ~ScanThread() {
    do {
      platform::waitFor(thread_.get(), platform::NO_TIME_LIMIT);
    } while (!routine_.hasReturned);
  }

 private:
  static void run(void* job) {
    remoteIoUpdateDriverLocationAndDeviceInfo(*static_cast<remoteScanJob*>(job));
  }

  platform::ThreadRoutine routine_;
  platform::UniqueHandle thread_;
};

// Gives the jobs of the drivers that answered, in slot order. No thread outlives the call, also
// when it throws.
std::deque<remoteScanJob> askAllDrivers(const RemoteDriverTable& drivers,
                                        const s_remote_device_list_request& request) {
  std::deque<remoteScanJob> jobs;  // Never moves a job that a thread is working on.
  std::deque<ScanThread> threads;
  for (uint32_t driverHandle = 0; driverHandle < drivers.size(); ++driverHandle) {
    if (!drivers[driverHandle].present) continue;
    jobs.push_back({driverHandle, drivers[driverHandle], request});
    if (jobs.size() > 1) threads.emplace_back(jobs.back());
  }
  if (!jobs.empty()) remoteIoUpdateDriverLocationAndDeviceInfo(jobs.front());
  threads.clear();  // Waits for them.

  std::deque<remoteScanJob> answered;
  for (remoteScanJob& job : jobs) {
    if (job.status == QZ_SUCCESS) {
      answered.push_back(std::move(job));
    } else {
      TRACE(STREAM_BASIC,
            "getRemoteDeviceInfo, remoteIoUpdateDriverLocationAndDeviceInfo failed: 0x%x\n",
            job.status);
    }
  }
  return answered;
}

DeviceRecords combineDevices(std::deque<remoteScanJob>& jobs) {
  DeviceRecords devices;
  for (remoteScanJob& job : jobs) {
    for (int position = 0; const uint32_t deviceHandle : job.reply.listed()) {
      TRACE(STREAM_BASIC, "getRemoteDeviceInfo, pos %d remoteHandle 0x%08x\n", position,
            deviceHandle);
      ++position;
    }
    std::ranges::move(job.devices, std::back_inserter(devices));
  }
  return devices;
}

RemoteDriverTable currentDrivers() {
  const ApiLock lock;
  return remoteDriverTable();
}

uint32_t stableHandleOf(const RemoteDeviceKey& device) {
  const ApiLock lock;
  return remoteDeviceList().handleFor(device);
}

// What every scan that comes to an end leaves behind, whether it has devices to show or not.
QZstatus finishScan(RemoteDriverTable& drivers, QZstatus status) {
  const ApiLock lock;
  publishRemoteDriverList(std::move(drivers));
  uplinkRegistry().clear();
  return status;
}

QZstatus scan(uint32_t scanMode, s_remote_device_entry*& deviceList, uint32_t& deviceCount) {
  const s_remote_device_list_request request = deviceListRequest(scanMode);
  RemoteDriverTable drivers = currentDrivers();
  updateRemoteDriverList(drivers);

  std::deque<remoteScanJob> jobs = askAllDrivers(drivers, request);
  if (jobs.empty()) return finishScan(drivers, QZ_ERR_HW_NOT_READY);
  if (std::ranges::all_of(jobs, &DeviceRecords::empty, &remoteScanJob::devices))
    return finishScan(drivers, QZ_ERR_HW_NOT_PRESENT);
  DeviceRecords devices = combineDevices(jobs);

  std::unique_ptr<s_remote_device_entry[]> entries(new (std::nothrow)
                                                       s_remote_device_entry[devices.size()]());
  if (!entries) {
    TRACE(STREAM_BASIC, "getRemoteDeviceInfo, no enough memory\n");
    return finishScan(drivers, QZ_ERR_NO_RESOURCES);
  }
  KRemoteDeviceList::HandleMap positions;
  for (size_t position = 0; position < devices.size(); ++position) {
    convertRemoteDeviceInfo(devices[position], entries[position]);
    entries[position].remoteHandle = stableHandleOf(devices[position]);
    positions[entries[position].remoteHandle] = position;
  }

  // Nothing can fail from here on, so the caller never gets an array together with a failure.
  deviceList = entries.release();
  deviceCount = static_cast<uint32_t>(devices.size());
  const ApiLock lock;
  remoteDeviceList().replace(std::move(devices), std::move(positions));
  return finishScan(drivers, QZ_SUCCESS);
}

QZstatus getRemoteDeviceInfo(s_remote_device_entry*& deviceList, uint32_t& deviceCount,
                             uint32_t flags) try {
  if (flags >= std::size(SCAN_MODES)) return QZ_ERR_WRONG_PARAMETER;
  return scan(SCAN_MODES[flags], deviceList, deviceCount);
} catch (const std::bad_alloc&) {
  return QZ_ERR_NO_RESOURCES;
} catch (const std::system_error&) {
  return QZ_ERR_NO_SYSTEM_RESOURCES;
} catch (...) {
  return QZ_ERROR;
}

}  // namespace

QZstatus qzGetRemoteDeviceInfo(s_remote_device_entry** deviceList, uint32_t* nbrOfRemoteDevices,
                               uint32_t flags) {
  if (nbrOfRemoteDevices == nullptr) {
    TRACE(STREAM_BASIC, "qzGetRemoteDeviceInfo, wrong parameter nbrOfRemoteDevices\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  if (deviceList == nullptr) {
    TRACE(STREAM_BASIC, "qzGetRemoteDeviceInfo, wrong parameter deviceList\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  *deviceList = nullptr;
  *nbrOfRemoteDevices = 0;
  return callGuarded(getRemoteDeviceInfo, *deviceList, *nbrOfRemoteDevices, flags);
}

QZstatus qzReleaseRemoteDeviceInfo(s_remote_device_entry** deviceList) {
  if (deviceList == nullptr) {
    TRACE(STREAM_BASIC, "qzReleaseRemoteDeviceInfo, wrong parameter deviceList\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  const ApiLock lock;
  if (*deviceList == nullptr) {
    TRACE(STREAM_BASIC, "qzReleaseRemoteDeviceInfo, invalid pointer \n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  delete[] std::exchange(*deviceList, nullptr);
  return QZ_SUCCESS;
}
