// A LIN device with two channels, and a port that the fixture closes.
#pragma once

#include "sim/drivers/lin/lin_device.h"
#include "sim/machine/threads.h"
#include "tests/support/fixture.h"

class LinTest : public support::LibraryTest {
 protected:
  using Datagrams = std::vector<sim::Bytes>;

  static constexpr uint32_t NO_PORT = 0xFFFFFFFF;
  static constexpr uint32_t MASTER = 1;
  static constexpr uint32_t SLAVE = 2;

  LinTest() { openDriver(); }
  ~LinTest() override { close(); }

  static QZstatus openPort(uint32_t& handle, uint64_t mask, uint32_t busType = 2,
                           uint32_t version = 3) {
    uint64_t permission = mask;
    return qzOpenPort(&handle, "test", mask, &permission, 1024, version, busType);
  }
  QZstatus open(uint64_t mask = 3) { return openPort(port, mask); }
  void close() {
    if (port == NO_PORT) return;
    EXPECT_EQ(qzClosePort(std::exchange(port, NO_PORT)), 0);
  }

  QZstatus setParams(uint64_t mask, uint32_t mode, uint32_t baud, uint32_t version = 2) const {
    const s_qz_lin_channel_params params{mode, baud, version};
    return qzLinSetChannelParams(port, mask, &params);
  }
  QZstatus activate(uint64_t mask = 3) const { return qzActivateChannel(port, mask, 2, 0); }

  // Opens the port with a master on channel 0 and a slave on channel 1, both on the bus.
  void goOnBus() {
    ASSERT_EQ(open(), 0);
    ASSERT_EQ(setParams(1, MASTER, 19200), 0);
    ASSERT_EQ(setParams(2, SLAVE, 19200), 0);
    ASSERT_EQ(activate(), 0);
    sim::clearRecord();
  }

  // Everything that the devices have reported so far.
  std::vector<s_qz_bus_event> received() const {
    sim::letThreadsCatchUp();
    std::vector<s_qz_bus_event> events;
    s_qz_bus_event room[10];
    for (uint32_t count = 10; qzReceive(port, &count, room) == 0; count = 10) {
      EXPECT_EQ(count, 1U);
      events.push_back(room[0]);
    }
    return events;
  }

  // The tag data of a datagram or an event: these bytes, then zeros.
  static sim::Bytes padded(sim::Bytes start) { return start.resize(32); }

  // What a channel was sent since the record was cleared, from the opcode on.
  Datagrams sentTo(size_t channel) const {
    Datagrams datagrams;
    for (const auto& request : sim::requests(lin.channel(channel), sim::code::TRANSMIT)) {
      EXPECT_EQ(request.in.slice(12, 16), sim::Bytes(16).setU8(0, 12));
      datagrams.emplace_back(request.in.slice(28, 32));
    }
    return datagrams;
  }
  std::vector<int> opcodesTo(size_t channel) const {
    std::vector<int> opcodes;
    for (const sim::Bytes& datagram : sentTo(channel)) opcodes.push_back(datagram.u8(0));
    return opcodes;
  }

  sim::LinDevice& lin = sim::addLinDevice();
  uint32_t port = NO_PORT;
};
