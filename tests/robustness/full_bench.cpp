/*
 * Pairs simulated hardware with a sequence of library calls that exercises it, one pair to a row
 * of a constant table. A caller plugs in a row's device, asks the row for its channel index and
 * passes that index to run(). The sequence feeds the statuses of its calls into one Outcome, from
 * which run() takes its answer. A failed call does not end a sequence, so later calls meet the
 * consequences and the closing calls are still made. Most sequences work through a scoped port
 * that closes itself.
 */
#include "tests/robustness/full_bench.h"

#include "sim/drivers/ethernet/default_config.h"
#include "sim/drivers/ethernet/network_device.h"
#include "sim/drivers/lin/lin_device.h"
#include "sim/drivers/remote/carrier.h"
#include "sim/drivers/remote/network_driver.h"
#include "sim/drivers/time_sync/service.h"

namespace robustness {
namespace {

// Handles start from this value, so that after a failed open the calls that follow get a fixed
// number and not an unset variable. Two sequences also pass it on purpose where they have no
// handle to give.
constexpr uint32_t NO_HANDLE = 0xFFFFFFFF;
constexpr uint16_t USER = 7;

// Hardware

template <uint32_t BUS>
sim::Device& deviceOf(uint32_t hwType) {
  // The hardware type is also used as the canBus value. The device belongs to the simulation, so
  // the reference outlives this function.
  sim::Device& device = sim::addDevice({.hwType = hwType, .busType = BUS, .canBus = hwType});
  device.onOthers();
  return device;
}

// The bus is a template argument so that plain<BUS> has the signature the table needs, a function
// that takes only the hardware type.
template <uint32_t BUS>
sim::Node& plain(uint32_t hwType) {
  return deviceOf<BUS>(hwType);
}

sim::Node& linDevice(uint32_t hwType) { return sim::addLinDevice({.hwType = hwType}).device(); }

// This device has the same bus type as the one of the Most row. What sets it apart is the value
// written to its card at offset 120.
sim::Node& most150Device(uint32_t hwType) {
  sim::Device& device = deviceOf<QZ_BUS_MOST>(hwType);
  device.card.setU32(120, 2);
  return device;
}

// The default configuration kept here is for the ethDefaultConfig calls at the start of
// ethernet().
sim::Node& ethernetDevice(uint32_t hwType) {
  sim::Device& device = deviceOf<QZ_BUS_ETHERNET>(hwType);
  sim::keepDefaultConfig(device, 3);
  return device;
}

// The names Net1, VirtualA and PortB1 are repeated as literals in network(), so a change here
// needs the same change there.
sim::Node& networkDevice(uint32_t hwType) {
  const sim::NetworkDevice& network =
      sim::addNetworkDevice({.networks = {{"Net1",
                                           {{"SwitchA", {"VirtualA"}, {"PortA1"}, {7}},
                                            {"SwitchB", {}, {"PortB1"}, {7}}}}},
                             .hwType = hwType});
  for (const size_t number : {0U, 1U}) {
    // The handler captures hwType by value because it answers requests after this function has
    // returned.
    network.segment(number).on(0x80042004, 84, 84, [hwType](sim::Request& request) {
      request.out.setU32(8, 7).setU32(12, hwType).setU32(16, 0);
    });
    network.segment(number).onOthers();
  }
  return network.device();
}

// Gives back the device and not the service, so a caller that unplugs the node takes away the
// hardware whose clock was added.
sim::Node& synchronisedDevice(uint32_t hwType) {
  sim::Device& device = deviceOf<QZ_BUS_CAN>(hwType);
  sim::addTimeSyncService().addClock(device);
  return device;
}

sim::Node& statusDevice(uint32_t hwType) {
  sim::Device& device = deviceOf<QZ_BUS_CAN>(hwType);
  sim::addStatusPort(device);
  return device;
}

// The attached device has type 120, which no row of the table uses, so a search for a row's own
// type cannot match it.
sim::Node& carrierDevice(uint32_t hwType) {
  sim::Device& device = deviceOf<QZ_BUS_CAN>(hwType);
  sim::addCarrier(device.channel(0)).attach({.hwType = 120, .channels = 1});
  return device;
}

// Here the node handed back is the second network driver, so it is the one a test unplugs and
// replugs. The CAN device is added because findChannel() looks for the row's hardware type,
// although remote() ignores the channel.
sim::Node& networkDrivers(uint32_t hwType) {
  deviceOf<QZ_BUS_CAN>(hwType);
  sim::addNetworkDriver({.protocol = sim::RemoteProtocol::first}).addRemoteDevice(1);
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  driver.addRemoteDevice(2);
  return driver;
}

// Sequences

// An active port on a device's two channels, until the end of the scope.
class ActivePort {
 public:
  // Chooses how the port is opened, and with it what first holds: a bit mask or a plain channel
  // index.
  enum class Access { byMask, byIndex };

