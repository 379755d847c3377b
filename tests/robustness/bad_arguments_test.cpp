// Takes the good call of each export, and spoils one argument at a time. Nothing may crash, and
// neither a null pointer nor a dead handle may succeed. Buffers have not a byte to spare.
#include "tests/robustness/bad_arguments.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "sim/drivers/storage/disk.h"
#include "tests/config/tools/tool_locations.h"
#include "tests/robustness/full_bench.h"

namespace robustness {
namespace {

using Kind = Argument::Kind;

constexpr uint32_t NO_HANDLE = 0xFFFFFFFF;
constexpr uint64_t DEAD_HANDLES[] = {255, 256, 1024, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, NO_HANDLE};
constexpr uint64_t ODD_NUMBERS[] = {0, 64, 255, 256, 0x80000000, 0xFFFFFFFF, 1ULL << 63, ~0ULL};
constexpr size_t SPOILT_WORDS = 12;  // Lengths and tags stand at the start of their records.

constexpr uint32_t BLOB_SIZE = 0x800025F0;
constexpr uint32_t STREAM_INIT = 0xC0002100;
constexpr uint32_t STREAM_MAP = 0xC0002104;

struct Hardware {
  sim::Node* node;
  uint32_t hwType;
  uint32_t channel;

  sim::Device& device() const { return static_cast<sim::Device&>(*node); }
};

// A scene that is really open. In the end it also closes whatever a call has opened.
class Stage {
 public:
  Stage(const Group& group, const Hardware& hardware)
      : group_(group), hardware_(hardware), selector_(hardware.channel) {
    open();
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage() { close(); }

  void close() const {
    for (uint32_t handle = 0; handle < 3; ++handle) qzNetTsCloseClock(handle);
    for (uint32_t handle = 0; handle < 3; ++handle) {
      for (const auto closer :
           {qzClosePort, qzNetEthCloseReceiveQueue, qzNetCloseNetwork, qzTsDestroyClock}) {
        if (closer(handle) == QZ_SUCCESS) break;
      }
    }
    if (object_.handle != 0) qzDestroyDriverConfig(object_.handle);
  }

  uint64_t operator[](Live live) const {
    const uint64_t values[] = {
        port_,   ethPort_,       pipe_,     ptpClock_,         ptpPort_,
        remote_, object_.handle, selector_, hardware_.channel, hardware_.hwType};
    return values[static_cast<size_t>(live)];
  }

 private:
  void open() {
    switch (group_.scene) {
      case Scene::nothing:
        return;
      case Scene::storedSettings:
        return storeSettings();
      case Scene::portByMask:
      case Scene::portByIndex:
      case Scene::unfinishedPort:
        return openPort();
      case Scene::unfinishedStatusPort:
      case Scene::statusPort:
        qzCreatePort(&port_, "robust", 0, group_.version, QZ_BUS_STATUS);
        qzAddStatusProviderToPort(port_, QZ_STATUS_PROVIDER_NAMED, "provider", 2);
        if (group_.scene == Scene::statusPort) qzFinalizePort(port_);
        return;
      case Scene::clock:
        qzTsCreateClock(&port_, QZ_TS_DEFAULT_DOMAIN, QZ_TS_CLOCK_TYPE, QZ_TS_API_VERSION);
        return;
      case Scene::network:
      case Scene::inactiveNetwork:
      case Scene::ptpClock:
      case Scene::ptpPort:
        return openNetwork();
      case Scene::unfinishedQueue:
      case Scene::queue:
        return openQueue();
      case Scene::remoteDevices:
        return scan();
      case Scene::configObject:
        qzCreateDriverConfig(QZ_DRV_CONFIG_VERSION_1, &object_);
        return;
    }
  }

  void storeSettings() const {
    const std::array<QZwchar, QZ_MAX_DESCRIPTION_LENGTH> description{'a'};
    const std::array<uint8_t, 100> record{};
    const std::string name(QZ_TOOL_ACCESS_NAME_SIZE - 1, 'n');
    uint32_t unused = 0;
    qzSetApplConfig("robust", 1, hardware_.hwType, 0, 0, QZ_BUS_CAN);
    qzSetToolAccessApplConfig("robust", 1, name.c_str(), name.c_str(), QZ_BUS_ETHERNET);
    for (const auto set : {qzSetHwChannelDescription, qzSetHwSegmentDescription}) {
      set(hardware_.hwType, 0, 1, description.data(), description.size());
    }
    ethDefaultConfigStartModification(hardware_.channel, &unused, &unused);
    ethDefaultConfigWriteId(hardware_.channel, 16, 1, record.size(), record.data());
  }

  void openPort() {
    if (group_.scene == Scene::portByMask) {
      selector_ = uint64_t{1} << hardware_.channel;
      uint64_t both = 3 * selector_;
      qzOpenPort(&port_, "robust", both, &both, 0, group_.version, group_.bus);
    } else {
      uint32_t granted = 0;
      qzCreatePort(&port_, "robust", 0, group_.version, group_.bus);
      qzAddChannelToPort(port_, hardware_.channel + 1, 1, &granted, group_.bus);
      if (group_.scene == Scene::unfinishedPort) return;
      qzAddChannelToPort(port_, hardware_.channel, 1, &granted, group_.bus);
      qzFinalizePort(port_);
    }
    const s_qz_lin_channel_params master = {QZ_LIN_BUS_MODE_MASTER, 19200, 2};
    if (group_.bus == QZ_BUS_LIN) qzLinSetChannelParams(port_, selector_, &master);
    if (qzActivateChannel(port_, selector_, group_.bus, 0) != QZ_SUCCESS) return;

    // An event waits, so that a reader has something to write. LIN's firmware makes its own.
    if (group_.bus == QZ_BUS_LIN) return;
    sim::queueOf(hardware_.device().channel(0)).push(sim::Bytes(48).setU32(0, 48));
  }

  void openNetwork() {
    uint32_t pipeSize = QZ_TSN_MAX_PIPE_SIZE;
    s_qz_eth_tx_frame frame{};
    frame.dataLength = QZ_ETH_MAX_DATA_LENGTH;
    uint32_t watched = NO_HANDLE;
    qzNetEthOpenNetwork("Net1", &port_, "robust", 0, 0);
    qzNetOpenVirtualPort(port_, "VirtualA", &ethPort_, 1);
    qzNetConnectMeasurementPoint(port_, "PortA1", &watched, 2);
    if (group_.scene == Scene::inactiveNetwork) return;
    qzNetActivateNetwork(port_);
    qzNetEthSend(port_, ethPort_, 0, &frame);
    qzNetPipeCreate(port_, ethPort_, &pipe_, 0, &pipeSize);
    if (group_.scene != Scene::network) qzNetTsEthOpenClock(port_, ethPort_, 0, 0, 0, &ptpClock_);
    if (group_.scene == Scene::ptpPort) qzNetTsPtpOpenPort(ptpClock_, watched, 1, &ptpPort_);
  }

  void openQueue() {
    uint32_t network = NO_HANDLE;
    qzNetEthCreateReceiveQueue(&port_, "robust", 0, 0);
    if (group_.scene == Scene::queue) qzNetEthAddNetworkToReceiveQueue("Net1", port_, &network);
  }

  void scan() {
    s_remote_device_entry* devices = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(qzGetRemoteDeviceInfo(&devices, &count, 0), 0);
    for (const s_remote_device_entry& device : std::span(devices, count)) {
      if (std::string_view(device.hostName) == "dev2") remote_ = device.remoteHandle;
    }
    qzReleaseRemoteDeviceInfo(&devices);
  }

  Group group_;
  Hardware hardware_;
  uint64_t selector_;
  uint32_t port_ = NO_HANDLE;
  uint32_t ethPort_ = NO_HANDLE;
  uint32_t pipe_ = NO_HANDLE;
  uint32_t ptpClock_ = NO_HANDLE;
  uint32_t ptpPort_ = NO_HANDLE;
  uint32_t remote_ = NO_HANDLE;
  s_qz_drv_config_access object_{};
};

// How one argument differs from that of the good call.
struct Fault {
  size_t argument = MAX_ARGUMENTS;
  std::optional<uint64_t> value{};
  const char* text = nullptr;
  std::optional<size_t> wordOfOnes{};
  bool isNull = false;
  bool isInnerNull = false;
};

class Call {
 public:
  Call(const Export& function, const Stage& stage, const Fault& fault) : function_(function) {
    const auto faultOf = [&](size_t i) { return i == fault.argument ? fault : Fault{}; };
    Values numbers{};
    for (size_t i = 0; i < function.arity; ++i) {
      const Argument& argument = function.arguments[i];
      numbers[i] = faultOf(i).value.value_or(argument.kind == Kind::live ? stage[argument.live]
                                                                         : argument.value);
    }
    for (size_t i = 0; i < function.arity; ++i) {
      values_[i] = function.arguments[i].size == 0
                       ? numbers[i]
                       : reinterpret_cast<uint64_t>(pointerFor(i, numbers, faultOf(i)));
    }
  }

