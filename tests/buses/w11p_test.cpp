#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

constexpr uint32_t NO_PORT = 0xFFFFFFFF;

class W11p : public BusTest {
 protected:
  W11p() {
    plugIn(0x8000, 3);
    openByIndex({0, 2});
  }

  // The message ends with its payload, so that a sanitizer sees a read behind it.
  static sim::Bytes messageOf(uint16_t length) { return pattern(16U + length).setU16(6, length); }
  static QZstatus transmit(uint32_t handle, uint64_t index, uint16_t length) {
    const sim::Bytes message = messageOf(length);
    return qzW11pTransmit(handle, index, 9,
                          reinterpret_cast<const s_qz_w11p_message*>(message.data()));
  }

  s_qz_w11p_config config = patterned<s_qz_w11p_config>();
};

TEST_F(W11p, ConfigurationWorksWithAndWithoutAPort) {
  s_qz_w11p_config read{};
  for (const uint32_t handle : {port, NO_PORT}) {
    const uint32_t index = handle == NO_PORT ? 1 : 2;
    expectSent(
        {
            {CALL(qzW11pSetConfig(handle, index, &config)), 0xF1002404, pattern(32), 32},
            {CALL(qzW11pRequestTemp(handle, index)), 0xF100240C, {}},
            {CALL(qzW11pGetConfig(handle, index, &read)), 0xF1002414, {}, 32},
        },
        index);
  }
}

TEST_F(W11p, AReadGivesTheReplyOrZeros) {
  device->onOthers([](sim::Request& request) { request.out.fill(0xAB); });
  EXPECT_EQ(qzW11pGetConfig(port, 0, &config), 0);
  EXPECT_EQ(sim::Bytes::of(config), sim::Bytes(32).fill(0xAB));

  sim::when(0xF1002414).fail(sim::error::BUSY);
  EXPECT_EQ(qzW11pGetConfig(NO_PORT, 0, &config), 120);
  EXPECT_EQ(sim::Bytes::of(config), sim::Bytes(32));
}

TEST_F(W11p, AMessageIsSentUpToTheEndOfItsPayload) {
  expectSent({
      {CALL(transmit(port, 0, 1)), 0xF1002408, words({9}).resize(25).setBytes(8, messageOf(1)), 25},
      {CALL(transmit(port, 0, 2338)), 0xF1002408,
       words({9}).resize(2362).setBytes(8, messageOf(2338)), 2362},
  });
}

TEST_F(W11p, UnlockingReachesEveryChannelOfThePort) {
  EXPECT_EQ(qzW11pUnlockTransmission(port), 0);
  const auto requests = sim::requests(0xF1002420);
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[1].object, &channel(2));
  EXPECT_EQ(requests[1].in.size() + requests[1].outSize, 0U);
}

TEST_F(W11p, BadArgumentsSendNothing) {
  expectRefused({
      {CALL(transmit(port, 0, 2339)), 101},
      {CALL(qzW11pTransmit(port, 0, 0, nullptr)), 101},
      {CALL(qzW11pGetConfig(port, 0, nullptr)), 101},
      {CALL(qzW11pSetConfig(port, 0, nullptr)), 101},
      {CALL(qzW11pReceive(port, nullptr)), 101},
      {CALL(transmit(port, 3, 1)), 111},
      {CALL(qzW11pRequestTemp(NO_PORT, 3)), 111},
      {CALL(qzW11pRequestTemp(port + 1, 3)), 118},
      {CALL(transmit(NO_PORT, 0, 1)), 118},
      {CALL(qzW11pUnlockTransmission(NO_PORT)), 118},
      {CALL(transmit(port, 1, 1)), 204},
  });
}

TEST_F(W11p, TheLongestMessageCanBeReceived) {
  const sim::Bytes record = queueRecord(2388, 1);
  expectDeliveredAcrossWrap(qzW11pReceive, record, record);
}

}  // namespace
}  // namespace buses
