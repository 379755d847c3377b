// Working copies of a device's default configuration.
#include "sim/drivers/ethernet/default_config.h"

#include "sim/drivers/remote/carrier.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;

constexpr uint32_t READ_RECORDS = 0xD0002050;
constexpr uint32_t WRITE_RECORDS = 0xD0002054;

// Its data is its id, over and over.
Bytes record(uint8_t id, uint32_t length) {
  return Bytes(12 + length).fill(id).setU32(0, id).setU32(4, 1).setU32(8, length);
}

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    const size_t end = all.size();
    all.resize(end + part.size()).setBytes(end, part);
  }
  return all;
}

class DefaultConfig : public support::LibraryTest {
 protected:
  sim::DefaultConfig& plugIn(uint32_t hwType = 89, uint32_t formatVersion = 3) {
    sim::DefaultConfig& stored = sim::keepDefaultConfig(
        sim::addDevice({.hwType = hwType, .channels = 1, .busType = 0x1000}), formatVersion);
    openDriver();
    return stored;
  }

  QZstatus start(uint32_t channel = 0) {
    return ethDefaultConfigStartModification(channel, &result_, &headerWord_);
  }

  static QZstatus write(uint8_t id, uint32_t length) {
    return ethDefaultConfigWriteId(0, id, 1, length, Bytes(length + 1).fill(id).data());
  }

  QZstatus readHeader(uint32_t id) {
    return ethDefaultConfigReadIdHeader(0, id, &version_, &length_);
  }

  uint32_t result_ = 99;
  uint32_t headerWord_ = 99;
  uint32_t version_ = 99;
  uint32_t length_ = 99;
};

TEST_F(DefaultConfig, AChangeSurvivesCommitAndReloadWithTheOtherRecordsIntact) {
  sim::DefaultConfig& stored = plugIn();
  stored.records = joined({record(5, 3), record(16, 4), record(17, 9), record(18, 2)});
  stored.blockWord = 2;

  ASSERT_EQ(start(), 0);
  EXPECT_EQ(result_, 0U);
  EXPECT_EQ(headerWord_, 2U);
  EXPECT_EQ(write(16, 41), 0);
  EXPECT_EQ(write(17, 0), 0);
  EXPECT_EQ(write(24, 7), 0);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  EXPECT_EQ(stored.records,
            joined({record(5, 3), record(16, 41), record(17, 0), record(18, 2), record(24, 7)}));
  EXPECT_EQ(readHeader(16), 129);

  unload();
  openDriver();
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(headerWord_, 3U);
  EXPECT_EQ(readHeader(16), 0);
  EXPECT_EQ(version_, 1U);
  EXPECT_EQ(length_, 41U);
  Bytes data(2);
  EXPECT_EQ(ethDefaultConfigReadIdData(0, 18, 2, data.data()), 0);
  EXPECT_EQ(data, (Bytes{18, 18}));
  EXPECT_EQ(ethDefaultConfigReadIdData(0, 16, 2, data.data()), 101);
  EXPECT_EQ(ethDefaultConfigReadIdData(0, 21, 2, data.data()), 101);
  EXPECT_EQ(ethDefaultConfigReadIdData(0, 21, 0, data.data()), 139);
}

TEST_F(DefaultConfig, OnlyACommitOfARealChangeWrites) {
  sim::DefaultConfig& stored = plugIn();
  stored.records = record(16, 4);

  ASSERT_EQ(start(), 0);
  EXPECT_EQ(write(16, 4), 0);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  EXPECT_EQ(ethDefaultConfigCleanAllIds(0), 0);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(write(16, 5), 0);
  openDriver();
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 129);
  EXPECT_TRUE(sim::requests(WRITE_RECORDS).empty());

  EXPECT_EQ(ethDefaultConfigCleanAllIds(0), 0);
  EXPECT_EQ(write(17, 1), 0);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  EXPECT_EQ(stored.records, record(17, 1));
}

TEST_F(DefaultConfig, RecordsThatCouldNotBeReadAreNotTakenForNone) {
  plugIn().records = record(16, 4);
  ASSERT_EQ(start(), 0);
  sim::when(READ_RECORDS).fail(sim::error::BUSY);

  EXPECT_EQ(start(), 120);
  EXPECT_EQ(write(17, 1), 112);
  EXPECT_EQ(qzEthDefaultConfigCompatible(0, &headerWord_, &version_), 120);
  EXPECT_EQ(readHeader(16), 112);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 112);

  for (const uint32_t nothingStored : {139U, 143U}) {
    sim::when(READ_RECORDS).fail(sim::error::status(nothingStored));
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(readHeader(16), 139);
    EXPECT_EQ(write(16, 1), 0);
  }
}

