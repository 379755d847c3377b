// The LIN protocol and exports.
#include "tests/buses/lin_fixture.h"

namespace {

using sim::Bytes;
using Opcodes = std::vector<int>;
using Lin = LinTest;

// The first four bytes add up, with each carry added back in, to 0x19, so their classic checksum
// is the inverse, 0xE6.
constexpr uint8_t DATA[] = {0x4A, 0x55, 0x93, 0xE5, 5, 6, 7, 8};

TEST_F(Lin, TheFirmwareIsWalkedThroughItsStates) {
  ASSERT_EQ(open(), 0);
  // Opening alone has sent these four, in this order, and the vectors below hold one entry each,
  // as one thread serves both channels.
  EXPECT_EQ(sentTo(1),
            (Datagrams{padded({0x71}), padded({0x70}), padded({0xF0}), padded({0xD9, 125, 3})}));
  EXPECT_EQ(sim::callsOf("CreateThread"), std::vector<uint64_t>{4096});
  EXPECT_EQ(sim::callsOf("SetThreadPriority"), std::vector<uint64_t>{15});

  sim::clearRecord();
  EXPECT_EQ(activate(0), 255);
  EXPECT_EQ(activate(), 0);
  EXPECT_EQ(activate(), 0);  // In measurement already, so without LIinit.
  EXPECT_EQ(qzDeactivateChannel(port, 3), 0);
  // The first activation sends 0x71 and 0x73, the second only 0x73, and the stop 0x74 and 0x72.
  // The empty mask has sent nothing here.
  EXPECT_EQ(opcodesTo(1), (Opcodes{0x71, 0x73, 0x73, 0x74, 0x72}));
  EXPECT_EQ(qzLinSetSleepMode(port, 3, 0, 0), 255);
  EXPECT_EQ(sentTo(1).size(), 5U);
}

TEST_F(Lin, ASlaveAnswersTheMastersRequest) {
  std::array<uint8_t, 60> models{};
  models[1] = 1;
  goOnBus();
  ASSERT_EQ(qzLinSetChecksum(port, 3, models.data()), 0);
  // goOnBus has activated the channels already, but a checksum table only goes out with an
  // activation, so it takes another one.
  ASSERT_EQ(activate(), 0);
  QZhandle notification = nullptr;
  ASSERT_EQ(qzSetNotification(port, &notification, 1), 0);
  const auto ask = [&](uint8_t id) {
    EXPECT_EQ(qzLinSendRequest(port, 1, id), 0);
    EXPECT_TRUE(support::waitForEvent(notification));
    return received();
  };

  // Id 0 takes the classic checksum, 0xE6. Id 1 takes the enhanced one, which also covers the
  // protected identifier 0xC1: 0x19 + 0xC1 = 0xDA, inverted 0x25.
  for (const auto& [id, flag, checksum] :
       {std::tuple<uint8_t, uint16_t, uint8_t>{0, 0x100, 0xE6}, {1, 0x200, 0x25}}) {
    ASSERT_EQ(qzLinSetSlave(port, 2, id, DATA, 4, flag), 0);
    const auto events = ask(id);
    ASSERT_EQ(events.size(), 2U);
    for (uint8_t channel = 0; channel < 2; ++channel) {
      const s_qz_lin_frame_data& frame = events[channel].tagData.linFrame;
      EXPECT_EQ(std::tuple(events[channel].tag, events[channel].channelIndex, frame.id, frame.dlc,
                           frame.flags, frame.checksum),
                std::tuple(20, channel, id, 4, channel * 0x40, checksum));
      EXPECT_EQ(sim::ByteView(frame.data, 4), sim::ByteView(DATA, 4));
    }
  }

  ASSERT_EQ(qzLinSetSlave(port, 2, 1, DATA, 4, 0x100), 0);  // Not the model of this id.
  EXPECT_EQ(ask(1).at(0).tag, 21);
  ASSERT_EQ(qzLinSwitchSlave(port, 2, 1, 0), 0);
  EXPECT_EQ(ask(1).at(0).tag, 23);
}

// A port built channel by channel takes an index where the ports of qzOpenPort take a mask, so 0
// and 1 are channels here, and ALL stands for both of them.
TEST_F(Lin, APortMayNameItsChannelsByIndex) {
  constexpr uint64_t ALL = ~uint64_t{0};
  ASSERT_EQ(qzCreatePort(&port, "test", 1024, 3, 2), 0);
  for (uint32_t index = 0, granted = 0; index < 2; ++index)
    ASSERT_EQ(qzAddChannelToPort(port, index, 1, &granted, 2), 0);
  ASSERT_EQ(qzFinalizePort(port), 0);
  ASSERT_EQ(setParams(0, SLAVE, 19200), 0);
  ASSERT_EQ(setParams(1, MASTER, 100000), 0);
  ASSERT_EQ(activate(ALL), 0);
  ASSERT_EQ(qzLinSetSlave(port, 0, 5, DATA, 4, 0x100), 0);

  EXPECT_EQ(qzLinSendRequest(port, ALL, 5), 111);
  EXPECT_EQ(qzLinSendRequest(port, 0, 5), 112);
  EXPECT_EQ(qzLinSendRequest(port, 1, 5), 0);
  EXPECT_EQ(received().size(), 2U);
  EXPECT_TRUE(lin.firmware(1).highSpeed);
  close();
  EXPECT_FALSE(lin.firmware(1).highSpeed);
}

TEST_F(Lin, CommandsHaveTheirLayouts) {
  goOnBus();
  const auto expectSent = [&](QZstatus status, Datagrams expected) {
    EXPECT_EQ(status, 0);
    for (Bytes& datagram : expected) datagram = padded(datagram);
    EXPECT_EQ(sentTo(0), expected);
    sim::clearRecord();
  };
  const Bytes filter = Bytes(9).fill(0xFF).setU8(0, 0xC5);
  // The divider in bytes 2 and 3 is 2,000,000 / baud rate, rounded down: 200 gives 10,000, or
  // 0x2710, and 30,000 gives 66. In byte 1 a master sets the two lowest bits, and versions 2 and 3
  // set the bit above them.
  expectSent(setParams(1, MASTER, 200, 1), {{0xC4, 0x1B, 0x10, 0x27, 0x12, 2, 0xE8, 3}, filter});
  expectSent(setParams(1, SLAVE, 30000, 1), {{0xC4, 0x18, 66, 0, 0x12, 2, 0xE8, 3}, filter});
  expectSent(setParams(1, SLAVE, 19200, 2), {{0xC4, 0x1C, 104, 0, 0x12, 2, 0xE8, 3}, filter});
  expectSent(setParams(1, MASTER, 240000, 3),  // 40,000,000 / 240,000 is nearest to 167.
             {{0xC4, 0x1F, 8, 0, 0x12, 2, 0xE8, 3}, {0xDD, 4, 167}, {0x38, 1}, filter});
  expectSent(qzLinSwitchSlave(port, 1, 63, 255), {{0xB7, 63, 63, 0, 255}});
  expectSent(qzLinSetSleepMode(port, 1, 3, 63), {{0xD7, 3, 63}});
  expectSent(qzLinWakeUp(port, 1), {{0xDB, 125, 3, 20}});
  expectSent(qzLinSendRequest(port, 1, 63), {{0xF2, 63}});
  // Only two bytes of DATA go out, though it holds eight. Without 0x100 or 0x200 in the flags,
  // their low byte 0xAB is sent as the checksum.
  expectSent(qzLinSetSlave(port, 1, 63, DATA, 2, 0xAB),
             {{0xD4, 63, 63, 2}, {0xCC, 2, 0x40, 0, 63, 0x4A, 0x55, 0, 0, 0, 0, 0, 0, 0xAB}});

  // Two ids share a byte, the lower id in the low nibble, and the high nibble of an entry is cut
  // off: 0xF1 and 0xF2 become 0x21. Id 49 lands in byte 3 + 49 / 2 = 27, in the high nibble. The
  // 64 ids take two datagrams, split after id 49.
  std::array<uint8_t, 64> dlc{0xF1, 0xF2};
  dlc[49] = 3;
  dlc[50] = 4;
  dlc[63] = 5;
  expectSent(qzLinSetDLC(port, 1, dlc.data()),
             {padded({0xD4, 0, 49, 0x21}).setU8(27, 0x30),
              Bytes(28).fill(0xFF).setBytes(0, Bytes{0xD4, 50, 63, 4, 0, 0, 0, 0, 0, 0x50})});

  // Each id has two bits, so 59 sits in byte 3 + 59 / 4 = 17, as 1 << 6. Models 0 and 1 stay as
  // they are, while 2 and 0xFF both become 3, which makes 0xF1 of the first four.
  std::array<uint8_t, 60> models{1, 0, 2, 0xFF};
  models[59] = 1;
  expectSent(qzLinSetChecksum(port, 1, models.data()), {});
  const Bytes table = padded({0xBC, 0, 59, 0xF1}).setU8(17, 0x40);
  expectSent(activate(1), {table, {0x73}});
  expectSent(activate(1), {table, {0x73}});
  expectSent(qzDeactivateChannel(port, 1), {{0x74}, {0x72}});
  // After a stop, high speed is switched on anew ahead of 0x71, and the table is not sent again.
  expectSent(activate(1), {{0x38, 1}, {0x71}, {0x73}});
}

TEST_F(Lin, EnhancedChecksumsCoverTheProtectedIdentifier) {
  goOnBus();
  const auto checksumOf = [&](uint8_t id, uint8_t dlc, uint16_t flags) {
    const uint8_t data[] = {0xFF};
    EXPECT_EQ(qzLinSetSlave(port, 2, id, dlc != 0 ? data : nullptr, dlc, flags), 0);
    return sentTo(1).back().u8(13);
  };
  // Without data the checksum is just the inverse of the protected identifier: 0xFF - 0xC1 = 0x3E
  // for id 1. Ids with a single bit show what each bit adds to the parity in bits 6 and 7, and 59
  // is the highest id that takes an enhanced checksum.
  const std::pair<uint8_t, int> protectedIds[] = {{0, 0x80}, {1, 0xC1},  {2, 0x42},  {4, 0xC4},
                                                  {8, 0x08}, {16, 0x50}, {32, 0x20}, {59, 0xFB}};
  for (const auto& [id, protectedId] : protectedIds)
    EXPECT_EQ(checksumOf(id, 0, 0x200), 0xFF - protectedId) << int{id};
  EXPECT_EQ(checksumOf(63, 0, 0x100), 0xFF);
  // With both flags set the identifier is left out; with it, 0x80 + 0xFF would give 0x7F.
  EXPECT_EQ(checksumOf(0, 1, 0x300), 0x00);
}

TEST_F(Lin, ReportsBecomeEvents) {
  goOnBus();
  // The low six bits of 0xC5 are the id 5, and its two top bits come back in the flags. The length
  // is the low nibble of the opcode, 8 for 0x98 and 0 for 0x90.
  const Bytes frame{0x98, 0xC5, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 0x77};
  const struct {
    Bytes report;
    int tag;
    Bytes data;
  } cases[] = {
      {frame, 20, {5, 8, 0xC1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0x77, 0x77}},
      {Bytes(frame).setU16(0, 0x3F90), 20, {63, 0, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 0x77, 0x77}},
      {{0x84, 1, 2, 3}, 21, {0, 0, 0, 3}},
      {{0x88, 1, 2, 3}, 21, {0, 0, 0, 3}},
      {{0x8A}, 22, {}},
      {{0x86, 7}, 23, {7, 7}},
      {{0xDA, 3, 0, 0, 4, 0, 0, 0, 5}, 24, {1, 3, 0, 0, 4, 0, 0, 0, 5}},
      {{0xD8, 0x81}, 25, {2, 0x81}},
      {{0xD8, 0xC0}, 25, {0xD8, 0xC0}},
      {{0xBB, 1, 2}, 26, {1, 2, 2}},
  };
  for (const auto& [report, tag, data] : cases) {
    lin.firmware(1).report(report);
    const auto events = received();
    ASSERT_EQ(events.size(), 1U) << report;
    EXPECT_EQ(events[0].tag, tag) << report;
    EXPECT_EQ(Bytes::of(events[0].tagData), padded(data)) << report;
  }

  for (const uint8_t opcode : std::array<uint8_t, 6>{0x82, 0x8F, 0x99, 0x5F, 0xC1, 0xCD})
    lin.firmware(1).report({opcode});
  const Bytes timer = Bytes(48).setU8(0, 8).setU8(16, 0x90);
  lin.channel(0).push(timer);
  lin.channel(0).push(Bytes(48).setU8(0, 13).setU8(1, 200).setU8(16, 0x5F));  // No such channel.
  const auto events = received();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(Bytes::of(events[0]), timer);
}

TEST_F(Lin, BadArgumentsSendNothing) {
  goOnBus();
  const uint8_t table[64]{};
  const s_qz_lin_channel_params params{MASTER, 9600, 1};
  for (const uint32_t handle : {256U, 7U}) {
    for (const QZstatus status :
         {qzLinSetChannelParams(handle, 1, &params), qzLinSetDLC(handle, 1, table),
          qzLinSetSlave(handle, 1, 0, DATA, 1, 0), qzLinSetSleepMode(handle, 1, 0, 0),
          qzLinSwitchSlave(handle, 1, 0, 0), qzLinWakeUp(handle, 1)})
      EXPECT_EQ(status, 118);
  }
  EXPECT_EQ(qzLinSetChecksum(256, 1, table), 118);
  EXPECT_EQ(qzLinSendRequest(256, 1, 0), 118);
  EXPECT_EQ(qzLinSendRequest(7, 1, 64), 113);
  EXPECT_EQ(qzLinSendRequest(port, 3, 0), 111);
  EXPECT_EQ(qzLinSendRequest(port, 2, 0), 112);

  // Several values lie just outside a limit whose inner side another test sends: 200 and 300,000
  // baud, sleep mode 3 with 63, id 59 for an enhanced checksum. A slave is switched with 0 or 255,
  // not with 1.
  const std::vector<QZstatus> statuses{
      setParams(1, 0, 9600),
      setParams(1, 3, 9600),
      setParams(1, MASTER, 199),
      setParams(1, MASTER, 300001),
      setParams(1, MASTER, 9600, 0),
      setParams(1, MASTER, 9600, 4),
      qzLinSetChannelParams(port, 1, nullptr),
      qzLinSetChecksum(port, 1, nullptr),
      qzLinSetDLC(port, 1, nullptr),
      qzLinSetSlave(port, 1, 64, DATA, 1, 0),
      qzLinSetSlave(port, 1, 60, DATA, 1, 0x200),
      qzLinSetSlave(port, 1, 0, DATA, 9, 0),
      qzLinSetSlave(port, 1, 0, nullptr, 1, 0),
      qzLinSetSleepMode(port, 1, 4, 0),
      qzLinSetSleepMode(port, 1, 0, 64),
      qzLinSwitchSlave(port, 1, 64, 0),
      qzLinSwitchSlave(port, 1, 0, 1),
      qzLinSendRequest(port, 1, 64),
  };
  EXPECT_EQ(statuses, std::vector<QZstatus>(statuses.size(), 101));
  EXPECT_TRUE(sim::requests().empty());
}

TEST_F(Lin, HighSpeedNeedsTheFirmwareAndTheTransceiver) {
  lin.firmware(1).highSpeedCapable = false;
  ASSERT_EQ(open(), 0);
  sim::clearRecord();
  EXPECT_EQ(setParams(3, MASTER, 30001), 205);
  EXPECT_EQ(sentTo(0), Datagrams{});
  close();

  uint64_t mask = 2;
  for (const auto& [transceiver, status] : {std::pair{0U, 205}, {37U, 205}, {9999U, 0}}) {
    sim::addLinDevice({.channels = 1, .transceiverType = transceiver});
    openDriver();
    // Each new device adds one channel behind the others, so the mask moves on by a bit: 4, 8,
    // then 16.
    ASSERT_EQ(open(mask <<= 1), 0);
    EXPECT_EQ(setParams(mask, MASTER, 300000), status) << transceiver;
    close();
  }
}

TEST_F(Lin, HighSpeedIsSwitchedOffAgain) {
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(setParams(1, MASTER, 100000), 0);
  sim::clearRecord();
  ASSERT_EQ(setParams(3, MASTER, 9600), 0);
  EXPECT_FALSE(lin.firmware(0).highSpeed);
  EXPECT_EQ(sentTo(1).at(1), padded({0x38, 0}));  // Though it was never on.

  // A stop that fails leaves the mode on, so the close must see to it.
  ASSERT_EQ(setParams(3, MASTER, 100000), 0);
  ASSERT_EQ(activate(), 0);
  lin.firmware(0).refused = {0x74};
  sim::clearRecord();
  EXPECT_EQ(qzDeactivateChannel(port, 3), 255);
  close();
  // Channel 0's stop ended at the refused 0x74, so the close sends what switches the mode off.
  // Channel 1 was stopped all the same, and the close has nothing to send to it.
  EXPECT_EQ(sentTo(0), (Datagrams{padded({0x74}), padded({0x38, 0})}));
  EXPECT_EQ(opcodesTo(1), (Opcodes{0x74, 0x72}));
}

TEST_F(Lin, ARequestNeedsItsOwnChannelsYes) {
  goOnBus();
  lin.firmware(0).report({0x81, 0});  // Ends the wait, though a yes comes behind it.
  EXPECT_EQ(qzLinSendRequest(port, 1, 0), 255);
  ASSERT_EQ(qzFlushReceiveQueue(port), 0);

  lin.firmware(0).ignored = {0xF2};
  lin.firmware(1).report({0x81, 1});
  EXPECT_EQ(qzLinSendRequest(port, 1, 0), 255);
  lin.firmware(0).notTaken = {0xF2};
  EXPECT_EQ(qzLinSendRequest(port, 1, 0), 11);
}

TEST_F(Lin, AnOpenFailsWithAnyChannelsVersionOrWakeUp) {
  lin.firmware(0).notTaken = {0xD9};
  EXPECT_EQ(open(), 255);
  // Channel 0's failure decides the status, yet channel 1 is still sent the whole sequence.
  EXPECT_EQ(opcodesTo(1), (Opcodes{0x71, 0x70, 0xF0, 0xD9}));

  lin.firmware(0).notTaken = {0x70};  // Does not count.
  EXPECT_EQ(open(), 0);
  close();
  for (const uint8_t opcode : std::array<uint8_t, 2>{0x71, 0xF0}) {
    lin.firmware(1).refused = {opcode};
    EXPECT_EQ(open(), 255);
  }
}

TEST_F(Lin, AnActivationGoesOnAndAnswersItsFirstFailure) {
  ASSERT_EQ(open(), 0);
  lin.firmware(0).notTaken = {0x73};
  EXPECT_EQ(activate(), 11);
  EXPECT_EQ(lin.firmware(1).state, 3);

  lin.firmware(0).notTaken = {};
  lin.firmware(0).refused = {0x71};
  EXPECT_EQ(activate(), 120);

  lin.firmware(0).refused = {0x38};
  EXPECT_EQ(setParams(1, MASTER, 100000), 255);
  EXPECT_EQ(activate(), 255);
  EXPECT_EQ(lin.firmware(0).state, 3);
}

TEST_F(Lin, ASequenceGoesOnAndAnswersItsFirstFailure) {
  goOnBus();
  const auto failFirstSend = [] {
    sim::clearRecord();
    // The driver reports that it took no datagram, which the calls answer with 11.
    sim::when(sim::code::TRANSMIT).nth(1).reply([](auto& request) { request.out.setU32(4, 0); });
  };
  const uint8_t dlc[64]{};
  failFirstSend();
  EXPECT_EQ(qzLinSetDLC(port, 2, dlc), 11);
  EXPECT_EQ(opcodesTo(1), (Opcodes{0xD4, 0xD4}));
  failFirstSend();
  EXPECT_EQ(qzLinSetSlave(port, 2, 0, DATA, 8, 0), 11);
  EXPECT_EQ(opcodesTo(1), (Opcodes{0xD4, 0xCC}));
  failFirstSend();
  EXPECT_EQ(setParams(3, MASTER, 9600), 11);
  EXPECT_EQ(opcodesTo(1), (Opcodes{0xC4, 0xC5}));
  // setParams has made a master of channel 1, which as a slave would answer 112.
  EXPECT_EQ(qzLinSendRequest(port, 2, 0), 0);
}

}  // namespace
