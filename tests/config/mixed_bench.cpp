/*
 * Builds the mixed bench: gives some cards and channels values of their own, opens the driver and
 * unplugs one device.
 */
#include "tests/config/mixed_bench.h"

sim::DevicePlan MixedBench::farBox(uint32_t hwType, uint32_t channels, uint32_t serialNumber) {
  return {.model = "Far Box",
          .hwType = hwType,
          .hwIndex = 0,
          .channels = channels,
          .articleNumber = 7200,
          .serialNumber = serialNumber};
}

MixedBench::MixedBench() {
  local.card.setU32(260, 0x26).setU32(320, 0x00050607);
  sim::Channel& rich = local.channel(1);
  rich.info.setBits(52, 1U << 31 | 1U << 5).setU32(56, 0xA).setU16(68, 0x40).setU8(80, 3);
  rich.info.setU32(84, 1).setU32(88, 250000).setU32(112, 0x77).setU32(140, 1U << 20);
  rich.info.setU32(148, 0x20001);
  rich.outputMode = 4;
  wide.channel(1).info.setU32(84, 1).setU32(88, 125000);

  openDriver();
  // Only after the driver has opened, so that channel 2 is left without a device.
  away.unplug();
}