  std::optional<QZstatus> run() const { return function_.call(values_); }

 private:
  uint8_t* allocate(size_t size) {
    return buffers_.emplace_back(std::make_unique<uint8_t[]>(size)).get();
  }

  void* copyOf(const void* data, size_t size) { return std::memcpy(allocate(size), data, size); }

  void* pointerFor(size_t index, const Values& numbers, const Fault& fault) {
    const Argument& argument = function_.arguments[index];
    if (fault.isNull) return nullptr;
    if (argument.kind == Kind::text) {
      const char* text = fault.text != nullptr ? fault.text : argument.text;
      return copyOf(text, std::strlen(text) + 1);
    }
    if (argument.kind != Kind::pointer) return copyOf(&numbers[index], argument.size);

    uint64_t count = argument.value;
    if (argument.countedBy != MAX_ARGUMENTS) {
      count = std::min<uint64_t>(numbers[argument.countedBy],
                                 function_.arguments[argument.countedBy].value + 1);
    }
    uint8_t* elements = allocate(count * argument.size);
    for (uint8_t* each = elements; each != elements + count * argument.size;
         each += argument.size) {
      std::memcpy(each, argument.words.data(), std::min(argument.size, sizeof argument.words));
      if (fault.wordOfOnes) std::memset(each + 4 * *fault.wordOfOnes, 0xFF, 4);
      if (argument.innerSize == 0) continue;
      const uint8_t* inner = fault.isInnerNull ? nullptr : allocate(argument.innerSize);
      std::memcpy(each + argument.innerOffset, static_cast<const void*>(&inner), sizeof inner);
    }
    return elements;
  }

