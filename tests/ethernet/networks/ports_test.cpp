// Opening, sharing, activating and closing networks, and their ports.
#include <thread>

#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::NO_HANDLE;
using sim::Bytes;
using Codes = std::vector<uint32_t>;
using NetworkPorts = networks::NetworkTest;

std::string registeredName() { return sim::lastRequest(0xD000212C).in.text(8); }

TEST_F(NetworkPorts, OpeningLinksEverySegmentToTheQueueOfTheFirst) {
  sim::NetworkDevice& device = sim::addNetworkDevice();
  openDriver();
  sim::clearRecord();
  ASSERT_EQ(qzNetEthOpenNetwork("Net1", &network_, "", 1, 100), 0);

  EXPECT_EQ(sim::codesOf(sim::requests(device.segment(0))),
            (Codes{0x80002190, 0x80002110, 0x80002144, 0x80002060, 0xD000212C}));
  EXPECT_EQ(sim::codesOf(sim::requests(device.segment(1))),
            (Codes{0x80002190, 0x80002134, 0xD000212C}));
  EXPECT_EQ(sim::lastRequest(0x80002190).in, Bytes(8).setU32(0, 2));
  // The requested size of 100 is raised to 0x10000. At the other end, UINT32_MAX is cut to
  // 0x4000000 in a later test.
  EXPECT_EQ(sim::lastRequest(0x80002110).in, Bytes(4).setU32(0, 0x10000));
  EXPECT_EQ(sim::lastRequest(0xD000212C).in, Bytes(96).setText(8, "Unknown Application"));
  EXPECT_EQ(qzClosePort(network_), 155);
  EXPECT_EQ(qzNetEthCloseReceiveQueue(network_), 155);

  device.segment(1).table.setU32(20784, 0x5);
  // This error is tolerated and the open below goes on, while another error on the same request
  // makes an open fail.
  sim::when(0x80002190).fail(sim::error::INVALID_FUNCTION);
  ASSERT_EQ(qzSetApplicationTimeSync(QZ_APPLICATION_TIME_SYNC_ON, nullptr), 0);
  EXPECT_EQ(sim::requests(0x8000246C).size(), 2U);
  sim::clearRecord();
  EXPECT_NE(open(), network_);
  EXPECT_EQ(sim::lastRequest(0x80002190).in, Bytes(8));
  // The record was cleared after the setting was made, so these two requests come from the new
  // open, which applies the setting to its own segments.
  EXPECT_EQ(sim::requests(0x8000246C).size(), 2U);
}

TEST_F(NetworkPorts, ATakenNameIsNumberedUntilItIsFree) {
  sim::addNetworkDevice();
  openDriver();
  const std::string name(70, 'n');
  // Nothing is closed between the rounds, so the names stay taken. The name is cut to 60
  // characters before a suffix is added, and the suffix is never cut.
  for (const char* suffix : {"", " 1", " 2"}) {
    ASSERT_EQ(qzNetEthOpenNetwork("Net1", &network_, name.c_str(), 0, 0), 0);
    EXPECT_EQ(registeredName(), name.substr(0, 60) + suffix);
  }

  // A driver that keeps no names does not deprive the next segment of it.
  sim::when(0xD000212C).nth(1).fail(1);
  sim::clearRecord();
  open();
  EXPECT_EQ(sim::requests(0xD000212C).size(), 2U);

  // 183 says that the name exists. The library tries "test" and then "test 1" to "test 98", which
  // makes 99 requests, and opens the network even without a name.
  sim::when(0xD000212C).fail(183);
  sim::clearRecord();
  open();
  EXPECT_EQ(sim::requests(0xD000212C).size(), 99U);
  EXPECT_EQ(registeredName(), "test 98");
}

