// What a driver writes into a ring, through every reader. The library cannot check how much memory
// is mapped, so a ring's address stays sound, and its sizes only ever shrink.

#include "fuzz/harness.h"
#include "sim/drivers/ethernet/network_device.h"
#include "sim/drivers/lin/lin_device.h"
#include "sim/machine/threads.h"

namespace fuzz {
namespace {

using Reader = QZstatus (*)(uint32_t port);

// With the receive function as a template argument, each instance has the plain signature of a
// Reader and fits into FAMILIES.
template <typename Event, QZstatus (*RECEIVE)(uint32_t, Event*)>
QZstatus readOne(uint32_t port) {
  Event event{};
  const QZstatus status = RECEIVE(port, &event);
  if constexpr (std::is_same_v<Event, s_qz_can_rx_event>) touchText(qzCanGetEventString(&event));
  return status;
}

QZstatus readEvents(uint32_t port) {
  sim::letThreadsCatchUp();
  s_qz_bus_event events[3];
  // The count goes in as room and comes back as the number of events, so it is checked before the
  // loop relies on it.
  uint32_t count = std::size(events);
  const QZstatus status = qzReceive(port, &count, events);
  require(count <= std::size(events), "the events fit their array");
  for (uint32_t index = 0; index < count; ++index) touchText(qzGetEventString(&events[index]));
  return status;
}

QZstatus readNetwork(uint32_t network) {
  s_qz_eth_event event;
  // `pushEntry` attaches 0 to 3 words to a network's record, so room for 2 is sometimes too
  // little.
  uint32_t words[2];
  uint32_t count = std::size(words);
  const QZstatus status = qzNetEthReceive(network, &event, &count, words);
  require(count <= std::size(words), "the words fit their array");
  return status;
}

QZstatus readStream(uint32_t port) {
  uint8_t bytes[100];
  uint32_t size = sizeof bytes;
  const QZstatus status = qzMost150StreamReceiveData(port, 0, bytes, &size);
  require(size <= sizeof bytes, "the stream's bytes fit their buffer");
  return status;
}

// Everything but `network` goes through a port; `most150Stream` has a ring of its own besides the
// channel's.
enum class Source { channel, most150, most150Stream, network };

struct Family {
  uint32_t busType;
  uint32_t interfaceVersion;
  Reader read;
  // The lowest tag that `pushEntry` gives an entry. It adds up to 255, so 0x400 reaches 0x4FF; a
  // ring of events keeps just the low byte.
  uint16_t firstTag = 0;
  Source source = Source::channel;
};

// The reader must accept the entry that `pushSoundEntry` makes for its row, or `exercise` ends
// with a finding before it gets further. The empty input takes the first row.
constexpr Family FAMILIES[] = {
    {QZ_BUS_CAN, 3, readEvents},
    {QZ_BUS_LIN, 3, readEvents, 13},
    {QZ_BUS_DAIO, 3, readEvents},
    {QZ_BUS_KLINE, 3, readEvents},
    {QZ_BUS_CAN, 4, readOne<s_qz_can_rx_event, qzCanReceive>, 0x400},
    {QZ_BUS_CAN, 4, readOne<s_qz_status_event, qzStatusReceive>},
    {QZ_BUS_FLEXRAY, 4, readOne<s_qz_fr_event, qzFrReceive>},
    {QZ_BUS_ARINC429, 4, readOne<s_qz_a429_event, qzA429Receive>, 0x600},
    {QZ_BUS_GNSS, 4, readOne<s_qz_gnss_event, qzGNSSReceive>},
    {QZ_BUS_W11P, 4, readOne<s_qz_w11p_event, qzW11pReceive>},
    {QZ_BUS_SENT, 4, readOne<s_qz_sent_event, qzSentReceive>},
    {QZ_BUS_MOST, 4, readOne<s_qz_most_event, qzMostReceive>},
    {QZ_BUS_MOST, 4, readOne<s_qz_most150_event, qzMost150Receive>, 0x200, Source::most150},
    {QZ_BUS_MOST, 4, readStream, 0, Source::most150Stream},
    {QZ_BUS_ETHERNET, 4, readOne<s_qz_eth_event, qzEthReceive>, 0x500},
    {QZ_BUS_ETHERNET, 4, readNetwork, 0x550, Source::network},
};

// An open port of a family, with the ring that its reader reads.
class OpenRing {
 public:
  explicit OpenRing(const Family& family) : family_(family) {
    family.source == Source::network ? openNetwork() : openChannel();
  }
  OpenRing(const OpenRing&) = delete;
  OpenRing& operator=(const OpenRing&) = delete;
  // The port goes before the driver. Both must be closed by the time `exercise` returns, when the
  // harness compares the open handles.
  ~OpenRing() {
    family_.source == Source::network ? qzNetCloseNetwork(port_) : qzClosePort(port_);
    qzCloseDriver();
  }

