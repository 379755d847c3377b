/*
 * Follows transmit pipes from creation to close on an active network, and compares each block that
 * the driver gets. The constructor starts the network, create() makes a pipe on a given port, and
 * `pipe_` then serves the calls for configuring, sending, flushing and closing. The tests also
 * cover the limits on size and number, and the handles that are refused.
 */
#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::NO_HANDLE;
using sim::Bytes;

class TsnPipes : public networks::NetworkTest {
 protected:
  TsnPipes() {
    // Has to be set before start(), which opens the driver, for the traces to appear.
    sim::registry::setOption("DebugFlags", 1);
    device_ = &start();
  }

  QZstatus create(uint32_t port, uint32_t size = 100) {
    // `size_` goes both ways: it carries the requested size in and the granted size out, such as
    // 100 in and 128 out.
    size_ = size;
    return qzNetPipeCreate(network_, port, &pipe_, 0, &size_);
  }

  sim::NetworkDevice* device_;
  uint32_t pipe_ = 0;
  uint32_t size_ = 0;
  const uint32_t configuration_[2] = {0x11, 0x22};
  s_qz_tsn_tx_header header_{};
};

TEST_F(TsnPipes, APipeCarriesFramesFromItsCreationToItsClose) {
  ASSERT_EQ(create(virtualPort_), 0);
  EXPECT_EQ(sim::lastRequest().in, Bytes(60).setU32(12, 100).setU32(16, 0x100));
  // The top byte is the number of the pipe, 1, and the rest is the handle of its virtual port,
  // 0x010100.
  EXPECT_EQ(pipe_, 0x01010100U);
  EXPECT_EQ(size_, 128U);
  EXPECT_TRUE(sim::wasTraced("Response: pipeId(1) | pipeHandle(0x01010100) | pipeSize(128) (dr"));
  ASSERT_EQ(qzNetPipeSetConfig(network_, pipe_, configuration_), 0);
  EXPECT_EQ(sim::lastRequest().in, Bytes(40).setU32(8, 1).setU32(12, 0x11).setU32(16, 0x22));

  const Bytes data = Bytes(1603).fill(0x5A);
  // Offset 8 of the header is its data length. 1603 is one too many; 1602 fills the block exactly,
  // with the header at 14 and the data at 74: 74 + 1602 = 1676.
  header_ = Bytes(60).fill(0x33).setU16(8, 1603).get<s_qz_tsn_tx_header>();
  EXPECT_EQ(qzNetPipeSend(network_, pipe_, 7, &header_, data.data()), 101);
  header_.dataLength = 1602;
  EXPECT_EQ(qzNetPipeSend(network_, pipe_, 7, &header_, nullptr), 101);
  ASSERT_EQ(qzNetPipeSend(network_, pipe_, 7, &header_, data.data()), 0);
  Bytes expected = Bytes(1676).setU32(0, 7).setU32(8, 1).setU16(12, 0x100);
  EXPECT_EQ(sim::lastRequest().in,
            expected.setBytes(14, Bytes::of(header_)).setBytes(74, data.slice(0, 1602)));
  EXPECT_EQ(receive().u16(36), 1602);

  ASSERT_EQ(qzNetPipeFlush(network_, pipe_), 0);
  EXPECT_EQ(sim::lastRequest(0xD00021A8).in, Bytes(12).setU32(8, 1));
  sim::when().nth(1).fail(sim::error::ACCESS_DENIED);
  EXPECT_EQ(qzNetPipeFlush(network_, pipe_), 112);
  sim::when().nth(1).fail(sim::error::ACCESS_DENIED);
  // The same driver error gives 112 for a flush and 113 for a close, though the trace names 112.
  // The pipe survives the failed close, so the next one succeeds.
  EXPECT_EQ(qzNetPipeClose(network_, pipe_), 113);
  EXPECT_TRUE(sim::wasTraced(
      "TSN::ERROR::ethCoreTsnPipeClose port is offline - invalid access (err = 112)\n"));
  EXPECT_EQ(qzNetPipeClose(network_, pipe_), 0);

  sim::clearRecord();
  EXPECT_EQ(qzNetPipeClose(network_, pipe_), 101);
  // Flushing a closed pipe succeeds without a request, unlike closing it twice.
  EXPECT_EQ(qzNetPipeFlush(network_, pipe_), 0);
  EXPECT_TRUE(sim::requests().empty());
}

