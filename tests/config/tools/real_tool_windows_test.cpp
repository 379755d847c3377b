#include <windows.h>

#include <filesystem>
#include <fstream>

#include "sim/machine/programs.h"
#include "tests/config/tools/tool_locations.h"
#include "tests/support/fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path standInTool() {
  char thisProgram[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, thisProgram, MAX_PATH);
  return fs::path(thisProgram).replace_filename("stand_in_tool.exe");
}

// The arguments of a stand-in that has run to its end.
std::string reportOf(const fs::path& tool) {
  std::ifstream report(tool.string() + ".ran");
  return report ? std::string(std::istreambuf_iterator<char>(report), {}) : "did not run";
}

using RealTool = support::LibraryTest;

TEST_F(RealTool, InAFolderWithABlankIsStartedAndWaitedFor) {
  const fs::path root = fs::temp_directory_path() / "kqzapi_tools";
  const fs::path folder = root / "Tool Box";
  const fs::path hwTool = folder / "manager.exe";
  const fs::path logTool = folder / "qzlogconfig.exe";
  const fs::path impostor = root / "Tool.exe";  // What the path up to its blank would start.
  fs::remove_all(root);
  fs::create_directories(folder);
  for (const fs::path& copy : {hwTool, logTool, impostor}) fs::copy_file(standInTool(), copy);
  registerHwTool(hwTool.string());
  registerLogTool(folder.string());
  sim::programs().areReal = true;
  load();

  EXPECT_EQ(qzPopupHwConfig(nullptr, 60'000), 0);
  EXPECT_EQ(reportOf(hwTool), "");
  EXPECT_EQ(qzPopupLogHwConfig("-device 7", 60'000), 0);
  EXPECT_EQ(reportOf(logTool), "[-device][7]");
  EXPECT_EQ(reportOf(impostor), "did not run");
}

}  // namespace