  QZstatus read() const { return family_.read(port_); }

  void pushSoundEntry() const {
    // A zeroed event will do for a ring of events. For records, an exhausted input makes
    // `pushEntry` choose zero everywhere: the family's first tag, 48 bytes and no contents.
    if (queue_->ring.format() == sim::RingFormat::events)
      return void(queue_->push(sim::Bytes(sim::EVENT_SIZE)));
    const uint8_t none = 0;
    Input nothing(&none, 0);
    pushEntry(nothing);
  }

  // Sound but for its contents.
  void pushEntry(Input& input) const {
    const uint8_t distance = input.ConsumeBool() ? input.ConsumeIntegral<uint8_t>() : 0;
    const auto tag = static_cast<uint16_t>(family_.firstTag + distance);
    const bool isEvent = queue_->ring.format() == sim::RingFormat::events;
    const uint32_t size =
        isEvent ? sim::EVENT_SIZE : 48 + input.ConsumeIntegral<uint16_t>() % 2600U;
    sim::Bytes entry(size);
    if (isEvent)
      entry.setU8(0, static_cast<uint8_t>(tag)).setU8(16, input.ConsumeIntegral<uint8_t>());
    if (!isEvent) entry.setU32(0, size).setU16(4, tag);
    if (family_.source == Source::network) {
      entry =
          sim::networkRecord(entry, std::vector<uint32_t>(input.ConsumeIntegral<uint8_t>() % 4U));
    }
    // Up to 47 bytes are written, beginning within the first 48, so the size and the tag can be
    // overwritten too. A record of 48 bytes with offset 40 takes at most 8, which keeps the write
    // within the entry.
    const size_t offset = input.ConsumeIntegral<uint8_t>() % 48U;
    input.ConsumeData(entry.data() + offset,
                      std::min<size_t>(input.ConsumeIntegral<uint8_t>() % 48U, size - offset));
    queue_->push(entry);
  }

  // The answers to commands come through the ring too, and have a reader of their own. This comes
  // before the ring is spoilt: every answer that is lost costs a second of real time.
  void talkToLinFirmware(Input& input) const {
    // An exhausted input yields 0 and not 1, so it skips this slow part.
    if (family_.busType != QZ_BUS_LIN || input.ConsumeIntegral<uint8_t>() % 4 != 1) return;
    sim::when(sim::code::TRANSMIT).rewrite([&](sim::Request& /*command*/) {
      if (input.ConsumeBool()) pushEntry(input);
    });
    const s_qz_lin_channel_params params{1, input.ConsumeBool() ? 115200U : 19200U, 2};
    qzLinSetChannelParams(port_, 0, &params);
    qzActivateChannel(port_, 0, QZ_BUS_LIN, 0);
    qzDeactivateChannel(port_, 0);
    // The rewrite refers to `input` and to this object, so it must not outlive the call.
    sim::clearScript();
  }

  void step(Input& input) const {
    // Of the 12 values, 5 push an entry and 3 read, so the ring tends to fill up. A step takes at
    // least this byte, which ends the loop in `exercise`.
    switch (input.ConsumeIntegral<uint8_t>() % 12) {
      case 0:
        return spoilHeader(input);
      case 1:
        // Restarts near the end, so that the entries that follow wrap around: a byte of 0 gives
        // the last position, capacity - 1.
        return queue_->ring.restartAt(queue_->ring.capacity() - 1 -
                                      input.ConsumeIntegral<uint8_t>() % queue_->ring.capacity());
      case 2:
        return control(input);
      case 3:  // Applications do call the wrong reader.
        input.PickValueInArray(FAMILIES).read(port_);
        return;
      case 4:
      case 5:
      case 6:
        read();
        return;
      default:
        return pushEntry(input);
    }
  }

