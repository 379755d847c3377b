// Starting the configuration tools. A tool may run for hours, so nothing here takes the API lock.
#include <array>

#include "core/export_frame.h"
#include "core/registry/registry.h"
#include "kqzapi/tools.h"
#include "platform/event.h"
#include "platform/last_error.h"
#include "platform/process.h"

namespace {

// Windows finds this one on its search path.
constexpr const char* CLASSIC_HW_TOOL = "kcanconf.exe ";
constexpr const char* HW_TOOL_KEY =
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\kHardwareManager.exe)";

constexpr size_t MAX_PATH_SIZE = 260;
constexpr size_t MAX_LOG_TOOL_COMMAND_LENGTH = 1023;

// Without quotes, Windows tries the text up to each blank as a program first. No path has a quote
// of its own, and one that was stored with it would end ours.
std::string inQuotes(std::string path) {
  std::erase(path, '"');
  return '"' + path + '"';
}

bool kcanPopupHwConfigLegacyMode() {
  uint32_t legacyMode = 0;
  KCanioRegistry().readOptionDword("qzPopupHwConfigLegacyMode", 0, &legacyMode);
  return legacyMode != 0;
}

// Empty unless the registry names a file that exists.
std::string kcanFindHwConfigTool() {
  platform::RegistryKey key;
  platform::RegistryType type{};
  std::array<char, MAX_PATH_SIZE + 1> text{};
  uint32_t size = 0;
  if (key.openForReading(platform::RegistryRoot::localMachine, HW_TOOL_KEY) !=
          platform::WIN32_SUCCESS ||
      key.queryValue("", type, writableBytesOf(text), size) != platform::WIN32_SUCCESS ||
      type != platform::RegistryType::text || size == 0 || size > MAX_PATH_SIZE)
    return {};

  const std::optional<uint32_t> attributes = platform::fileAttributes(text.data());
  if (!attributes || (*attributes & (platform::FILE_IS_DIRECTORY | platform::FILE_IS_DEVICE)) != 0)
    return {};
  return text.data();
}

// Only the classic tool understands call signs.
std::string hwToolCommandLine(const char* callSign) {
  if (callSign != nullptr && *callSign != '\0') return std::string(CLASSIC_HW_TOOL) + callSign;
  const std::string path = kcanPopupHwConfigLegacyMode() ? "" : kcanFindHwConfigTool();
  return path.empty() ? CLASSIC_HW_TOOL : inQuotes(path);
}

// Nothing when the tool did not start. Otherwise it has ended, or the time is up.
platform::UniqueHandle runTool(std::string commandLine, uint32_t timeout) {
  platform::UniqueHandle process = platform::startProcess(commandLine.data());
  if (process) platform::waitFor(process.get(), timeout);
  return process;
}

QZstatus kcanPopupHwConfig(const char* callSign, uint32_t timeout) {
  const std::string commandLine = hwToolCommandLine(callSign);
  if (commandLine.size() > platform::MAX_COMMAND_LINE_LENGTH) return QZ_ERR_WRONG_PARAMETER;
  const platform::UniqueHandle tool = runTool(commandLine, timeout);
  if (!tool) return QZ_ERROR;
  if (timeout == 0) return QZ_SUCCESS;

  const std::optional<uint32_t> exitCode = platform::exitCodeOf(tool.get());
  if (!exitCode) return QZ_ERROR;
  if (*exitCode == platform::PROCESS_STILL_RUNS) return QZ_PENDING;
  return *exitCode == 0 ? QZ_SUCCESS : QZ_ERR_WRONG_COMMAND;
}

QZstatus kcanPopupLogHwConfig(const char* callSign, uint32_t timeout) {
  KCanioRegistry registry;
  std::string folder;
  if (!registry.setPath(R"(SOFTWARE\KINTOR)", nullptr, "QZLOGCONF", "InstallPath") ||
      !registry.readString(&folder))
    return QZ_ERR_NOT_IMPLEMENTED;

  const std::string commandLine =
      inQuotes(folder + R"(\qzlogconfig.exe)") + ' ' + (callSign != nullptr ? callSign : "");
  if (commandLine.size() > MAX_LOG_TOOL_COMMAND_LENGTH) return QZ_ERR_WRONG_PARAMETER;
  return runTool(commandLine, timeout) ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

QZstatus qzPopupHwConfig(const char* callSign, uint32_t timeout) {
  const QZstatus status = callGuarded(kcanPopupHwConfig, callSign, timeout);
  TRACE(QZ_INIT, "qzapi: qzPopupHwConfig   status=%d\n", status);
  return status;
}

QZstatus qzPopupLogHwConfig(const char* callSign, uint32_t timeout) {
  return callGuarded(kcanPopupLogHwConfig, callSign, timeout);
}