  // For channel 2, byMask gives first = 4 and all = 3 * 4 = 12, the bits of channels 2 and 3.
  // byIndex gives first = 2 and all = QZ_ALL_CHANNELS. The initialiser of all reads first, so
  // first must stay declared before it.
  ActivePort(Outcome& outcome, uint32_t channel, uint32_t bus, uint32_t version,
             Access access = Access::byMask)
      : first(access == Access::byMask ? uint64_t{1} << channel : channel),
        all(access == Access::byMask ? 3 * first : QZ_ALL_CHANNELS),
        outcome_(outcome) {
    // Both branches continue after a failure, with handle still at NO_HANDLE if the library wrote
    // none.
    if (access == Access::byMask) {
      uint64_t permissions = all;
      outcome << qzOpenPort(&handle, "robust", all, &permissions, 0, version, bus);
    } else {
      uint32_t granted = 0;
      // By index the port is built in steps: created empty, given channel and channel + 1, then
      // finalized before anything else uses it.
      outcome << qzCreatePort(&handle, "robust", 0, version, bus);
      for (const uint32_t index : {channel, channel + 1})
        outcome << qzAddChannelToPort(handle, index, 1, &granted, bus);
      outcome << qzFinalizePort(handle);
    }
    QZhandle event = nullptr;
    outcome << qzSetNotification(handle, &event, 1);
    // LIN alone needs its channel parameters here, ahead of the activation that follows for any
    // bus.
    if (bus == QZ_BUS_LIN) {
      const s_qz_lin_channel_params params = {
          .busMode = QZ_LIN_BUS_MODE_MASTER, .baudRate = 19200, .version = 2};
      outcome << qzLinSetChannelParams(handle, all, &params);
    }
    outcome << qzActivateChannel(handle, all, bus, 0);
  }
  // A copy would deactivate and close the same port a second time.
  ActivePort(const ActivePort&) = delete;
  ActivePort& operator=(const ActivePort&) = delete;

  // Runs even when opening failed. As the port is local to a sequence, both statuses reach the
  // outcome before run() reads it, so a close that fails is noticed too.
  ~ActivePort() {
    outcome_ << qzDeactivateChannel(handle, all);
    outcome_ << qzClosePort(handle);
  }

  // The event type is deduced from the receive function passed in, as s_qz_can_rx_event would be
  // from a function taking a pointer to it. The status is returned and not recorded, so the caller
  // has to feed it to the outcome.
  template <typename Event>
  QZstatus receive(QZstatus (*call)(uint32_t, Event*)) const {
    Event event;
    return call(handle, &event);
  }

  // For the ports opened with version 3. Those of version 4 that receive use the overload above
  // with the function of their bus. At most one event is asked for.
  QZstatus receive() const {
    s_qz_bus_event event;
    uint32_t count = 1;
    return qzReceive(handle, &count, &event);
  }

  // Starts invalid and is filled by the constructor's open or create call.
  uint32_t handle = NO_HANDLE;
  uint64_t first;
  uint64_t all;

 private:
  // Held by reference, so the outcome must outlive the port.
  Outcome& outcome_;
};

constexpr auto BY_INDEX = ActivePort::Access::byIndex;

// A zeroed record, of whatever type the export wants.
struct Zeroed {
  // The compiler deduces Record from the parameter the argument is passed to, so one constant
  // serves many calls. Each type gets its own static record, whose address stays valid after the
  // call. Only pointers to const can be had this way.
  template <typename Record>
  operator const Record*() const {
    static constexpr Record RECORD{};
    return &RECORD;
  }
};
constexpr Zeroed ZEROED;

void can(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_CAN, 3);
  outcome << qzCanSetChannelBitrate(port.handle, port.all, 500'000);
  outcome << qzResetClock(port.handle);
  s_qz_bus_event frame{};
  frame.tag = QZ_TAG_TX_MSG;
  // The count is passed by address, so it needs a variable of its own.
  uint32_t count = 1;
  outcome << qzCanTransmit(port.handle, port.first, &count, &frame);
  outcome << port.receive();
}

void canFd(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_CAN, 4, BY_INDEX);
  outcome << qzCanFdSetConfiguration(port.handle, port.all, ZEROED);
  s_qz_can_tx_event frame{};
  frame.tag = QZ_CAN_EV_TAG_TX_MSG;
  uint32_t sent = 0;
  outcome << qzCanTransmitEx(port.handle, port.first, 1, &sent, &frame);
  outcome << port.receive(qzCanReceive);
  CanStressAnalogComponent component{};
  // The list refers to the component by address, so the component has to be declared first and
  // live until the call is done.
  const CanStressAnalogComponentList components{
      {24, QZ_CAN_STRESS_CONFIGURE_ANALOG, 0, 0, {}}, 1, &component};
  outcome << qzCanStressConfigureAnalogComponents(port.handle, port.first, &components);
}

void lin(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_LIN, 3);
  const uint8_t data[] = {1, 2};
  // The slave's answer for identifier 5 is set before the request for the same identifier is sent.
  // The constructor has already made the channels masters.
  outcome << qzLinSetSlave(port.handle, port.first, 5, data, sizeof data, QZ_LIN_COMPUTE_ENHANCED);
  outcome << qzLinSendRequest(port.handle, port.first, 5);
  outcome << port.receive();
}

