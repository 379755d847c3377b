#include "sim/machine/programs.h"
#include "tests/config/tools/tool_locations.h"
#include "tests/support/fixture.h"

namespace {

class ToolLaunch : public support::LibraryTest {
 protected:
  ToolLaunch() { load(); }

  // The command line of the one program that the call started, or else its status.
  static std::string launch(QZstatus (*popUp)(const char*, uint32_t), const char* callSign) {
    std::vector<std::string>& started = sim::programs().commandLines;
    started.clear();
    const QZstatus status = popUp(callSign, 0);
    EXPECT_EQ(started.size(), status == 0 ? 1U : 0U);
    return status == 0 ? started.at(0) : std::to_string(status);
  }
};

TEST_F(ToolLaunch, TheHardwareToolIsTheRegisteredFileOrElseTheClassicOne) {
  const std::string path = R"(C:\Program Files\manager.exe)";
  const std::string tooLong(260, 'p');
  sim::programs().files = {{path, sim::ORDINARY_FILE},
                           {tooLong, sim::ORDINARY_FILE},
                           {"C:\\", sim::DIRECTORY},
                           {"NUL", 0x40}};
  EXPECT_EQ(launch(qzPopupHwConfig, nullptr), "kcanconf.exe ");
  for (const char* unusable : {"missing.exe", "C:\\", "NUL", tooLong.c_str()}) {
    registerHwTool(unusable);
    EXPECT_EQ(launch(qzPopupHwConfig, nullptr), "kcanconf.exe ") << unusable;
  }

  registerHwTool(path);
  EXPECT_EQ(launch(qzPopupHwConfig, ""), '"' + path + '"');
  EXPECT_EQ(launch(qzPopupHwConfig, "-x y"), "kcanconf.exe -x y");
  EXPECT_EQ(launch(qzPopupHwConfig, std::string(32767, 'x').c_str()), "101");
  sim::registry::setOption("qzPopupHwConfigLegacyMode", 1);
  EXPECT_EQ(launch(qzPopupHwConfig, nullptr), "kcanconf.exe ");
}

TEST_F(ToolLaunch, TheLoggersToolIsInItsInstallFolder) {
  EXPECT_EQ(launch(qzPopupLogHwConfig, nullptr), "117");
  const std::string command = R"("C:\Log Tool\qzlogconfig.exe" )";
  for (const char* folder : {R"(C:\Log Tool)", R"("C:\Log Tool")"}) {
    registerLogTool(folder);
    EXPECT_EQ(launch(qzPopupLogHwConfig, nullptr), command);
  }

  std::string callSign(1023 - command.size(), 'x');
  EXPECT_EQ(launch(qzPopupLogHwConfig, callSign.c_str()), command + callSign);
  callSign += 'x';
  EXPECT_EQ(launch(qzPopupLogHwConfig, callSign.c_str()), "101");
}

TEST_F(ToolLaunch, OnlyTheHardwareToolsEndIsReported) {
  registerLogTool("C:");
  for (const auto& [exitCode, status] : {std::pair(0U, 0), {3, 154}, {sim::NEVER_ENDS, 1}}) {
    sim::programs().exitCode = exitCode;
    EXPECT_EQ(qzPopupHwConfig(nullptr, 1), status);
    EXPECT_EQ(qzPopupHwConfig(nullptr, 0), 0);
    EXPECT_EQ(qzPopupLogHwConfig(nullptr, 1), 0);
  }
  sim::failCalls("GetExitCodeProcess", sim::error::ACCESS_DENIED);
  EXPECT_EQ(qzPopupHwConfig(nullptr, 1), 255);
  sim::failCalls("CreateProcessA", sim::error::FILE_NOT_FOUND);
  EXPECT_EQ(qzPopupHwConfig(nullptr, 0), 255);
  EXPECT_EQ(qzPopupLogHwConfig(nullptr, 0), 255);
}

}  // namespace
