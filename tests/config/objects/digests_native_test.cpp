// SHA-256, the digests of a configuration object, and what else no export shows of the object.

#include "config/objects/configuration.h"
#include "config/objects/handle_map.h"
#include "core/text.h"
#include "tests/config/mixed_bench.h"
#include "tests/support/allocations.h"

namespace {

using sim::Bytes;

std::string hexOf(std::span<const std::byte> bytes) {
  std::string hex;
  for (const std::byte byte : bytes) hex += stringPrintf("%02x", std::to_integer<unsigned>(byte));
  return hex;
}

// Feeds the parts, and finishes at each empty one and at the end.
Sha256Digest digestOf(const std::vector<Bytes>& parts) {
  Sha256Context context{};
  sha256_starts(context, false);
  Sha256Digest digest{};
  for (const Bytes& part : parts) {
    sha256_update(context, std::as_bytes(std::span(part.data(), part.size())));
    // Finishing does not start the hash afresh: later parts go on from the state it leaves, and
    // the network digests depend on that.
    if (part.size() == 0) sha256_finish(context, digest);
  }
  sha256_finish(context, digest);
  return digest;
}

// Network records enter a digest as digests themselves, made of the name followed by the numbers.
Bytes identity(const std::string& text, const Bytes& numbers) {
  return Bytes::of(digestOf({sim::ByteView(text.data(), text.size()), numbers}));
}

// The reference is good only while the ConfigObject lives, whose destructor destroys the handle.
KDriverConfigurationPublicT1& insideOf(const ConfigObject& object) {
  return dynamic_cast<KDriverConfigurationPublicT1&>(
      *driverConfigHandleMap().at(object.access.handle));
}

std::vector<unsigned> slotsThatDiffer(const ConfigObject& left, const ConfigObject& right) {
  std::vector<unsigned> slots;
  for (unsigned slot = 0; slot < 15; ++slot) {
    if (insideOf(left).digest(DigestSlot{slot}) != insideOf(right).digest(DigestSlot{slot}))
      slots.push_back(slot);
  }
  return slots;
}

TEST(Sha256, GivesTheExamplesOfFips180InPiecesOfAnySize) {
  // The lengths lie around the padding, which takes at least 9 bytes of a 64-byte block: 55 bytes
  // still fit into one block, while the 56 letters need a second.
  const struct {
    std::string message;
    bool is224;
    std::string digest;
  } examples[] = {
      {"", false, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", false, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", false,
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, '\0'), false,
       "02779466cdec163811d078815c633f21901413081449002f24aa3e80f0b88ef7"},
      {std::string(1'000'000, 'a'), false,
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {"abc", true, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
  };
  for (const auto& [message, is224, expected] : examples) {
    // 63, 64 and 65 end the first piece just before, on and just after a block boundary; the last
    // size passes each of the messages whole.
    for (const size_t piece : {1U, 63U, 64U, 65U, 1'000'000U}) {
      Sha256Context context;
      sha256_init(context);
      sha256_starts(context, is224);
      for (size_t at = 0; at < message.size(); at += piece)
        sha256_update(context,
                      std::as_bytes(std::span(std::string_view(message).substr(at, piece))));
      Sha256Digest digest{};
      sha256_finish(context, digest);
      // SHA-224 fills 28 of the 32 bytes, so the last 4 stay zero.
      EXPECT_EQ(hexOf(digest), expected + (is224 ? "00000000" : "")) << "in pieces of " << piece;
    }
  }
}

using ConfigDigests = MixedBench;

TEST_F(ConfigDigests, DependOnTheHardwareAndNotOnAddresses) {
  using Slots = std::vector<unsigned>;
  const ConfigObject before;
  EXPECT_EQ(slotsThatDiffer(before, ConfigObject()), Slots{});

  // One local card and one remote channel change here, one remote card and one local channel
  // further down. The four kinds end up in four different slots, 1 and 4, then 2 and 3.
  local.card.setU32(328, 1);
  twin.channel(0).info.setU32(120, 1);
  EXPECT_EQ(slotsThatDiffer(before, ConfigObject()), (Slots{1, 4}));

  const ConfigObject between;
  last.card.setU32(300, 1);
  local.channel(0).info.setU32(116, 1);
  EXPECT_EQ(slotsThatDiffer(between, ConfigObject()), (Slots{2, 3}));
}

using NetworkDigests = support::LibraryTest;

TEST_F(NetworkDigests, GoOnAfterEachFinish) {
  load();
  // Built before the device is added, so all its digests must stay zero, which is not the hash of
  // an empty message.
  const ConfigObject empty;
  sim::NetworkDevice& device = sim::addNetworkDevice(
      {.networks = {{"A", {{"S", {"V"}, {"V", "P"}}, {"T"}}}, {"B", {{"U"}}}}});
  device.segment(0).table.setU32(20792, 9).setU32(40 + 36, 0x2).setU32(6952 + 36, 0x5);
  device.segment(0).portMap.setU16(392 + 64 + 4, 0x1234);
  const Bytes clock = device.device().clockIdentity = Bytes(44).setU32(0, 1).setU32(4, 77);
  const ConfigObject object;
  const auto digest = [&](unsigned slot) { return insideOf(object).digest(DigestSlot{slot}); };
  const Bytes finish;

  const auto segment = [&](size_t number, const std::string& name, uint32_t word) {
    return identity(device.segment(number).name() + name,
                    Bytes(32).setU32(0, 100).setU32(8, 7).setU32(12, word));
  };
  // Network A holds S and T, and B holds U. The digest is finished after each network: once at the
  // empty part and once at the end.
  EXPECT_EQ(digest(6),
            digestOf({segment(0, "S", 9), segment(1, "T", 0), finish, segment(2, "U", 0)}));
  EXPECT_EQ(digest(7), digestOf({identity("A", Bytes(4)), identity("B", Bytes(4))}));
  const Bytes virtualPort = Bytes(59).setU16(0, 0x100).setU32(3, 1).setBytes(15, clock);
  // Ports are finished per segment: S has the only one, T and U add nothing but a finish, and the
  // last of the three comes from the end of digestOf.
  EXPECT_EQ(digest(8), digestOf({Bytes{1}, identity("V", virtualPort), finish, finish}));
  const Bytes point =
      Bytes(112).setU16(0, 0x201).setU32(2, 1).setU32(6, 1).setU16(20, 0x1234).setBytes(68, clock);
  EXPECT_EQ(digest(9), digestOf({identity("P", point), finish, finish}));

  for (unsigned slot = 0; slot < 15; ++slot)
    EXPECT_EQ(insideOf(empty).digest(DigestSlot{slot}), Sha256Digest{}) << slot;
}

using ConfigObjectInside = MixedBench;

TEST_F(ConfigObjectInside, FindsRecordsByPathAndByName) {
  const ConfigObject object;
  KDriverConfigurationPublicT1& inside = insideOf(object);

  // A remote box is not found by its path but is found by type and index: 63 and 0 lead to record
  // 6.
  EXPECT_EQ(inside.devices().findByPath("/device:far box/hwindex:0"), nullptr);
  EXPECT_EQ(inside.devices().findByPath("/device:KQ061-Interface/hwindex:1"), &object.devices()[2]);
  EXPECT_EQ(inside.devices().indexOf(63, 0), 6U);
  EXPECT_EQ(inside.devices().indexOf(59, 0), 0xFFFFFFFF);
  EXPECT_EQ(inside.channels().find(59, 0, 0), nullptr);  // Not the record of the absent channel.
  EXPECT_EQ(inside.virtualPorts().find(1, 0, "VirtualC2"), &inside.virtualPorts().get()[2]);
  // PortB1 exists, but on SwitchB; the name counts only together with the numbers before it.
  EXPECT_EQ(inside.measurementPoints().find(0, 0, "PortB1"), nullptr);
}

using ConfigObjectMemory = support::LibraryTest;

// The address sanitizer sees to it that the unfinished object was freed.
TEST_F(ConfigObjectMemory, AnObjectThatRunsOutOfMemoryIsNotHandedOut) {
  sim::addNetworkDevice();
  openDriver();
  sim::setRecording(false);
  size_t failuresWhileBuilding = 0;
  // Round by round the next allocation fails, the first, then the second, until a round gets
  // through without a failure.
  for (size_t failing = 1;; ++failing) {
    s_qz_drv_config_access access{};
    // The 1 tells two failures apart: a handle that is 0 afterwards shows that the call had got as
    // far as clearing it, and only those are counted.
    access.handle = 1;
    QZstatus status = 0;
    bool hasFailed = false;
    {
      // The watch must end with this block, so that the destroy call and the checks below run
      // without forced failures.
      const support::AllocationWatch watch(failing);
      status = qzCreateDriverConfig(0x8001, &access);
      hasFailed = watch.hasFailed();
    }
    if (status == 0) {
      ASSERT_EQ(qzDestroyDriverConfig(access.handle), 0);
    } else {
      ASSERT_EQ(status, 144);
      ASSERT_LE(access.handle, 1U);
      if (access.handle == 0) ++failuresWhileBuilding;
    }
    ASSERT_TRUE(driverConfigHandleMap().empty());
    if (!hasFailed) break;
  }
  // Guards against a loop in which hardly any failure struck during the build.
  EXPECT_GT(failuresWhileBuilding, 10U);
}

}  // namespace