 private:
  void openNetwork() {
    const sim::NetworkDevice& device =
        sim::addNetworkDevice({.networks = {{"Net", {{"Switch", {}, {"Port"}}}}}});
    qzOpenDriver();
    require(qzNetEthOpenNetwork("Net", &port_, "fuzz", 0, 0) == QZ_SUCCESS, "the network opens");
    queue_ = &sim::queueOf(device.segment(0));
  }

  void openChannel() {
    const uint32_t bus = family_.busType;
    sim::Device& device = bus == QZ_BUS_LIN ? sim::addLinDevice({.channels = 1}).device()
                                            : sim::addDevice({.channels = 1, .busType = bus});
    device.onOthers();
    if (family_.source != Source::channel) device.card.setU32(120, 2);
    qzOpenDriver();
    const uint32_t version = family_.interfaceVersion;
    uint32_t granted = 0;
    require(qzCreatePort(&port_, "fuzz", version == 3 ? 16 : 16384, version, bus) == QZ_SUCCESS &&
                qzAddChannelToPort(port_, 0, 1, &granted, bus) == QZ_SUCCESS &&
                qzFinalizePort(port_) == QZ_SUCCESS,
            "the port opens");
    queue_ = &sim::queueOf(device.channel(0));
    // Only the stream goes on from here: its own ring replaces the channel's as the target of
    // pushes.
    if (family_.source != Source::most150Stream) return;

    queue_ = &sim::make<sim::ReceiveQueue>(sim::RingFormat::records, 4096U);
    device.on(0xC0002100, 8, 8, [](sim::Request& request) { request.out.fill(0); });
    // Gives the library the address of the new ring during the initialisation below, so both
    // handlers must be in place first.
    device.on(0xC0002104, 16, 16, [address = queue_->ring.address()](sim::Request& request) {
      request.out.setU64(8, address);
    });
    require(qzMost150StreamInitRxFifo(port_, 0) == QZ_SUCCESS, "the stream's ring is mapped");
  }

  void spoilHeader(Input& input) const {
    // `most` is the largest value written. Rows with UINT32_MAX allow nonsense, and their twins
    // with the capacity make plausible values likely. A word without such a row must not get one,
    // since a larger size would lead past the mapped memory.
    struct Word {
      size_t offset;
      uint32_t most;
    };
    sim::Ring& ring = queue_->ring;
    const uint32_t capacity = ring.capacity();
    // A ring of events must not pass for one of records, whose size would lie in its data.
    const Word ofEvents[] = {{0, 3},          {4, sim::EVENT_SIZE}, {68, capacity},
                             {60, capacity},  {60, UINT32_MAX},     {64, capacity},
                             {64, UINT32_MAX}};
    const Word ofRecords[] = {{0, 7},           {84, 64},       {84, capacity},  {92, capacity},
                              {92, UINT32_MAX}, {96, capacity}, {96, UINT32_MAX}};
    const Word word =
        input.PickValueInArray(ring.format() == sim::RingFormat::events ? ofEvents : ofRecords);
    ring.setWord(word.offset, input.ConsumeIntegralInRange<uint32_t>(0, word.most));
  }

  void control(Input& input) const {
    uint32_t level = 0;
    qzGetReceiveQueueLevel(port_, &level);
    if (!input.ConsumeBool()) return;
    family_.source == Source::network ? qzNetFlushReceiveQueue(port_) : qzFlushReceiveQueue(port_);
  }

  Family family_;
  uint32_t port_ = QZ_INVALID_PORT_HANDLE;
  // Not owned. It is set once the port or network is open, so nothing may be pushed before that.
  sim::ReceiveQueue* queue_ = nullptr;
};

}  // namespace

// Nothing yet: the device depends on the family that the input picks, so OpenRing adds it before
// it opens the driver.
void buildMachine() {}

void exercise(Input& input) {
  const OpenRing ring(input.PickValueInArray(FAMILIES));
  // Read back before anything is spoilt, which proves that entries go into the ring that this
  // reader reads.
  ring.pushSoundEntry();
  require(ring.read() == QZ_SUCCESS, "the reader takes a sound entry from this ring");
  ring.talkToLinFirmware(input);
  while (input.remaining_bytes() > 0) ring.step(input);
  // Takes up what the last pushes have left, whatever the status.
  for (int reads = 0; reads < 8; ++reads) ring.read();
}

}  // namespace fuzz
