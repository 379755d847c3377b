#include "platform/device_tree.h"

#include "platform/windows/win32.h"

#include <cfgmgr32.h>
#include <devpropdef.h>

// MinGW has this function in its import library, but not in its headers.
extern "C" CMAPI CONFIGRET WINAPI CM_Get_Device_Interface_PropertyW(LPCWSTR path,
                                                                    const DEVPROPKEY* key,
                                                                    DEVPROPTYPE* type, PBYTE buffer,
                                                                    PULONG size, ULONG flags);

namespace platform {
namespace {

constexpr DEVPROPKEY DEVICE_INSTANCE_ID = {
    {0x78C34FC8, 0x104A, 0x4ACA, {0x9E, 0xA4, 0x52, 0x4D, 0x52, 0x99, 0x6E, 0x57}}, 256};

ConfigResult toResult(CONFIGRET result) { return static_cast<ConfigResult>(result); }

template <typename Find, typename Clue>
ConfigResult findNode(Find find, Clue clue, DeviceNode& node) {
  DEVINST found = 0;
  const CONFIGRET result = find(&found, clue, 0);
  node = static_cast<DeviceNode>(found);
  return toResult(result);
}

}  // namespace

ConfigResult interfaceListLength(const Guid& interfaceClass, uint32_t& length) {
  auto guid = std::bit_cast<GUID>(interfaceClass);
  ULONG units = 0;
  const CONFIGRET result = CM_Get_Device_Interface_List_SizeW(&units, &guid, nullptr,
                                                              CM_GET_DEVICE_INTERFACE_LIST_PRESENT);
  length = units;
  return toResult(result);
}

ConfigResult interfaceList(const Guid& interfaceClass, std::span<char16_t> paths) {
  auto guid = std::bit_cast<GUID>(interfaceClass);
  return toResult(CM_Get_Device_Interface_ListW(&guid, nullptr, toWin32(paths.data()),
                                                static_cast<ULONG>(paths.size()),
                                                CM_GET_DEVICE_INTERFACE_LIST_PRESENT));
}

ConfigResult interfaceInstanceId(const char16_t* interfacePath, std::span<char16_t> instanceId) {
  DEVPROPTYPE type = DEVPROP_TYPE_EMPTY;
  auto size = static_cast<ULONG>(instanceId.size_bytes());
  return toResult(
      CM_Get_Device_Interface_PropertyW(toWin32(interfacePath), &DEVICE_INSTANCE_ID, &type,
                                        reinterpret_cast<PBYTE>(instanceId.data()), &size, 0));
}

ConfigResult locateDeviceNode(const char* instanceId, DeviceNode& node) {
  return findNode(CM_Locate_DevNodeA, const_cast<char*>(instanceId), node);
}

ConfigResult locateDeviceNode(const char16_t* instanceId, DeviceNode& node) {
  return findNode(CM_Locate_DevNodeW, const_cast<wchar_t*>(toWin32(instanceId)), node);
}

ConfigResult parentDeviceNode(DeviceNode node, DeviceNode& parent) {
  return findNode(CM_Get_Parent, static_cast<DEVINST>(node), parent);
}

ConfigResult deviceNodeId(DeviceNode node, std::span<char> instanceId) {
  return toResult(CM_Get_Device_IDA(static_cast<DEVINST>(node), instanceId.data(),
                                    static_cast<ULONG>(instanceId.size()), 0));
}

ConfigResult disableDeviceNode(DeviceNode node, uint32_t flags) {
  return toResult(CM_Disable_DevNode(static_cast<DEVINST>(node), flags));
}

ConfigResult enableDeviceNode(DeviceNode node) {
  return toResult(CM_Enable_DevNode(static_cast<DEVINST>(node), 0));
}

}  // namespace platform