TEST_F(TsnPipes, CreationKeepsToItsLimits) {
  EXPECT_EQ(create(virtualPort_, 8193), 101);
  EXPECT_EQ(create(0), 101);
  EXPECT_EQ(create(0x010201), 118);
  EXPECT_EQ(create(measurementPoint_), 255);
  EXPECT_EQ(qzNetPipeCreate(network_, virtualPort_, nullptr, 0, &size_), 101);
  for (int count = 0; count < 80; ++count) ASSERT_EQ(create(virtualPort_, 8192), 0);
  EXPECT_EQ(create(virtualPort_), 138);
  // The 81st creation was refused without asking the driver.
  EXPECT_EQ(sim::requests(0xD0002198).size(), 80U);

  ASSERT_EQ(qzNetPipeClose(network_, 0x05010100), 0);
  // The top byte of the port handle is ignored. The new pipe takes number 5, which the close has
  // just freed, and not the 127 of that byte.
  EXPECT_EQ(create(virtualPort_ | 0x7F000000), 0);
  EXPECT_EQ(pipe_, 0x05010100U);
}

TEST_F(TsnPipes, WrongHandlesAreRefusedBeforeTheDriver) {
  struct Case {
    uint32_t network;
    uint32_t pipe;
    int status;
    int configStatus;
  };
  sim::clearRecord();
  for (const Case& each : {Case{NO_HANDLE, 0x01010100, 155, 155},
                           {network_ + 1, 0x01010100, 155, 155},
                           {network_, NO_HANDLE, 155, 101},
                           {network_, 0, 118, 118},
                           {network_, 0x01000000, 118, 118},
                           {network_, 0x01010201, 118, 118},
                           {network_, 0x01020001, 255, 255}}) {
    SCOPED_TRACE(each.pipe);
    EXPECT_EQ(qzNetPipeClose(each.network, each.pipe), each.status);
    EXPECT_EQ(qzNetPipeFlush(each.network, each.pipe), each.status);
    // The data pointer is null here, yet the status is that of the handle, so handles are checked
    // first.
    EXPECT_EQ(qzNetPipeSend(each.network, each.pipe, 0, &header_, nullptr), each.status);
    EXPECT_EQ(qzNetPipeSetConfig(each.network, each.pipe, configuration_), each.configStatus);
  }
  EXPECT_EQ(qzNetPipeSetConfig(network_, 0x01010100, nullptr), 155);
  EXPECT_TRUE(sim::requests().empty());
}

TEST_F(TsnPipes, InformationComesFromTheFirstEthernetChannelThatOpens) {
  sim::addDevice({.hwType = 60});
  openDriver();
  device_->device().channel(0).refuseOpens(sim::error::NOT_READY);
  std::array<uint32_t, 4> info{};

  ASSERT_EQ(qzNetPipeGetInfo(100, 0, info.data()), 0);
  EXPECT_EQ(info, (std::array<uint32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(sim::lastRequest(0xD0002194).object, &device_->device().channel(1));
  // Type 60 is plugged in but offers no such information, and there is no second device of type
  // 100.
  EXPECT_EQ(qzNetPipeGetInfo(60, 0, info.data()), 113);
  EXPECT_EQ(qzNetPipeGetInfo(100, 1, info.data()), 113);
  sim::when(0xD0002194).fail(sim::error::ACCESS_DENIED);
  EXPECT_EQ(qzNetPipeGetInfo(100, 0, info.data()), 113);
}

}  // namespace