TEST_F(NetworkPorts, AFailedOpenSaysWhyAndLeavesNothingBehind) {
  sim::NetworkDevicePlan plan;
  plan.networks.push_back({"Clash", {{"S"}, {"S"}}});
  sim::NetworkDevice& device = sim::addNetworkDevice(plan);
  openDriver();
  const auto attempt = [&](const char* name, uint32_t accessType = 0) {
    // Starts as 7 to show that a failed open overwrites the handle with NO_HANDLE.
    uint32_t handle = 7;
    const QZstatus status = qzNetEthOpenNetwork(name, &handle, "test", accessType, 0);
    EXPECT_EQ(handle, NO_HANDLE);
    EXPECT_TRUE(device.segment(0).files().empty());
    // Removes the scripted failure, so that it cannot affect the next attempt.
    sim::clearScript();
    return status;
  };

  EXPECT_EQ(qzNetEthOpenNetwork("Net1", &network_, nullptr, 0, 0), 101);
  EXPECT_EQ(attempt("Net1", 2), 147);
  EXPECT_EQ(attempt("net1"), 139);
  EXPECT_EQ(attempt("Clash"), 255);
  // The second file fails to open, so the first segment is already open and must be closed again.
  sim::failOpen(2, sim::error::NOT_READY);
  EXPECT_EQ(attempt("Net1"), 255);
  // One and the same driver error is reported differently by step: 101 for the first request, 117
  // for the last, and unchanged as 120 in between.
  for (const auto& [code, status] : {std::pair{0x80002190U, 101},
                                     {0x80002110, 120},
                                     {0x80002134, 120},
                                     {0x80002144, 120},
                                     {0x80002060, 117}}) {
    sim::when(code).fail(sim::error::status(120));
    EXPECT_EQ(attempt("Net1"), status) << code;
  }

  // Handles are given out from 0 upwards, and starting at 0 shows that the failed attempts
  // returned theirs. After 256 of them both kinds of opening give 152.
  for (uint32_t expected = 0; expected < 256; ++expected) {
    ASSERT_EQ(qzNetEthCreateReceiveQueue(&network_, "test", 0, 0), 0);
    ASSERT_EQ(network_, expected);
  }
  EXPECT_EQ(attempt("Net1"), 152);
  EXPECT_EQ(qzNetEthCreateReceiveQueue(&network_, "test", 0, 0), 152);
}

TEST_F(NetworkPorts, NetworksShareAQueueThatOnlyItsOwnHandleReadsAndCloses) {
  sim::addNetworkDevice(networks::twoNetworks());
  const std::vector<uint32_t> handles = openQueue({"Net1", "Net2"});
  // A member may activate its network and request its status, but flushing and closing would
  // affect the other member and are left to the queue's handle.
  for (const uint32_t member : {handles[1], handles[2]}) {
    ASSERT_EQ(qzNetActivateNetwork(member), 0);  // Must keep the other's events.
    ASSERT_EQ(qzNetEthRequestChannelStatus(member), 0);
    EXPECT_EQ(qzNetFlushReceiveQueue(member), 155);
    EXPECT_EQ(qzNetCloseNetwork(member), 155);
  }
  EXPECT_EQ(qzNetActivateNetwork(handles[0]), 155);
  EXPECT_EQ(qzNetEthFinalizeReceiveQueue(handles[0]), 155);

  network_ = handles[0];
  // Net1 has two segments and Net2 one, so three events wait in the one queue.
  for (int segment = 0; segment < 3; ++segment) EXPECT_EQ(receive().u16(4), 0x520);
  EXPECT_EQ(receive().size(), 0U);
  EXPECT_EQ(qzNetEthCloseReceiveQueue(handles[0]), 0);
  // Closing the queue has closed its networks as well.
  EXPECT_EQ(qzNetActivateNetwork(handles[2]), 155);
}

TEST_F(NetworkPorts, AQueueThatHasFailedCanOnlyBeClosed) {
  sim::addNetworkDevice();
  openDriver();
  for (const bool failsAtFinalize : {false, true}) {
    uint32_t queue = NO_HANDLE;
    ASSERT_EQ(qzNetEthCreateReceiveQueue(&queue, "test", 0, UINT32_MAX), 0);
    // Finalizing an empty queue is refused but does it no harm: a network can still be added. The
    // failures below are the ones that leave nothing but closing.
    EXPECT_EQ(qzNetEthFinalizeReceiveQueue(queue), 113);
    ASSERT_EQ(qzNetEthAddNetworkToReceiveQueue("Net1", queue, &network_), 0);
    if (failsAtFinalize) {
      sim::when(0x80002110).fail(sim::error::status(120));
      EXPECT_EQ(qzNetEthFinalizeReceiveQueue(queue), 120);
      EXPECT_EQ(sim::lastRequest().in, Bytes(4).setU32(0, 0x4000000));
    } else {
      EXPECT_EQ(qzNetEthAddNetworkToReceiveQueue("Nowhere", queue, &network_), 139);
    }
    EXPECT_EQ(qzNetActivateNetwork(network_), 155);
    EXPECT_EQ(qzNetEthAddNetworkToReceiveQueue("Net1", queue, &network_), 155);
    EXPECT_EQ(qzNetEthFinalizeReceiveQueue(queue), 155);
    EXPECT_EQ(qzNetEthCloseReceiveQueue(queue), 0);
  }
}

