// Device objects and the device tree.
#include "platform/device.h"
#include "sim/machine/device_tree.h"
#include "sim/machine/io_manager.h"
#include "sim/native/host.h"

namespace platform {
namespace {

// Like CreateFile, an open that succeeds clears the last error.
UniqueHandle own(const sim::OpenResult& result) {
  sim::setLastError(result.error);
  return UniqueHandle(result.handle);
}

}  // namespace

UniqueHandle openDevice(const char* path, uint32_t flagsAndAttributes) {
  return own(sim::openDevice(path, flagsAndAttributes));
}

UniqueHandle openDevice(const char16_t* path, uint32_t flagsAndAttributes) {
  return own(sim::openDevice(path, flagsAndAttributes));
}

// The kind of access makes no difference here: the open goes by the path alone, with 0 for the
// flags.
UniqueHandle openStorage(const char16_t* path, StorageAccess /*access*/) {
  return own(sim::openDevice(path, 0));
}

bool deviceControl(Handle device, uint32_t code, const void* in, uint32_t inSize, void* out,
                   uint32_t outSize, uint32_t* bytesReturned) {
  const sim::ControlResult result = sim::controlDevice(device, code, {in, inSize}, out, outSize);
  *bytesReturned = result.returned;
  // Unlike an open, a request that succeeds leaves the last error as it was. The returned size has
  // been written by now in both cases, so bytesReturned must not be null.
  if (result.failed) sim::setLastError(result.error);
  return !result.failed;
}

// This and the functions below report through their return value and set no last error here. The
// length comes from a call of its own, so that a caller can size the buffer for interfaceList.
ConfigResult interfaceListLength(const Guid& interfaceClass, uint32_t& length) {
  return sim::interfaceListLength(interfaceClass, length);
}

ConfigResult interfaceList(const Guid& interfaceClass, std::span<char16_t> paths) {
  return sim::interfaceList(interfaceClass, paths);
}

ConfigResult interfaceInstanceId(const char16_t* interfacePath, std::span<char16_t> instanceId) {
  return sim::interfaceInstanceId(interfacePath, instanceId);
}

ConfigResult locateDeviceNode(const char* instanceId, DeviceNode& node) {
  return sim::locateDeviceNode(instanceId, node);
}

ConfigResult locateDeviceNode(const char16_t* instanceId, DeviceNode& node) {
  return sim::locateDeviceNode(instanceId, node);
}

ConfigResult parentDeviceNode(DeviceNode node, DeviceNode& parent) {
  return sim::parentDeviceNode(node, parent);
}

// The span brings the buffer's capacity along with its address, so the machine can tell whether
// the id fits.
ConfigResult deviceNodeId(DeviceNode node, std::span<char> instanceId) {
  return sim::deviceNodeId(node, instanceId);
}

// The flags go on unchanged, since a test can read them back with callsOf("CM_Disable_DevNode").
ConfigResult disableDeviceNode(DeviceNode node, uint32_t flags) {
  return sim::disableDeviceNode(node, flags);
}

ConfigResult enableDeviceNode(DeviceNode node) { return sim::enableDeviceNode(node); }

}  // namespace platform
