// The simulator's own promises, checked from the library's side of its drivers.
#include <gtest/gtest.h>

#include <future>

#include "sim/machine/io_manager.h"
#include "sim/sim.h"

namespace sim {
namespace {

constexpr const char* FIRST_LINK = R"(\\.\simusb0a.init)";
constexpr const char* SECOND_LINK = R"(\\.\simusb0b.init)";

class Simulator : public testing::Test {
 protected:
  Simulator() { reset(); }

  static Handle open(const char* path) { return openDevice(path, 0).handle; }

  static uint32_t errorOf(Handle device, uint32_t code, Bytes block = {}) {
    return controlDevice(device, code, block, block.data(), static_cast<uint32_t>(block.size()))
        .error;
  }

  static Bytes ask(Handle device, uint32_t code, Bytes block = {}) {
    const auto size = static_cast<uint32_t>(block.size());
    EXPECT_EQ(controlDevice(device, code, block, block.data(), size).error, 0U) << std::hex << code;
    return block;
  }

  // An active channel of interface version 3 that accepts every standard id.
  static Handle openCan(const char* path, uint32_t capacity) {
    const Handle device = open(path);
    ask(device, 0x80002018, Bytes(8));
    ask(device, 0x800020F0, Bytes::of(capacity));
    ask(device, 0x800020F8, Bytes(12).setU32(4, 1));
    return device;
  }