TEST_F(NetworkPorts, NoHandleReachesASharedRingOnceItsDeviceIsClosing) {
  sim::NetworkDevice& device = sim::addNetworkDevice(networks::twoNetworks());
  const std::vector<uint32_t> handles = openQueue({"Net1", "Net2"});
  std::vector<QZstatus> statuses;
  device.segment(0).onClose([&](sim::File&) {
    // The handler reads from a second thread and waits for it. If the library kept a lock during
    // the close that the readers need, the test would hang here.
    const sim::Unlocked unlocked;
    std::thread([&] {
      s_qz_status_event event;
      for (const uint32_t handle : handles) statuses.push_back(qzStatusReceive(handle, &event));
    }).join();
  });

  EXPECT_EQ(qzNetEthCloseReceiveQueue(handles[0]), 0);
  // The handles were already withdrawn when the device began to close, so no reader can reach the
  // ring that goes with it.
  EXPECT_EQ(statuses, (std::vector<QZstatus>{155, 155, 155}));
}

TEST_F(NetworkPorts, UnloadingLeavesAnOpenNetworkAlone) {
  sim::NetworkDevice& device = start();
  // The network is left open on purpose. The destructor of the fixture finds the library unloaded
  // and closes nothing.
  allowOpenHandles();
  unload();
  EXPECT_EQ(device.segment(1).files().size(), 1U);
}

TEST_F(NetworkPorts, ActivationEmptiesTheQueueAndIsUndoneWhenASegmentRefuses) {
  sim::NetworkDevice& device = start();
  // Puts events into the queue, so that the empty queue below is the work of the activation.
  ASSERT_EQ(qzNetEthRequestChannelStatus(network_), 0);
  sim::when(0xD000209C).at(device.segment(1)).fail(sim::error::ACCESS_DENIED);
  sim::clearRecord();

  EXPECT_EQ(qzNetActivateNetwork(network_), 4364);
  // Both segments are deactivated again, including the one that refused. The network was active
  // before, and the status request at the end shows that it no longer is.
  EXPECT_EQ(sim::codesOf(sim::requests()), (Codes{0xD000209C, 0xD000209C, 0xD00020A0, 0xD00020A0}));
  EXPECT_EQ(receive().size(), 0U);
  EXPECT_EQ(qzNetEthRequestChannelStatus(network_), 113);
}

TEST_F(NetworkPorts, AnAddedVirtualPortLastsUntilDeactivation) {
  sim::addNetworkDevice();
  network_ = open();
  uint32_t port = 0;
  const auto add = [&](const char* segment, const char* name) {
    return qzNetAddVirtualPort(network_, segment, name, &port, 0x77);
  };
  const std::string longest(31, 'v');
  // 31 characters are the limit for a name. Names already used in the network are refused too,
  // even on another segment, and whether a virtual port or a measurement point has them.
  EXPECT_EQ(add("SwitchB", (longest + "v").c_str()), 101);
  EXPECT_EQ(add("SwitchB", "VirtualA"), 101);
  EXPECT_EQ(add("SwitchB", "PortA2"), 101);
  EXPECT_EQ(add(nullptr, "New"), 101);
  EXPECT_EQ(add("SwitchX", "New"), 139);
  EXPECT_EQ(add("SwitchA", "New"), 205);
  EXPECT_EQ(port, NO_HANDLE);

  ASSERT_EQ(add("SwitchB", longest.c_str()), 0);
  // The handle is built from segment 2, virtual port 1 and measurement point 0, one byte each.
  EXPECT_EQ(port, 0x020100U);
  EXPECT_EQ(sim::lastRequest().in, Bytes(80).setText(8, longest).setU32(44, 0x77));
  const s_qz_eth_tx_frame frame = networks::frameOf(24);
  ASSERT_EQ(qzNetActivateNetwork(network_), 0);
  EXPECT_EQ(qzNetEthSend(network_, port, 0, &frame), 0);
  EXPECT_EQ(sim::lastRequest().in.u16(8), 0x310);

  ASSERT_EQ(qzNetDeactivateNetwork(network_), 0);
  // The deactivation has deleted the port, so its handle means nothing now. A port has to be added
  // before the activation: "Late" is refused.
  EXPECT_EQ(qzNetEthSend(network_, port, 0, &frame), 118);
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "VirtualA", &port, 0), 0);
  ASSERT_EQ(qzNetActivateNetwork(network_), 0);
  EXPECT_EQ(add("SwitchB", "Late"), 4364);
}