void flexRay(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_FLEXRAY, 4);
  outcome << qzFrSetConfiguration(port.handle, port.all, ZEROED);
  outcome << qzFrTransmit(port.handle, port.first, ZEROED);
  outcome << port.receive(qzFrReceive);
}

void most150(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_MOST, 4);
  outcome << qzMost150SetFrequency(port.handle, port.all, USER, 1);
  outcome << qzMost150Startup(port.handle, port.first, USER);
  outcome << port.receive(qzMost150Receive);
}

void most(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_MOST, 4);
  outcome << qzMostSetFrequency(port.handle, port.all, USER, 1);
  outcome << port.receive(qzMostReceive);
}

void kline(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_KLINE, 3);
  outcome << qzKlineSetBaudrate(port.handle, port.all, 10'400);
  outcome << qzKlineTransmit(port.handle, port.first, 1, ZEROED);
  outcome << port.receive();
}

void daioAndIo(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_DAIO, 3);
  outcome << qzDAIOSetMeasurementFrequency(port.handle, port.all, 100);
  outcome << qzDAIORequestMeasurement(port.handle, port.first);
  outcome << qzIoSetDigitalOutput(port.handle, port.first, ZEROED);
  outcome << port.receive();
}

void gnss(Outcome& outcome, uint32_t channel) {
  // Called before the port exists, hence NO_HANDLE and the bare channel index. Access by index
  // makes port.first that same number in the calls below.
  outcome << qzGNSSSetNavUpdateRate(NO_HANDLE, channel, 1);
  const ActivePort port(outcome, channel, QZ_BUS_GNSS, 4, BY_INDEX);
  uint32_t state = 0;
  outcome << qzGNSSGetBatteryState(port.handle, port.first, &state);
  outcome << port.receive(qzGNSSReceive);
}

void w11p(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_W11P, 4, BY_INDEX);
  outcome << qzW11pSetConfig(port.handle, port.first, ZEROED);
  s_qz_w11p_message message{};
  message.payloadLength = 10;
  outcome << qzW11pTransmit(port.handle, port.first, 0, &message);
  outcome << port.receive(qzW11pReceive);
}

void sent(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_SENT, 4, BY_INDEX);
  outcome << qzSentSetConfig(port.handle, port.first, 0, ZEROED);
  const s_qz_sent_message message{0, QZ_SENT_TAG_TWO_WORDS, {}};
  uint32_t count = 1;
  outcome << qzSentTransmit(port.handle, port.first, &count, &message);
  outcome << port.receive(qzSentReceive);
}

void a429(Outcome& outcome, uint32_t channel) {
  const ActivePort port(outcome, channel, QZ_BUS_ARINC429, 4);
  outcome << qzA429SetChannelParams(port.handle, port.all, ZEROED);
  uint32_t count = 0;
  outcome << qzA429Transmit(port.handle, port.all, 1, &count, ZEROED);
  outcome << port.receive(qzA429Receive);
}

// Only the length is set and the rest stays zero. ethernet() and network() both send this frame.
s_qz_eth_tx_frame ethernetFrame() {
  s_qz_eth_tx_frame frame{};
  frame.dataLength = 64;
  return frame;
}