  // Sends the ids 0, 1, 2, ... and gives the count that was taken.
  static uint32_t transmit(Handle device, uint32_t count) {
    Bytes batch = Bytes(12 + 48 * count).setU16(0, 3).setU32(4, count);
    for (uint32_t i = 0; i < count; ++i) batch.setU8(12 + 48 * i, 10).setU32(12 + 48 * i + 16, i);
    EXPECT_FALSE(controlDevice(device, 0x800020F4, batch, batch.data(), 12).failed);
    return batch.u32(4);
  }
};

TEST_F(Simulator, AnInstanceHasOneHolderAndDiesWithItsDevice) {
  Device& device = addDevice();
  device.channel(1).holdInstance("init");
  const Handle first = open(FIRST_LINK);
  EXPECT_EQ(openDevice(FIRST_LINK, 0).error, error::ACCESS_DENIED);
  EXPECT_EQ(openDevice(SECOND_LINK, 0).error, error::ACCESS_DENIED);
  EXPECT_EQ(openHandles(), std::vector<std::string>{R"(device \\.\simusb0a.init)"});

  device.unplug();
  EXPECT_EQ(openDevice(FIRST_LINK, 0).error, error::FILE_NOT_FOUND);
  device.replug();
  EXPECT_EQ(errorOf(first, 0x8000204C), error::DEVICE_NOT_CONNECTED);
  EXPECT_EQ(errorOf(open(FIRST_LINK), 0x8000204C), error::NONE);
}

TEST_F(Simulator, ComplainsOfWrongSizesAndClosedHandles) {
  addDevice();
  const Handle channel = open(FIRST_LINK);
  EXPECT_EQ(errorOf(channel, 0x8000209C, Bytes(372)), error::INVALID_USER_BUFFER);
  EXPECT_TRUE(removeHandle(channel));
  EXPECT_FALSE(removeHandle(channel));
  EXPECT_EQ(takeComplaints().size(), 2U);
}

TEST_F(Simulator, TheScriptPicksRequestsAndSteps) {
  Device& device = addDevice();
  const Handle first = open(FIRST_LINK);
  const Handle second = open(SECOND_LINK);
  when(0x8000204C).at(device.channel(1)).nth(2).fail(error::BUSY);
  when(0x8000209C).at(device).rewrite([](Request& request) { request.out.setU32(68, 9); });
  failStep(5, error::NOT_READY);

  std::vector<uint32_t> errors;
  for (const Handle handle : {second, first, second, second, first, first}) {
    errors.push_back(errorOf(handle, 0x8000204C));
  }
  EXPECT_EQ(errors, (std::vector<uint32_t>{0, 0, error::BUSY, 0, error::NOT_READY, 0}));
  EXPECT_EQ(ask(first, 0x8000209C, Bytes(376)), Bytes(device.card).setU32(68, 9));
  EXPECT_EQ(lastRequest().in, Bytes(376));
}

TEST_F(Simulator, ASlowHandlerLetsOtherRequestsPass) {
  const Device& device = addDevice();
  std::promise<void> entered;
  std::promise<void> overtaken;
  device.channel(0).on(0xB0000000, 0, 0, [&](Request&) {
    const Unlocked unlocked;
    entered.set_value();
    overtaken.get_future().wait();
  });
  auto slow = std::async(std::launch::async, [] { ask(open(FIRST_LINK), 0xB0000000); });
  entered.get_future().wait();
  ask(open(SECOND_LINK), 0x8000204C);
  overtaken.set_value();
  slow.get();
}

TEST_F(Simulator, AFullRingMakesTheTransmitTakeFewerAndLosesNoFrame) {
  const Device& device = addDevice();
  const Handle sender = openCan(FIRST_LINK, 64);
  const Handle receiver = openCan(SECOND_LINK, 4);
  ask(receiver, 0x800020D4, Bytes(8).setU32(0, 1).setU32(4, 2));
  queueOf(device.channel(1)).ring.restartAt(3);

  EXPECT_EQ(transmit(sender, 8), 5U);
  EXPECT_EQ(queueOf(device.channel(0)).ring.level(), 5U);  // The confirmations.

  const ByteView ring(ask(receiver, 0x80002060, Bytes(8)).get<const void*>(), 76 + 4 * 48);
  EXPECT_EQ(ring.u32(60), 2U);
  EXPECT_EQ(ring.u32(76 + 3 * 48 + 16), 0U);
  EXPECT_EQ(ring.u32(76 + 0 * 48 + 16), 3U);
  EXPECT_EQ(ring.u32(76 + 1 * 48 + 16), 4U);
  EXPECT_GT(ring.u64(76 + 1 * 48 + 8) >> 13, ring.u64(76 + 0 * 48 + 8) >> 13);
}

TEST_F(Simulator, AnFdFrameReachesAConnectedQueueUntilItsOwnerIsClosed) {
  const Device& device = addDevice();
  const Handle sender = open(FIRST_LINK);
  const Handle receiver = open(SECOND_LINK);
  ask(sender, 0x80002110, Bytes::of(8192U));
  ask(receiver, 0x80002144, ask(sender, 0x80002134, Bytes(8)).resize(48));
  ask(receiver, 0x80002090, Bytes::of(300U));
  ask(receiver, 0x80002020);
  ask(receiver, 0x80002018, Bytes(8).setU32(0, 0x80000000).setU32(4, 0x80000000));
  for (const Handle each : {sender, receiver}) ask(each, 0x800020F8, Bytes(12).setU32(4, 1));

  Bytes batch = Bytes(12 + 88).setU16(0, 4).setU32(4, 1).setU16(12, 0x440);
  batch.setU32(12 + 8, 0x80001234).setU32(12 + 12, 3).setU8(12 + 16, 9).setU8(12 + 24 + 11, 0xAB);
  EXPECT_FALSE(controlDevice(sender, 0x800020F4, batch, batch.data(), 12).failed);

  const ByteView ring(ask(sender, 0x80002060, Bytes(8)).get<const void*>(), 100 + 8192);
  ASSERT_EQ(ring.u32(96), 2 * 76U);
  EXPECT_EQ(ring.u16(100 + 4), 0x404);
  Bytes received = Bytes(76).setU32(0, 76).setU16(4, 0x400).setU16(6, 300).setU64(24, now());
  received.setU32(32, 0x80001234).setU32(36, 3).setU8(58, 9).setU8(64 + 11, 0xAB);
  EXPECT_EQ(ring.slice(100 + 76, 76), received);

  removeHandle(sender);
  EXPECT_FALSE(device.channel(1).push(received));
}

TEST_F(Simulator, TheRegistryIsTheSameOnBothBuilds) {
  using Names = std::vector<std::string>;
  registry::setDword(R"(Top\b\)", "Count", 7);
  registry::setText(R"(TOP\\A)", "", "text");
  EXPECT_EQ(registry::subKeys(""), Names{"Top"});
  EXPECT_EQ(registry::subKeys("top"), (Names{"A", "b"}));
  EXPECT_EQ(registry::dword(R"(top\B)", "count"), 7U);
  EXPECT_EQ(registry::text(R"(top\a)", ""), "text");
  EXPECT_FALSE(registry::deleteKey("Top"));
  EXPECT_TRUE(registry::deleteKey(R"(Top\b)"));
  reset();
  EXPECT_FALSE(registry::keyExists("Top"));
}

}  // namespace
}  // namespace sim