TEST_F(NetworkPorts, ASegmentKeepsToTheFirstVirtualPortThatWasAskedFor) {
  sim::NetworkDevice& device =
      sim::addNetworkDevice({.networks = {{"Net1", {{"S", {"V1", "V2"}, {"Inner", "P"}}}}}});
  // Makes "Inner", the first port in the table, not connectable; connecting to it gives 117, not
  // the 139 of an unknown name.
  device.segment(0).table.setU32(6952 + 36, 1);
  network_ = open();
  uint32_t port = 0;

  EXPECT_EQ(qzNetOpenVirtualPort(network_, "", &port, 0), 101);
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "V1", nullptr, 0), 101);
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "P", &port, 0), 139);
  sim::when(0xD00020A8).nth(1).fail(sim::error::ACCESS_DENIED);
  // The driver refuses V2, but the segment is bound to it from here on: V1 gives 205, and asking
  // for V2 again succeeds.
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "V2", &port, 0), 4364);
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "V1", &port, 0), 205);
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "V2", &port, 5), 0);
  EXPECT_EQ(port, 0x010200U);
  EXPECT_EQ(sim::lastRequest().in, Bytes(48).setU16(8, 0x101).setU32(12, 5));

  EXPECT_EQ(qzNetConnectMeasurementPoint(network_, "V1", &port, 0), 139);
  EXPECT_EQ(qzNetConnectMeasurementPoint(network_, "Inner", &port, 0), 117);
  EXPECT_EQ(qzNetConnectMeasurementPoint(network_, "P", &port, 6), 0);
  EXPECT_EQ(port, 0x010002U);
  EXPECT_EQ(sim::lastRequest(0xD00020AC).in, Bytes(48).setU16(8, 0x201).setU32(12, 6));
}

TEST_F(NetworkPorts, TheNotificationEventIsOfferedUntilTheDriverTakesIt) {
  start();
  QZhandle event = nullptr;
  // The event cannot be created the first time, and the driver refuses it the second time. Neither
  // failure may count as done, or the third call would not offer the event again.
  sim::failCalls("CreateEventA", sim::error::NOT_ENOUGH_MEMORY, 1);
  EXPECT_EQ(qzNetSetNotification(network_, &event, 1), 152);
  sim::when(0x80002084).nth(1).fail(sim::error::status(120));
  EXPECT_EQ(qzNetSetNotification(network_, &event, 1), 120);
  ASSERT_EQ(qzNetSetNotification(network_, &event, 1), 0);
  QZhandle again = nullptr;
  EXPECT_EQ(qzNetSetNotification(network_, &again, 1), 0);
  EXPECT_EQ(again, event);
  // One refused and one accepted request: the last call returned the known event without asking
  // the driver.
  EXPECT_EQ(sim::requests(0x80002084).size(), 2U);

  ASSERT_EQ(qzNetEthRequestChannelStatus(network_), 0);
  EXPECT_TRUE(support::isSignalled(event));
  EXPECT_EQ(qzNetTsSetNotification(NO_HANDLE, network_, &event), 117);
  EXPECT_EQ(qzNetTsSetNotification(network_, NO_HANDLE, &event), 118);
}