  const Export& function_;
  Values values_{};
  std::vector<std::unique_ptr<uint8_t[]>> buffers_;
};

class BadArguments : public support::LibraryTest,
                     public testing::WithParamInterface<std::tuple<Group, bool>> {
 protected:
  BadArguments() {
    sim::setRecording(false);
    sim::registry::setOption("DebugFlags", std::get<bool>(GetParam()) ? 0xFFFFFFFF : 0);
    for (const Family& each : families()) bench_[each.name].node = &each.plugIn(each.hwType);
    addRareServices();
    openDriver();
    for (const Family& each : families()) {
      bench_[each.name].hwType = each.hwType;
      bench_[each.name].channel = each.findChannel();
    }
  }

  static const Group& group() { return std::get<Group>(GetParam()); }

  std::optional<QZstatus> run(const Export& function, const Fault& fault = {},
                              const Group& among = group()) const {
    const Stage stage(among, bench_.at(among.family));
    return Call(function, stage, fault).run();
  }

  void spoilHandle(const Export& function, size_t index) const {
    const Argument& argument = function.arguments[index];
    for (const uint64_t handle : DEAD_HANDLES) {
      const auto status = run(function, {.argument = index, .value = handle});
      EXPECT_TRUE(argument.isOptional || status != QZ_SUCCESS) << "handle " << handle;
    }
    // A remote device's handle is never closed.
    if (argument.live != Live::remote) {
      const Stage stage(group(), bench_.at(group().family));
      stage.close();
      EXPECT_TRUE(Call(function, stage, {}).run() != QZ_SUCCESS || argument.isOptional) << "closed";
    }
    if (argument.live != Live::port) return;
    for (Group other : groups()) {
      if (other.scene < Scene::portByMask) continue;
      run(function, {}, other);
      if (other.scene != Scene::portByMask) continue;
      other.scene = Scene::portByIndex;
      run(function, {}, other);
    }
  }

  void spoilPointer(const Export& function, size_t index) const {
    const Argument& argument = function.arguments[index];
    const auto status = run(function, {.argument = index, .isNull = true});
    EXPECT_TRUE(argument.isOptional || status != QZ_SUCCESS) << "null";
    if (argument.innerSize != 0) {
      const auto inner = run(function, {.argument = index, .isInnerNull = true});
      EXPECT_TRUE(argument.isOptional || inner != QZ_SUCCESS) << "null in the record";
    }
    if (argument.kind != Kind::pointer || argument.isTrusted) return;
    for (size_t word = 0; word < std::min(SPOILT_WORDS, argument.size / 4); ++word) {
      run(function, {.argument = index, .wordOfOnes = word});
    }
  }

  void spoil(const Export& function, size_t index) const {
    const Argument& argument = function.arguments[index];
    if (argument.size != 0) spoilPointer(function, index);
    if (argument.isHandle()) {
      spoilHandle(function, index);
    } else if (argument.kind == Kind::text) {
      const std::string endless(70'000, 'x');
      for (const char* text : {"", "%s%s%n%s%s%s%s", "/\\:.\xFF", endless.c_str()}) {
        run(function, {.argument = index, .text = text});
      }
    } else if (argument.kind == Kind::count) {
      for (const uint32_t count : {0U, 1U, argument.value - 1, argument.value + 1}) {
        run(function, {.argument = index, .value = count});
      }
      if (!argument.isLimit) return;
      for (const uint32_t count : {0x40000001U, 0x80000000U, 0xFFFFFFFFU}) {
        run(function, {.argument = index, .value = count});
      }
    } else if (argument.kind != Kind::pointer) {
      for (const uint64_t value : ODD_NUMBERS) run(function, {.argument = index, .value = value});
    }
  }

 private:
  // What the families' typical sequences never ask for.
  void addRareServices() const {
    sim::registry::setOption("EnableTimeSync", 1);
    registerLogTool("C:");
    bench_.at("Network").device().clockIdentity = bench_.at("TimeSync").device().clockIdentity;

    sim::Device& ethernet = bench_.at("Ethernet").device();
    bench_.at("Can").device().on(BLOB_SIZE, 0, 4,
                                 [](sim::Request& request) { request.out.setU32(0, 100); });
    ethernet.parent = &sim::make<sim::Node>("USB\\LOGGER");
    sim::addDisk(*ethernet.parent, 2, 'E');

    auto& stream = sim::make<sim::Ring>(sim::RingFormat::records, 256U);
    const sim::Device& most150 = bench_.at("Most150").device();
    most150.on(STREAM_INIT, 8, 8, [](sim::Request& request) { request.out.setU32(4, 0); });
    most150.on(STREAM_MAP, 16, 16, [&stream](sim::Request& request) {
      stream.restartAt(200);
      stream.push(sim::Bytes(200));
      request.out.setU64(8, stream.address());
    });
  }

  std::map<std::string_view, Hardware> bench_;
};

TEST_P(BadArguments, GiveAStatus) {
  for (const Export& function : group().exports) {
    SCOPED_TRACE(function.name);
    // Unless the good call gets through, the spoilt ones prove nothing.
    EXPECT_EQ(run(function).value_or(QZ_SUCCESS), function.goodStatus);
    for (size_t index = 0; index < function.arity; ++index) {
      SCOPED_TRACE("argument " + std::to_string(index));
      spoil(function, index);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, BadArguments,
                         testing::Combine(testing::ValuesIn(groups().begin(), groups().end()),
                                          testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<Group>(test.param).name) +
                                  (std::get<bool>(test.param) ? "Traced" : "");
                         });

TEST(BadArgumentsTable, NamesEveryExport) {
  std::set<std::string> named;
  for (const Group& group : groups()) {
    for (const Export& function : group.exports) named.insert(function.name);
  }
  std::ifstream definitions(KQZ_DEFINITIONS_FILE);
  size_t exports = 0;
  for (std::string line; std::getline(definitions, line);) {
    if (line.starts_with("\"?")) line.erase(0, 2);  // A name in Microsoft's C++ form.
    if (line.empty() || line[0] < 'a') continue;    // Comments and keywords.
    EXPECT_TRUE(named.contains(line.substr(0, line.find_first_of("@= \r")))) << line;
    ++exports;
  }
  EXPECT_NE(exports, 0U);
}

}  // namespace
}  // namespace robustness
