// The DLL's calls to the Configuration Manager.
#include "sim/machine/device_tree.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

using platform::DeviceNode;

struct PropertyKey {
  Guid category;
  uint32_t id;

  bool operator==(const PropertyKey&) const = default;
};

constexpr PropertyKey INSTANCE_ID = {
    {0x78C34FC8, 0x104A, 0x4ACA, {0x9E, 0xA4, 0x52, 0x4D, 0x52, 0x99, 0x6E, 0x57}}, 256};
constexpr uint32_t PROPERTY_IS_TEXT = 0x12;
constexpr auto NO_SUCH_PROPERTY = static_cast<ConfigResult>(37);

ConfigResult WINAPI listSize(uint32_t* length, const Guid* interfaceClass, void* /*device*/,
                             ULONG /*flags*/) {
  return sim::interfaceListLength(*interfaceClass, *length);
}

ConfigResult WINAPI list(const Guid* interfaceClass, void* /*device*/, char16_t* paths,
                         ULONG length, ULONG /*flags*/) {
  return sim::interfaceList(*interfaceClass, {paths, length});
}

ConfigResult WINAPI property(const char16_t* path, const PropertyKey* key, uint32_t* type,
                             char16_t* text, const ULONG* size, ULONG /*flags*/) {
  if (*key != INSTANCE_ID) return NO_SUCH_PROPERTY;
  *type = PROPERTY_IS_TEXT;
  return sim::interfaceInstanceId(path, {text, *size / sizeof *text});
}

template <class Char>
ConfigResult WINAPI locate(DeviceNode* node, const Char* instanceId, ULONG /*flags*/) {
  return sim::locateDeviceNode(instanceId, *node);
}

ConfigResult WINAPI getParent(DeviceNode* parent, DeviceNode node, ULONG /*flags*/) {
  return sim::parentDeviceNode(node, *parent);
}

ConfigResult WINAPI getId(DeviceNode node, char* instanceId, ULONG length, ULONG /*flags*/) {
  return sim::deviceNodeId(node, {instanceId, length});
}

ConfigResult WINAPI enable(DeviceNode node, ULONG /*flags*/) { return sim::enableDeviceNode(node); }

const Redirect REDIRECTS[] = {
    {"CM_Get_Device_Interface_List_SizeW", listSize},
    {"CM_Get_Device_Interface_ListW", list},
    {"CM_Get_Device_Interface_PropertyW", property},
    {"CM_Locate_DevNodeA", locate<char>},
    {"CM_Locate_DevNodeW", locate<char16_t>},
    {"CM_Get_Parent", getParent},
    {"CM_Get_Device_IDA", getId},
    {"CM_Disable_DevNode", disableDeviceNode},
    {"CM_Enable_DevNode", enable},
};

}  // namespace
}  // namespace sim