void ethernet(Outcome& outcome, uint32_t channel) {
  uint32_t result = 0;
  uint32_t headerWord = 0;
  // These three calls take the channel index and no port handle. They run before the port is
  // opened, in the order start, write, commit.
  outcome << ethDefaultConfigStartModification(channel, &result, &headerWord);
  outcome << ethDefaultConfigWriteId(channel, 16, 1, 1, ZEROED);
  outcome << ethDefaultConfigCommitChanges(channel);

  const ActivePort port(outcome, channel, QZ_BUS_ETHERNET, 4);
  const s_qz_eth_tx_frame frame = ethernetFrame();
  outcome << qzEthTransmit(port.handle, port.first, USER, &frame);
  outcome << port.receive(qzEthReceive);
}

// Finds its network by name, so the channel is ignored. No scoped object cleans up here: the
// closing calls are reached because nothing returns early, and an early return would leave handles
// open.
void network(Outcome& outcome, uint32_t /*channel*/) {
  uint32_t handle = NO_HANDLE;
  uint32_t virtualPort = NO_HANDLE;
  uint32_t measurementPoint = NO_HANDLE;
  QZhandle notification = nullptr;
  outcome << qzNetEthOpenNetwork("Net1", &handle, "robust", 0, 0);
  outcome << qzNetOpenVirtualPort(handle, "VirtualA", &virtualPort, 1);
  outcome << qzNetConnectMeasurementPoint(handle, "PortB1", &measurementPoint, 2);
  outcome << qzNetSetNotification(handle, &notification, 1);
  outcome << qzNetActivateNetwork(handle);

  const s_qz_eth_tx_frame frame = ethernetFrame();
  s_qz_eth_event event;
  uint32_t words = 0;
  outcome << qzNetEthSend(handle, virtualPort, USER, &frame);
  outcome << qzNetEthReceive(handle, &event, &words, nullptr);

  uint32_t pipe = NO_HANDLE;
  uint32_t pipeSize = 100;
  // The pipe and the clock are both opened on the virtual port and closed again before the network
  // is deactivated.
  outcome << qzNetPipeCreate(handle, virtualPort, &pipe, 0, &pipeSize);
  outcome << qzNetPipeClose(handle, pipe);
  uint32_t clock = NO_HANDLE;
  outcome << qzNetTsEthOpenClock(handle, virtualPort, 0, 0, 0, &clock);
  outcome << qzNetTsPtpStartInstance(clock, 0);
  outcome << qzNetTsCloseClock(clock);
  outcome << qzNetDeactivateNetwork(handle);
  outcome << qzNetCloseNetwork(handle);

  // Second way in, through a receive queue, after the network has been closed. The variable handle
  // is reused for what the queue gives out, and the queue is what gets closed.
  uint32_t queue = NO_HANDLE;
  outcome << qzNetEthCreateReceiveQueue(&queue, "robust", 0, 0);
  outcome << qzNetEthAddNetworkToReceiveQueue("Net1", queue, &handle);
  outcome << qzNetEthFinalizeReceiveQueue(queue);
  outcome << qzNetEthCloseReceiveQueue(queue);
}

void timeSync(Outcome& outcome, uint32_t channel) {
  uint32_t clock = NO_HANDLE;
  uint64_t times[2] = {};
  // The clock is created and destroyed before the port is opened, so the two do not overlap.
  outcome << qzTsCreateClock(&clock, QZ_TS_DEFAULT_DOMAIN, QZ_TS_CLOCK_TYPE, QZ_TS_API_VERSION);
  outcome << qzTsGetCurrentTime(clock, &times[0], &times[1]);
  outcome << qzTsDestroyClock(clock);

  const ActivePort port(outcome, channel, QZ_BUS_CAN, 3);
  outcome << qzTsResetClocks(port.handle, nullptr, nullptr, nullptr, nullptr);
}

// Takes no channel and activates none, so it handles its port directly instead of through
// ActivePort.
void statusEvents(Outcome& outcome, uint32_t /*channel*/) {
  uint32_t port = NO_HANDLE;
  QZhandle event = nullptr;
  outcome << qzCreatePort(&port, "robust", 0, 4, QZ_BUS_STATUS);
  outcome << qzAddStatusProviderToPort(port, QZ_STATUS_PROVIDER_NAMED, "provider", 1);
  outcome << qzFinalizePort(port);
  outcome << qzNetTsSetNotification(port, NO_HANDLE, &event);
  outcome << qzClosePort(port);
}

void configuration(Outcome& outcome, uint32_t /*channel*/) {
  s_qz_classic_drv_config classic;
  s_qz_drv_config_block2 extended;
  // Zeroed so that the destroy call below gets a defined handle even when the creation failed.
  s_qz_drv_config_access object{};
  outcome << qzOpenDriver();
  outcome << qzGetDriverConfig(&classic);
  outcome << qzGetDriverConfig2(&extended);
  outcome << qzCreateDriverConfig(QZ_DRV_CONFIG_VERSION_1, &object);
  outcome << qzDestroyDriverConfig(object.handle);
}

