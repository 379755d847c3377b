// Statuses: their names, and how Windows errors become them.
#include "tests/support/fixture.h"

namespace {

using Status = support::LibraryTest;

TEST_F(Status, NinetyTwoValuesHaveAName) {
  load();
  int named = 0;
  for (int value = INT16_MIN; value <= INT16_MAX; ++value)
    named += qzGetErrorString(static_cast<QZstatus>(value))[0] != '?' ? 1 : 0;
  EXPECT_EQ(named, 92);
  EXPECT_STREQ(qzGetErrorString(14), "QZ_ERR_NOT_ALLOWED");
  EXPECT_STREQ(qzGetErrorString(4366), "QZ_ERR_ETH_PLCA_CAPTURE_ONLY_MODE_ACTIVE");
  EXPECT_STREQ(qzGetErrorString(183), "???");
}

TEST_F(Status, AFailedRequestIsNeverSuccess) {
  const std::pair<uint32_t, int> cases[] = {
      {0, 255},          {59, 145},          {0xE0000000, 255}, {0xE0010000, 255},
      {0x20000076, 118}, {0x80001100, 4352}, {0xE0100076, 255}, {1, 117},
      {2, 129},          {5, 112},           {6, 155},          {21, 113},
      {23, 136},         {50, 205},          {71, 141},         {87, 101},
      {121, 121},        {122, 135},         {124, 142},        {170, 120},
      {183, 183},        {193, 137},         {234, 11},         {317, 129},
      {487, 140},        {606, 152},         {1058, 129},       {1104, 143},
      {1167, 129},       {1168, 139},        {1359, 144},       {1450, 138},
      {1784, 146},       {31, 255}};
  sim::addDevice({.hwType = 60});
  openDriver();
  for (const auto& [error, status] : cases) {
    sim::when(0x800025AC).fail(error);
    EXPECT_EQ(qzSetDeviceRegionCode(60, 0, 1, 0), status) << std::hex << error;
  }
}

TEST_F(Status, TheExportsThatDoNothingSaySo) {
  load();
  EXPECT_EQ(qzSetApplicationInfo(), 117);
  EXPECT_EQ(qzGetDeviceConfiguration(0, 0, nullptr), 0);
  EXPECT_EQ(qzGetDeviceConfigurationLength(0, nullptr), 0);
  EXPECT_EQ(qzSetDeviceConfiguration(0, 0, nullptr), 0);
}

}  // namespace
