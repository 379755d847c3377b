// The networks and segments that tools have assigned to their Ethernet channels.
#include <cstring>

#include "config/applications/application_keys.h"
#include "core/export_frame.h"
#include "core/registry/registry.h"

namespace {

constexpr size_t MAX_KEY_LENGTH = 99;
constexpr const char* NETWORK_NAME = "NetworkName";
constexpr const char* SEGMENT_NAME = "SegmentName";

QZstatus buildToolAccessKey(std::string& key, const char* appName, uint32_t appChannel,
                            uint32_t busType) {
  if (!isUsableApplicationName(appName) || *appName == '\0' || appChannel > LAST_APP_CHANNEL)
    return QZ_ERR_WRONG_PARAMETER;
  if (busType != QZ_BUS_ETHERNET) return QZ_ERR_NOT_IMPLEMENTED;
  key = std::string(appName) + ".ToolAccessEthernet" + std::to_string(appChannel);
  return key.size() <= MAX_KEY_LENGTH ? QZ_SUCCESS : QZ_ERR_WRONG_PARAMETER;
}

bool isStorableName(const char* name) {
  return name != nullptr && std::strlen(name) < QZ_TOOL_ACCESS_NAME_SIZE;
}

// A name that is too long is not cut: what is left of it could be another network's.
bool readName(const std::string& key, const char* valueName, char* name) {
  std::string text;
  return KCanioRegistry().readSoftwareString(key.c_str(), valueName, "", &text) &&
         isStorableName(text.c_str()) && copyText({name, QZ_TOOL_ACCESS_NAME_SIZE}, text);
}

QZstatus kcanGetToolAccessApplConfig(const char* appName, uint32_t appChannel, char* networkName,
                                     char* segmentName, uint32_t busType) {
  if (networkName == nullptr || segmentName == nullptr) return QZ_ERR_WRONG_PARAMETER;
  std::string key;
  const QZstatus status = buildToolAccessKey(key, appName, appChannel, busType);
  if (status != QZ_SUCCESS) return status;
  const bool read =
      readName(key, NETWORK_NAME, networkName) && readName(key, SEGMENT_NAME, segmentName);
  return read ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus kcanSetToolAccessApplConfig(const char* appName, uint32_t appChannel,
                                     const char* networkName, const char* segmentName,
                                     uint32_t busType) {
  if (!isStorableName(networkName) || !isStorableName(segmentName)) return QZ_ERR_WRONG_PARAMETER;
  std::string key;
  const QZstatus status = buildToolAccessKey(key, appName, appChannel, busType);
  if (status != QZ_SUCCESS) return status;
  KCanioRegistry registry;
  const bool written = registry.writeSoftwareString(key.c_str(), NETWORK_NAME, networkName) &&
                       registry.writeSoftwareString(key.c_str(), SEGMENT_NAME, segmentName);
  return written ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus kcanSetToolAccessApplConfigCount(const char* appName, uint32_t count, uint32_t busType) {
  if (appName == nullptr || count > LAST_APP_CHANNEL) return QZ_ERR_WRONG_PARAMETER;
  if (busType != QZ_BUS_ETHERNET) return QZ_ERR_NOT_IMPLEMENTED;
  std::string key;
  QZstatus status = buildToolAccessKey(key, appName, LAST_APP_CHANNEL, busType);
  if (status != QZ_SUCCESS) return status;

  for (uint32_t channel = count; channel <= LAST_APP_CHANNEL; ++channel) {
    buildToolAccessKey(key, appName, channel, busType);
    if (!deleteApplicationKey(key)) return QZ_ERROR;
  }
  for (uint32_t channel = 0; channel < count && status == QZ_SUCCESS; ++channel) {
    char network[QZ_TOOL_ACCESS_NAME_SIZE];
    char segment[QZ_TOOL_ACCESS_NAME_SIZE];
    if (kcanGetToolAccessApplConfig(appName, channel, network, segment, busType) != QZ_SUCCESS)
      status = kcanSetToolAccessApplConfig(appName, channel, "", "", busType);
  }
  return status;
}

}  // namespace

QZstatus qzGetToolAccessApplConfig(const char* appName, uint32_t appChannel, char* networkName,
                                   char* segmentName, uint32_t busType) {
  const ApiLock lock;
  return callGuarded(kcanGetToolAccessApplConfig, appName, appChannel, networkName, segmentName,
                     busType);
}

QZstatus qzSetToolAccessApplConfig(const char* appName, uint32_t appChannel,
                                   const char* networkName, const char* segmentName,
                                   uint32_t busType) {
  const ApiLock lock;
  return callGuarded(kcanSetToolAccessApplConfig, appName, appChannel, networkName, segmentName,
                     busType);
}

QZstatus qzSetToolAccessApplConfigCount(const char* appName, uint32_t count, uint32_t busType) {
  const ApiLock lock;
  return callGuarded(kcanSetToolAccessApplConfigCount, appName, count, busType);
}
