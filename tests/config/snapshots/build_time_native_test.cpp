#include "config/reported_values.h"
#include "core/settings.h"
#include "tests/support/fixture.h"

namespace {

using BuildTime = support::LibraryTest;

TEST_F(BuildTime, IsReadFromAWellFormedImageOnly) {
  load();
  EXPECT_EQ(kcanGetDllBuildTime(), 0U);

  const auto buildTimeOf = [](sim::Bytes image) {
    librarySettings().moduleHandle = image.data() + 1;  // The low bits of a handle are flags.
    return kcanGetDllBuildTime();
  };
  const auto imageWithHeaderAt = [](uint32_t offset) {
    return sim::Bytes(offset + 64)
        .setU16(0, 0x5A4D)
        .setU32(60, offset)
        .setU32(offset, 0x4550)
        .setU32(offset + 8, 1234);
  };
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(64)), 1234U);
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(65536)), 1234U);
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(16)), 0U);
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(65540)), 0U);
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(64).setU8(0, 0)), 0U);
  EXPECT_EQ(buildTimeOf(imageWithHeaderAt(64).setU8(67, 1)), 0U);
}

}  // namespace
