#include <windows.h>

#include "tests/support/fixture.h"

namespace {

using BuildTime = support::LibraryTest;

TEST_F(BuildTime, IsTheTimeStampOfTheDll) {
  load();
  const auto* image = reinterpret_cast<const char*>(GetModuleHandleA("kqzapi64.dll"));
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);

  s_qz_ex_drv_config_header header{};
  ASSERT_EQ(qzGetDriverConfigEx(&header, nullptr, 0, nullptr, 0), 135);
  EXPECT_EQ(header.dllBuildTime, headers->FileHeader.TimeDateStamp);
}

}  // namespace
