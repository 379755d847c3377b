// All forms of the driver configuration describe the same bench in the same way.

#include <memory>

#include "tests/config/mixed_bench.h"

namespace {

using sim::Bytes;
using sim::ByteView;

constexpr uint32_t NONE = 0xFFFFFFFF;

// The configuration object is the reference here; the overloads of expectSame hold a snapshot
// record of one form against the object's record.
class ConfigurationForms : public MixedBench {
 protected:
  // The object's lists count local records only, 4 devices and 12 channels. The 3 remote devices
  // and 5 remote channels lie behind them in the same arrays, which gives 7 and 17. The unplugged
  // `away` has a channel record but no device record.
  static constexpr uint32_t LOCAL_DEVICES = 4;
  static constexpr uint32_t ALL_DEVICES = 7;
  static constexpr uint32_t LOCAL_CHANNELS = 12;
  static constexpr uint32_t ALL_CHANNELS = 17;

  const ConfigObject object;
  // Initialised after `object`, whose arrays it views, so the order of declaration matters. Both
  // spans reach past the counted part, so that indexes of remote records can be looked up.
  const std::span<const s_qz_device_drv_config_v1> devices{object.devices().data(), ALL_DEVICES};
  const std::span<const s_qz_channel_drv_config_v1> channels{object.channels().data(),
                                                             ALL_CHANNELS};

  // Not in the constructor, where the ASSERT macros cannot be used, as they return from the
  // function.
  void SetUp() override {
    ASSERT_EQ(object.devices().size(), LOCAL_DEVICES);
    ASSERT_EQ(object.channels().size(), LOCAL_CHANNELS);
  }

  void expectSame(const s_qz_ex_device_drv_config& ex, const s_qz_device_drv_config_v1& device) {
    EXPECT_STREQ(ex.name, device.name);
    EXPECT_EQ(Bytes::of(ex).slice(48, 24), Bytes::of(device).slice(8, 24));  // Type to version.
    EXPECT_EQ(std::tie(ex.cardWord260, ex.isRemote, ex.channelCount, ex.attachedDeviceCount),
              std::tie(device.cardWord260, device.isRemote, device.channelCount,
                       device.attachedDeviceCount));
    // The snapshot gives an index where the object gives a pointer; both must lead to the same
    // record, with NONE standing for null in the optional links.
    EXPECT_EQ(&channels[ex.firstChannel], device.channels);
    EXPECT_EQ(ex.firstAttachedDevice != NONE ? &devices[ex.firstAttachedDevice] : nullptr,
              device.attachedDevices);
  }

  void expectSame(const s_qz_ex_channel_drv_config& ex, const s_qz_channel_drv_config_v1& channel) {
    EXPECT_EQ(std::tie(ex.hwChannel, ex.channelIndex, ex.deviceIndex),
              std::tie(channel.hwChannel, channel.carrierIndex, channel.deviceIndex));
    if (channel.deviceIndex == NONE) return;

    EXPECT_EQ(ex.attachedChannel != NONE ? &channels[ex.attachedChannel] : nullptr,
              channel.attachedChannel);
    // On this bench the object must have bit 51 set; the OR lets the snapshot have it or not,
    // while the other bits must match.
    EXPECT_EQ(ex.capabilities | uint64_t{1} << 51, channel.capabilities);
    EXPECT_EQ(Bytes::of(ex).slice(32, 32), Bytes::of(channel).slice(32, 32));  // The buses.
    EXPECT_EQ(Bytes::of(ex.busParams), Bytes::of(channel.busParams));
    EXPECT_STREQ(ex.transceiverName, channel.transceiverName);
    EXPECT_EQ(std::tie(ex.infoVersion, ex.stateFlag, ex.modeCode, ex.transceiverType,
                       ex.transceiverStatus),
              std::tie(channel.infoVersion, channel.stateFlag, channel.modeCode,
                       channel.transceiverType, channel.transceiverStatus));
  }

