// Opening ports in a line.
#pragma once

#include "tests/support/fixture.h"

namespace ports {

using sim::Bytes;
using Codes = std::vector<uint32_t>;

constexpr uint32_t CAN = 1;
constexpr uint32_t NO_PORT = 0xFFFFFFFF;

// Closes the ports that a test leaves open.
class PortTest : public support::LibraryTest {
 protected:
  ~PortTest() override {
    for (uint32_t port = 0; port < 256; ++port) qzClosePort(port);
  }

  // With init access where it can be had.
  static uint32_t open(uint64_t mask, uint32_t version = 3, uint32_t bus = CAN) {
    uint32_t port = NO_PORT;
    uint64_t permissions = mask;
    EXPECT_EQ(qzOpenPort(&port, "test", mask, &permissions, 0, version, bus), 0);
    return port;
  }

  static uint32_t openActive(uint64_t mask, uint32_t version = 3) {
    const uint32_t port = open(mask, version);
    EXPECT_EQ(qzActivateChannel(port, mask, CAN, 0), 0);
    return port;
  }

  static uint32_t openByIndex(std::initializer_list<uint32_t> channels, uint32_t initAccess = 1) {
    uint32_t port = NO_PORT;
    uint32_t granted = 0;
    EXPECT_EQ(qzCreatePort(&port, "test", 0, 4, CAN), 0);
    for (const uint32_t channel : channels)
      EXPECT_EQ(qzAddChannelToPort(port, channel, initAccess, &granted, CAN), 0);
    EXPECT_EQ(qzFinalizePort(port), 0);
    return port;
  }
};

inline Bytes words(std::initializer_list<uint32_t> values) {
  return sim::ByteView(values.begin(), values.size() * 4);
}

inline s_qz_bus_event frame(uint32_t id) {
  return Bytes(48).setU8(0, 10).setU32(16, id).setU16(22, 1).setU8(32, 0xAB).get<s_qz_bus_event>();
}

}  // namespace ports