TEST_F(DefaultConfig, OnlyTheLibrarysFormatIsModified) {
  const struct {
    uint32_t hwType, formatVersion, result;
  } cases[] = {{89, 2, 2}, {89, 4, 3}, {102, 1, 0}, {107, 1, 0}, {60, 1, 1}, {45, 1, 1}};
  uint32_t channel = 0;
  for (const auto& each : cases) {
    plugIn(each.hwType, each.formatVersion);
    EXPECT_EQ(start(channel++), each.result == 0 ? 0 : 255) << each.hwType;
    EXPECT_EQ(result_, each.result) << each.hwType;
  }
  EXPECT_EQ(start(), 255);
  EXPECT_EQ(write(16, 1), 112);
}

TEST_F(DefaultConfig, ACarrierHasTheFormatOfTheDeviceThatItReaches) {
  sim::Device& local = sim::addDevice({.hwType = 69, .channels = 1});
  sim::addCarrier(local.channel(0), sim::CarrierKind::direct)
      .attach({.hwType = 107, .channels = 1});
  sim::keepDefaultConfig(local, 1);
  openDriver();
  ASSERT_EQ(qzGetDriverConfig(std::make_unique<s_qz_classic_drv_config>().get()), 0);

  ASSERT_EQ(start(), 0);
  EXPECT_EQ(sim::lastRequest(READ_RECORDS).in, Bytes(20).setU32(12, 65280));
  EXPECT_EQ(write(25, 1), 0);
  EXPECT_EQ(write(16, 1), 101);
}

TEST_F(DefaultConfig, TheCompatibilityCheckComparesTheStoredFormatWithTheDevices) {
  sim::DefaultConfig& stored = plugIn();
  stored.records = record(16, 4);
  stored.blockWord = 2;

  EXPECT_EQ(qzEthDefaultConfigCompatible(0, &headerWord_, &version_), 160);
  EXPECT_EQ(headerWord_, 2U);
  EXPECT_EQ(version_, 3U);
  EXPECT_EQ(qzEthDefaultConfigCompatible(1, &headerWord_, &version_), 160);
  stored.blockWord = 3;
  EXPECT_EQ(qzEthDefaultConfigCompatible(0, &headerWord_, &version_), 0);
  EXPECT_EQ(qzEthDefaultConfigCompatible(1, &headerWord_, &version_), 129);
  EXPECT_EQ(readHeader(16), 0);
  EXPECT_EQ(write(16, 1), 112);
}

TEST_F(DefaultConfig, ARefusedRecordLeavesTheCopyAsItWas) {
  sim::DefaultConfig& stored = plugIn();
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(write(1, 1), 101);
  EXPECT_EQ(write(19, 1), 101);
  EXPECT_EQ(ethDefaultConfigWriteId(0, 16, 2, 1, Bytes(1).data()), 101);
  EXPECT_EQ(write(16, 16385), 134);
  for (const uint8_t id : {uint8_t{16}, uint8_t{17}, uint8_t{18}}) EXPECT_EQ(write(id, 16384), 0);
  EXPECT_EQ(write(21, 16337), 152);
  EXPECT_EQ(write(21, 16336), 0);
  EXPECT_EQ(write(21, 16337), 152);
  EXPECT_EQ(write(22, 0), 152);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  EXPECT_EQ(stored.records.size(), 65536U);
}

TEST_F(DefaultConfig, ADamagedRecordEndsTheWalk) {
  sim::DefaultConfig& stored = plugIn();
  for (const Bytes& damaged : {record(17, 4).setU32(8, 5), record(17, 4).setU32(8, 0xFFFFFFF4),
                               record(17, 4).resize(11), record(17, 70000)}) {
    stored.records = joined({record(16, 4), damaged});
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(readHeader(16), 0);
    EXPECT_EQ(readHeader(17), 139);
  }

  const Bytes damaged = record(17, 4).setU32(8, 5);
  stored.records = joined({record(16, 4), damaged});
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(write(18, 2), 0);
  EXPECT_EQ(ethDefaultConfigCommitChanges(0), 0);
  EXPECT_EQ(stored.records, joined({record(16, 4), record(18, 2), damaged}));
}

TEST_F(DefaultConfig, AChannelTakesOneOfThe64SlotsAtMost) {
  sim::addDevice({.channels = 1});
  for (int device = 0; device < 4; ++device) sim::addDevice({.hwType = 102, .channels = 16});
  openDriver();

  for (int call = 0; call < 70; ++call) ASSERT_EQ(ethDefaultConfigCleanAllIds(0), 0);
  EXPECT_EQ(readHeader(16), 129);
  for (uint32_t channel = 1; channel < 64; ++channel)
    ASSERT_EQ(ethDefaultConfigCleanAllIds(channel), 0);
  EXPECT_EQ(ethDefaultConfigCleanAllIds(64), 255);
  EXPECT_EQ(ethDefaultConfigCommitChanges(1), 0);
  EXPECT_EQ(ethDefaultConfigCleanAllIds(64), 0);
}

}  // namespace
