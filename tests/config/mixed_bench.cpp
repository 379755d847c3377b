#include "tests/config/mixed_bench.h"

namespace {

void addRemoteChannel(sim::Bytes& reply, uint32_t hwType, uint32_t hwChannel, uint32_t serial) {
  const size_t card = 8 + size_t{reply.u32(0)} * 724;
  const size_t info = card + 376;
  reply.setU32(0, reply.u32(0) + 1);
  reply.setText(card, "Far Box").setU32(card + 64, hwType).setU32(card + 72, 9);
  reply.setU32(info + 32, hwChannel).setU32(info + 36, 1).setU32(info + 60, serial);
  reply.setU32(info + 72, 1).setU32(info + 76, 7200).setU32(info + 84, 1).setU32(info + 88, 125000);
}

void carry(sim::Channel& carrier, uint32_t flags, const sim::Bytes& reply) {
  carrier.info.setBits(52, flags);
  carrier.on(0xB0003804, 46344, 46344,
             [&reply](sim::Request& request) { request.out.setBytes(0, reply); });
}

}  // namespace

MixedBench::MixedBench() {
  local.card.setU32(260, 0x26).setU32(320, 0x00050607);
  sim::Channel& rich = local.channel(1);
  rich.info.setBits(52, 1U << 31 | 1U << 5).setU32(56, 0xA).setU16(68, 0x40).setU8(80, 3);
  rich.info.setU32(84, 1).setU32(88, 250000).setU32(112, 0x77).setU32(140, 1U << 20);
  rich.info.setU32(148, 0x20001);
  rich.outputMode = 4;

  for (uint32_t hwChannel = 0; hwChannel < 3; ++hwChannel)
    addRemoteChannel(firstRemotes, 62, hwChannel, 501);
  addRemoteChannel(secondRemotes, 62, 0, 502);
  addRemoteChannel(secondRemotes, 63, 0, 503);
  carry(firstCarrier.channel(0), 1U << 20 | 1U << 22, firstRemotes);
  carry(secondCarrier.channel(0), 1U << 30, secondRemotes);

  openDriver();
  away.unplug();
}