  void expectSame(const s_qz_classic_channel_drv_config& classic,
                  const s_qz_channel_drv_config_v1& channel) {
    const bool isCarried = channel.carrierIndex != NONE;
    // A remote channel goes by the number of its carrier: channel 12, on 4, has index 4 and mask
    // 16. Channel 14 has no carrier, so its index is 0xFF and its mask 0.
    EXPECT_EQ(classic.channelIndex, isCarried ? channel.carrierIndex : 0xFF);
    EXPECT_EQ(uint64_t{classic.channelMask}, isCarried ? uint64_t{1} << channel.carrierIndex : 0);

    // Channel 2 has no device, and its classic record must then show zeros in the device fields.
    const s_qz_device_drv_config_v1 none{};
    const s_qz_device_drv_config_v1& device =
        channel.deviceIndex != NONE ? devices[channel.deviceIndex] : none;
    using Values = std::vector<uint64_t>;
    EXPECT_EQ((Values{classic.hwType, classic.hwIndex, classic.serialNumber, classic.articleNumber,
                      classic.version0, classic.hwChannel, classic.transceiverType,
                      classic.stateFlag, classic.connectedBusType, classic.modeCode}),
              (Values{device.hwType, device.hwIndex, device.serialNumber, device.articleNumber,
                      device.version0 >> 32, channel.hwChannel, channel.transceiverType,
                      channel.stateFlag, channel.connectedBusType, channel.modeCode}));
    EXPECT_EQ(Bytes::of(classic).slice(63, 32), Bytes::of(channel.busParams));
  }
};

TEST_F(ConfigurationForms, TheExtendedSnapshotsAgreeWithTheObject) {
  s_qz_ex_drv_config_header header{};
  // Without arrays the call returns 135 and the counts needed for all records, 7 and 17; once the
  // arrays are filled the header tells the local counts, 4 and 12. The loops below must therefore
  // not run to the header's counts.
  ASSERT_EQ(qzGetDriverConfigEx(&header, nullptr, 0, nullptr, 0), 135);
  ASSERT_EQ(header.deviceCount, ALL_DEVICES);
  ASSERT_EQ(header.channelCount, ALL_CHANNELS);
  std::vector<s_qz_ex_device_drv_config> exDevices(ALL_DEVICES);
  std::vector<s_qz_ex_channel_drv_config> exChannels(ALL_CHANNELS);
  ASSERT_EQ(qzGetDriverConfigEx(&header, exDevices.data(), 216, exChannels.data(), 208), 0);
  const auto block = std::make_unique<s_qz_drv_config_block2>();
  ASSERT_EQ(qzGetDriverConfig2(block.get()), 0);

  s_qz_dll_drv_config_v1 dll{};
  ASSERT_EQ(object.access.getDllConfig(object.access.handle, &dll), 0);
  EXPECT_EQ(header.dllVersion, dll.version);
  EXPECT_EQ(header.deviceCount, LOCAL_DEVICES);
  EXPECT_EQ(header.channelCount, LOCAL_CHANNELS);
  EXPECT_EQ(ByteView(block.get(), 52), ByteView(&header, 52));

  for (uint32_t index = 0; index < ALL_DEVICES; ++index) {
    SCOPED_TRACE("device " + std::to_string(index));
    expectSame(exDevices[index], devices[index]);
    EXPECT_EQ(ByteView(block->device[index], 168), ByteView(&exDevices[index], 168));
  }
  for (uint32_t index = 0; index < ALL_CHANNELS; ++index) {
    SCOPED_TRACE("channel " + std::to_string(index));
    expectSame(exChannels[index], channels[index]);
    EXPECT_EQ(ByteView(block->channel[index], 204), ByteView(&exChannels[index], 204));
  }
}

TEST_F(ConfigurationForms, TheClassicSnapshotsAgreeWithTheObject) {
  // The two calls share the bench between them: the first gives channels 0 to 11, the second 12 to
  // 16, both counted from 0 in their own snapshot.
  for (const auto& [take, expected] :
       {std::pair(&qzGetDriverConfig, channels.first(LOCAL_CHANNELS)),
        std::pair(&qzGetRemoteDriverConfig, channels.subspan(LOCAL_CHANNELS))}) {
    s_qz_classic_drv_config classic;
    ASSERT_EQ(take(&classic), 0);
    ASSERT_EQ(uint32_t{classic.channelCount}, expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
      SCOPED_TRACE("channel " + std::to_string(&expected[index] - channels.data()));
      expectSame(classic.channel[index], expected[index]);
    }
  }
}

}  // namespace