void assignments(Outcome& outcome, uint32_t /*channel*/) {
  uint32_t hardware[3] = {};
  // Written first, so that the read below asks for the same application, channel and bus.
  outcome << qzSetApplConfig("An application", 0, 60, 0, 1, QZ_BUS_LIN);
  outcome << qzGetApplConfig("An application", 0, &hardware[0], &hardware[1], &hardware[2],
                             QZ_BUS_LIN);
  // The bytes are viewed as a structure through the cast, so they need its alignment. The size
  // goes in by address with the buffer's 256 bytes.
  alignas(8) uint8_t list[256];
  uint32_t size = sizeof list;
  outcome << qzGetApplConfigList(&size, reinterpret_cast<s_qz_appl_config_list*>(list));
}

void remote(Outcome& outcome, uint32_t /*channel*/) {
  // If the query fails and leaves these untouched, the span is empty and the loop is skipped.
  s_remote_device_entry* devices = nullptr;
  uint32_t count = 0;
  outcome << qzGetRemoteDeviceInfo(&devices, &count, 0);
  for (const s_remote_device_entry& device : std::span(devices, count)) {
    outcome << qzAddRemoteDevice(device.remoteHandle, 0, 0);
    outcome << qzRemoveRemoteDevice(device.remoteHandle, 0, 0);
  }
  // Comes after the loop, which still reads the entries of this list.
  outcome << qzReleaseRemoteDeviceInfo(&devices);
}

// The hardware types differ from row to row, so a channel is found on the right device even with
// everything plugged in. A closing true sets searches, which lets tests pass over some unanswered
// requests. Tests look up Lin and Remote by name, and the names also become test names, so they
// must be unique and fit for that.
constexpr Family FAMILIES[] = {
    {"Can", 60, plain<QZ_BUS_CAN>, can},
    {"CanFd", 61, plain<QZ_BUS_CAN>, canFd},
    {"Lin", 62, linDevice, lin},
    {"FlexRay", 63, plain<QZ_BUS_FLEXRAY>, flexRay},
    {"Most150", 64, most150Device, most150},
    {"Most", 65, plain<QZ_BUS_MOST>, most},
    {"Kline", 66, plain<QZ_BUS_KLINE>, kline},
    {"DaioAndIo", 67, plain<QZ_BUS_DAIO>, daioAndIo},
    {"Gnss", 68, plain<QZ_BUS_GNSS>, gnss},
    {"W11p", 71, plain<QZ_BUS_W11P>, w11p},
    {"Sent", 72, plain<QZ_BUS_SENT>, sent},
    {"A429", 73, plain<QZ_BUS_ARINC429>, a429},
    {"Ethernet", 89, ethernetDevice, ethernet},
    {"Network", 100, networkDevice, network},
    {"TimeSync", 74, synchronisedDevice, timeSync, true},
    {"StatusEvents", 75, statusDevice, statusEvents, true},
    {"Configuration", 76, carrierDevice, configuration, true},
    {"Assignments", 77, plain<QZ_BUS_CAN>, assignments, true},
    {"Remote", 78, networkDrivers, remote, true},
};

}  // namespace

// Asks for index 0 and channel 0 of the row's hardware type, so the device must be plugged in
// first.
uint32_t Family::findChannel() const {
  return static_cast<uint32_t>(qzGetChannelIndex(static_cast<int32_t>(hwType), 0, 0));
}

// Starts with a fresh outcome each time, so one row can be run again without remembering an
// earlier failure.
QZstatus Family::run(uint32_t firstChannel) const {
  Outcome outcome;
  sequence(outcome, firstChannel);
  return outcome.firstFailure();
}

// The table has static storage, so callers may keep pointers to its rows, as the test parameters
// do.
std::span<const Family> families() { return FAMILIES; }

// Returns the row itself and not a copy, because tests compare its address with their parameter.
// The match is exact, and an unknown name halts.
const Family& family(std::string_view name) {
  for (const Family& each : FAMILIES) {
    if (each.name == name) return each;
  }
  sim::halt("no such family");
}

// Puts the hardware of the whole table on one machine, in table order. The returned nodes are
// dropped, since the simulation keeps them.
void plugInEverything() {
  for (const Family& each : FAMILIES) each.plugIn(each.hwType);
}

}  // namespace robustness
