#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

class CanStress : public PortTest {
 protected:
  using Export = QZstatus (*)(uint32_t, uint64_t, const CanStressRequestHeader*);

  CanStress() {
    sim::addDevice().onOthers();
    openDriver();
    port = openByIndex({1});
  }

  static Bytes request(uint16_t command, uint32_t size) {
    Bytes bytes = Bytes(9252).setU32(0, size).setU16(4, command).setU16(6, 0xABCD).setU32(16, 1);
    return bytes.resize(std::max(size, 12U));
  }

  static QZstatus send(Export call, uint32_t handle, const Bytes& bytes, uint64_t selector = 1) {
    return call(handle, selector, reinterpret_cast<const CanStressRequestHeader*>(bytes.data()));
  }

  uint32_t port;
};

TEST_F(CanStress, EachCommandIsHandedOnAsItIs) {
  const std::tuple<Export, uint16_t, uint32_t> commands[] = {
      {qzCanStressConfigure, 1184, 9248},   {qzCanStressConfigureTriggerTiming, 1185, 40},
      {qzCanStressConfigure, 1186, 16},     {qzCanStressConfigure, 1187, 24},
      {qzCanStressConfigure, 1188, 280},    {qzCanStressConfigure, 1189, 2072},
      {qzCanStressConfigure, 1190, 32},     {qzCanStressConfigurePulse, 1191, 36},
      {qzCanStressTriggerNow, 1192, 32},    {qzCanStressDeactivateTrigger, 1193, 24},
      {qzCanStressGeneratePulse, 1197, 24}, {qzCanStressDeactivateStress, 1198, 28},
      {qzCanStressConfigure, 1199, 28}};
  const uint32_t withoutInit = openByIndex({1}, 0);
  for (const auto& [call, command, size] : commands) {
    EXPECT_EQ(send(call, port, request(command, size)), 0) << command;
    EXPECT_EQ(sim::lastRequest(0x8000258C).in, request(command, size));
    EXPECT_EQ(sim::lastRequest().outSize, 0U);
    EXPECT_EQ(send(call, port, request(command, size - 4)), 134);
    EXPECT_EQ(send(call, withoutInit, request(command, size)), command == 1199 ? 0 : 158);
  }
}

TEST_F(CanStress, ABadRequestIsNotSent) {
  const std::pair<Bytes, int> cases[] = {{request(1184, 9249), 134},
                                         {request(1185, 40), 132},
                                         {request(1183, 40), 132},
                                         {request(1186, 16).setU8(8, 1), 111},
                                         {request(1186, 16).setU8(10, 1), 133},
                                         {request(1189, 2072).setU32(16, 591), 101},
                                         {request(1184, 9248).setU32(16, 0), 101}};
  for (const auto& [bytes, status] : cases)
    EXPECT_EQ(send(qzCanStressConfigure, port, bytes), status);
  EXPECT_EQ(send(qzCanStressTriggerNow, port, request(1191, 32)), 132);
  EXPECT_EQ(send(qzCanStressTriggerNow, open(1), request(1192, 32)), 147);
  EXPECT_EQ(send(qzCanStressTriggerNow, port, request(1192, 32), QZ_ALL_CHANNELS), 111);
  EXPECT_TRUE(sim::requests(0x8000258C).empty());
}

TEST_F(CanStress, AnAnalogReplyNeverBringsMoreThanWasAskedFor) {
  sim::when(0x80002590).reply([](sim::Request& request) { request.out.fill(7); });
  sim::when(0x80002594).reply([](sim::Request& request) { request.out.fill(7); });

  std::vector<CanStressAnalogComponent> items(15);
  CanStressAnalogComponentList definitions{{24, 1194, 9, 0, {}}, 20, items.data()};
  EXPECT_EQ(qzCanStressGetAnalogComponentDefinitions(port, 1, &definitions), 0);
  EXPECT_EQ(sim::lastRequest().in, words({24, 0x000904AA, 0, 15}).resize(196));
  EXPECT_EQ(definitions.count, 15U);
  EXPECT_EQ(items.back().opaque[11], 7);
  definitions.items = nullptr;
  EXPECT_EQ(qzCanStressGetAnalogComponentDefinitions(NO_PORT, 0, &definitions), 0);
  EXPECT_EQ(sim::lastRequest().in, words({24, 0x000904AA, 0, 0}));
  EXPECT_EQ(definitions.count, 0x07070707U);
  EXPECT_EQ(qzCanStressGetAnalogComponentDefinitions(NO_PORT, 2, &definitions), 255);

  uint32_t numbers[3] = {};
  CanStressAnalogValueList values{{32, 1195, 9, 0, {}}, {4, 5}, 2, numbers};
  EXPECT_EQ(qzCanStressGetAnalogComponentValues(port, 1, &values), 0);
  EXPECT_EQ(sim::lastRequest().in, words({32, 0x000904AB, 0, 4, 5, 2, 0, 0}));
  EXPECT_EQ(Bytes::of(numbers), words({0x07070707, 0x07070707, 0}));
}

TEST_F(CanStress, AnalogComponentsGoInOneBlock) {
  CanStressAnalogComponent items[2] = {{{1}}, {{2}}};
  CanStressAnalogComponentList list{{24, 1196, 9, 0, {}}, 2, items};
  EXPECT_EQ(qzCanStressConfigureAnalogComponents(port, 1, &list), 0);
  EXPECT_EQ(sim::lastRequest(0x80002598).in, words({40, 0x000904AC, 0, 2, 1, 0, 0, 2, 0, 0}));
  for (const uint32_t count : {0U, 0x15555554U}) {
    list.count = count;
    EXPECT_EQ(qzCanStressConfigureAnalogComponents(port, 1, &list), 101);
  }
}

}  // namespace
}  // namespace ports