TEST_F(NetworkPorts, AClockResetGivesTheSegmentsOfOneDeviceOneOffset) {
  sim::NetworkDevice& first = sim::addNetworkDevice();
  sim::NetworkDevice& second = sim::addNetworkDevice({.networks = {{"Net1", {{"Far"}}}}});
  network_ = open();
  // Each question gets a new number, so equal offsets prove that the segments share one answer.
  sim::when(0x80002040).reply([next = uint64_t{100}](sim::Request& request) mutable {
    request.out.setU64(0, next++);
  });

  ASSERT_EQ(qzResetClock(network_), 0);
  EXPECT_TRUE(sim::requests(first.segment(1), 0x8000203C).empty());
  std::vector<uint64_t> offsets;
  for (const auto& request : sim::requests(0x80002044)) offsets.push_back(request.in.u64(0));
  // Both segments of the first device get its 100, and the second device gets 101.
  EXPECT_EQ(offsets, (std::vector<uint64_t>{100, 100, 101}));

  sim::when(0x8000203C).at(second.segment(0)).fail(sim::error::BUSY);
  EXPECT_EQ(qzResetClock(network_), 255);
  // The count is still that of the first reset: when one device fails to reset, no segment gets a
  // new offset.
  EXPECT_EQ(sim::requests(0x80002044).size(), 3U);
}

TEST_F(NetworkPorts, ANetworkOfAQueueHasItsOwnTimerButTheQueuesDeviceNotifies) {
  sim::NetworkDevice& device = sim::addNetworkDevice(networks::twoNetworks());
  const std::vector<uint32_t> handles = openQueue({"Net1", "Net2"});

  ASSERT_EQ(qzSetTimerRate(handles[2], 1250), 0);
  EXPECT_EQ(sim::lastRequest().object, &device.segment(2));
  // The rate of 1250 goes out as 12, a hundredth without its fraction.
  EXPECT_EQ(sim::lastRequest(0x80002058).in.u32(0), 12U);
  uint64_t selector = 5;
  uint32_t rate = 1250;
  ASSERT_EQ(qzSetTimerRateAndChannel(handles[0], &selector, &rate), 0);
  EXPECT_EQ(sim::lastRequest(0x80002120).object, &device.segment(0));
  EXPECT_EQ(selector, 0U);
  QZhandle event = nullptr;
  ASSERT_EQ(qzNetSetNotification(handles[0], &event, 1), 0);
  // Called with the handle of Net2, whose only segment is 2, but the request goes to segment 0,
  // which holds the shared queue.
  ASSERT_EQ(qzSetNotificationHandle(handles[2], &event, 9), 0);
  EXPECT_EQ(sim::lastRequest(0x80002084).object, &device.segment(0));
}

TEST_F(NetworkPorts, MacAddressesComeFromTheFirstSegmentThatAnswersInFull) {
  sim::NetworkDevice& device = start();
  uint8_t address[6] = {9, 9, 9, 9, 9, 9};
  // This failure stays in force, so segment 0 is passed over here and segment 1 gives the address.
  sim::when(0xD0002104).at(device.segment(0)).fail(sim::error::INVALID_FUNCTION);
  ASSERT_EQ(qzNetRequestMACAddress(network_, address), 0);
  EXPECT_EQ(Bytes::of(address), (Bytes{2, 0, 0, 0, 0, 1}));
  EXPECT_EQ(qzNetReleaseMACAddress(network_, address), 0);
  EXPECT_EQ(sim::lastRequest().in, Bytes(14).setU8(8, 2).setU8(13, 1));

  // The reply is 14 bytes long with the address in bytes 8 to 13, so 13 bytes lack its last one.
  const auto shortReply = [](sim::Request& request) { request.returned = 13; };
  sim::when(0xD0002104).at(device.segment(1)).reply(shortReply);
  EXPECT_EQ(qzNetRequestMACAddress(network_, address), 205);
  EXPECT_EQ(qzNetReleaseMACAddress(network_, address), 101);  // It is all zeros now.
  sim::when(0xD0002104).reply(shortReply);
  EXPECT_EQ(qzNetRequestMACAddress(network_, address), 143);
  // The reply has its full length this time, but an address of zeros is not accepted either.
  sim::when(0xD0002104).reply([](sim::Request&) {});
  EXPECT_EQ(qzNetRequestMACAddress(network_, address), 143);
}

}  // namespace
