/*
 * Runs each input against a newly built machine and a newly loaded library, and stops the process
 * when a check fails. The two libFuzzer entry points both go through `run`, which calls the
 * target's `buildMachine`, loads the library, calls `exercise`, and then compares the open handles
 * and collects the simulator's complaints. `inputIsEmpty` links `run` to `succeeds`: a failed
 * SOUND call ends the process for the empty input only. `walkConfiguration` passes the lists of a
 * configuration object to `walk`, which reads the records and lets the `visit` overloads follow
 * their links back into `walk`.
 */
#include "fuzz/harness.h"

#include <span>

#include "tests/support/loader.h"

namespace fuzz {
namespace {

bool inputIsEmpty = false;

void requireNone(const std::vector<std::string>& lines, const std::string& what) {
  if (!lines.empty()) sim::halt(what + ": " + lines.front());
}

void run(const uint8_t* data, size_t size) {
  inputIsEmpty = size == 0;
  Input input(data, size);
  sim::reset();
  sim::setRecording(false);
  sim::informationDevice();
  // Trace lines print what drivers say, so they are parsers too.
  if (input.ConsumeBool()) sim::registry::setOption("DebugFlags", UINT32_MAX);
  buildMachine();

  support::loadLibrary();
  // Loading may open handles of its own, so these are the measure: `exercise` must leave exactly
  // the same ones, and unloading must leave none.
  const std::vector<std::string> handlesAfterLoad = sim::openHandles();
  exercise(input);
  sim::clearScript();
  // A missing handle counts as a difference too, and the list may then be empty, where `back` must
  // not be called.
  if (const auto handles = sim::openHandles(); handles != handlesAfterLoad)
    sim::halt("a handle was left open: " + (handles.empty() ? "" : handles.back()));
  support::unloadLibrary();

  requireNone(sim::openHandles(), "a handle outlived the library");
  requireNone(sim::takeComplaints(), "the simulator complains");
  sim::reset();
}

// Declared ahead of the `visit` overloads, because they and `walk` call each other.
template <typename Record>
void walk(const Record* first, uint32_t count);

void visit(const s_qz_channel_drv_config_v1& channel) {
  touchText(channel.transceiverName);
  if (channel.attachedChannel != nullptr) walk(channel.attachedChannel, 1);
}

void visit(const s_qz_device_drv_config_v1& device) {
  touchText(device.name);
  walk(device.channels, device.channelCount);
  walk(device.attachedDevices, device.attachedDeviceCount);
}

void visit(const s_qz_virtual_port_drv_config_v1& port) { touchText(port.name); }

void visit(const s_qz_measurement_point_drv_config_v1& point) {
  touchText(point.name);
  if (point.channel != nullptr) walk(point.channel, 1);
}

void visit(const s_qz_switch_drv_config_v1& segment) {
  touchText(segment.name);
  if (segment.device != nullptr) walk(segment.device, 1);
  walk(segment.virtualPorts, segment.virtualPortCount);
  walk(segment.measurementPoints, segment.measurementPointCount);
}

void visit(const s_qz_network_drv_config_v1& network) {
  touchText(network.name);
  touchText(network.errorText);
  walk(network.switches, network.switchCount);
}

template <typename Record>
void walk(const Record* first, uint32_t count) {
  // The whole array is read first, so a count that is too high shows up here, before a record
  // beyond the end is used.
  touch(first, count * sizeof(Record));
  for (const Record& record : std::span(first, count)) visit(record);
}

template <typename Record>
void walkList(uint64_t handle, QZdrvConfigGetter getter) {
  s_qz_drv_config_list list{};
  require(getter(handle, &list) == QZ_SUCCESS, "a configuration object gives its lists");
  walk(static_cast<const Record*>(list.first), list.count);
}

}  // namespace

void require(bool condition, const char* what) {
  if (!condition) sim::halt(std::string("it does not hold that ") + what);
}

bool succeeds(QZstatus status, const char* call) {
  if (status != QZ_SUCCESS && inputIsEmpty)
    sim::halt(std::string(call) + " fails on a sound machine with " + std::to_string(status));
  return status == QZ_SUCCESS;
}

// The copy is not used; making it is what reads the bytes.
void touch(const void* memory, size_t size) { const sim::Bytes copy = sim::ByteView(memory, size); }

void touchText(const char* text) {
  // The 1 takes in the terminating zero. A null text is skipped.
  if (text != nullptr) touch(text, std::strlen(text) + 1);
}

void walkConfiguration() {
  s_qz_drv_config_access access{};
  if (!SOUND(qzCreateDriverConfig(QZ_DRV_CONFIG_VERSION_1, &access))) return;
  walkList<s_qz_device_drv_config_v1>(access.handle, access.getDeviceConfig);
  walkList<s_qz_channel_drv_config_v1>(access.handle, access.getChannelConfig);
  walkList<s_qz_network_drv_config_v1>(access.handle, access.getNetworkConfig);
  walkList<s_qz_switch_drv_config_v1>(access.handle, access.getSwitchConfig);
  walkList<s_qz_virtual_port_drv_config_v1>(access.handle, access.getVirtualportConfig);
  walkList<s_qz_measurement_point_drv_config_v1>(access.handle, access.getMeasurementpointConfig);
  // This comes last, because the lists are read through pointers that the object gave out.
  require(qzDestroyDriverConfig(access.handle) == QZ_SUCCESS, "a configuration object is freed");
}

}  // namespace fuzz

// The sound run comes first, also when a single input is replayed: `spoilReplies` learns from it.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const uint8_t none = 0;
  fuzz::run(&none, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::run(data, size);
  return 0;
}
