// The bit timing of CAN and CAN FD channels.
#include <bit>
#include <cstdlib>
#include <optional>

#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "kqzapi/can.h"
#include "ports/channel_port/senders.h"

namespace {

// The prescaler that gives this timing from the controllers' 32 MHz clock, if there is one.
std::optional<uint32_t> prescalerFor(uint32_t bitRate, uint32_t tseg1, uint32_t tseg2) {
  constexpr uint64_t CLOCK_HZ = 32'000'000;
  constexpr uint64_t PRECISION = 64;  // A timing that is off by less than this fraction will do.
  const uint64_t quantaPerSecond = uint64_t{bitRate} * (1 + tseg1 + tseg2);
  if (quantaPerSecond == 0) return std::nullopt;

  const uint64_t scaled = CLOCK_HZ * PRECISION / quantaPerSecond;
  const uint64_t prescaler = scaled / PRECISION;
  if (scaled % PRECISION != 0 || prescaler < 2 || prescaler > 256) return std::nullopt;
  return static_cast<uint32_t>(prescaler);
}

bool everyChipHas(uint32_t prescaler) { return prescaler % 4 == 0; }

QZstatus kcanSetChannelParams(uint32_t portHandle, uint64_t selector,
                              const s_qz_chip_params& params) {
  const uint32_t bitRate = params.bitRate & ~QZ_CAN_ANY_PRESCALER;
  const std::optional<uint32_t> prescaler = prescalerFor(bitRate, params.tseg1, params.tseg2);
  if (!prescaler) return QZ_ERR_WRONG_PARAMETER;
  const bool needsFinePrescaler = !everyChipHas(*prescaler);
  if (needsFinePrescaler && (params.bitRate & QZ_CAN_ANY_PRESCALER) == 0)
    return QZ_ERR_WRONG_PARAMETER;

  KCanIoPort* port = canIoPortGetReady(portHandle);
  const QZstatus status = forSelectedChannels(port, selector, [&](const PortChannel& channel) {
    return !needsFinePrescaler || isOneOf(channel.chipType, {1, 7}) ? QZ_SUCCESS
                                                                    : QZ_ERR_WRONG_CHIP_TYPE;
  });
  if (status != QZ_SUCCESS) return status;
  return forSelectedChannels(port, selector, [&](const PortChannel& channel) {
    return canio_set_chip_param(channel.handle,
                                {bitRate, params.tseg1, params.tseg2, params.sjw, params.sam, 0});
  });
}

// Of the timings that every chip has, the first with the best sample point.
std::optional<s_qz_chip_params> bestTimingFor(uint32_t bitRate) {
  constexpr int BEST_SAMPLE_POINT = 69;  // Per cent of the bit.
  std::optional<s_qz_chip_params> best;
  int bestDeviation = 100;
  for (uint8_t tseg1 = 3; tseg1 <= 16; ++tseg1) {
    for (uint8_t tseg2 = 2; tseg2 <= 8; ++tseg2) {
      const std::optional<uint32_t> prescaler = prescalerFor(bitRate, tseg1, tseg2);
      const int deviation = std::abs(100 * (1 + tseg1) / (1 + tseg1 + tseg2) - BEST_SAMPLE_POINT);
      if (!prescaler || !everyChipHas(*prescaler) || deviation >= bestDeviation) continue;
      best = {.bitRate = bitRate, .sjw = 1, .tseg1 = tseg1, .tseg2 = tseg2, .sam = 1};
      bestDeviation = deviation;
    }
  }
  return best;
}

QZstatus kcanSetChannelBitrate(uint32_t portHandle, uint64_t selector, uint32_t bitRate) {
  constexpr uint32_t LOWEST_BIT_RATE = 5000;
  const std::optional<s_qz_chip_params> timing = bestTimingFor(bitRate);
  if (bitRate < LOWEST_BIT_RATE || !timing) return QZ_ERR_WRONG_PARAMETER;
  return kcanSetChannelParams(portHandle, selector, *timing);
}

s_qz_chip_params timingOfRegisters(uint8_t btr0, uint8_t btr1) {
  constexpr uint32_t QUANTA_PER_SECOND = 8'000'000;
  const uint32_t prescaler = (btr0 & 63U) + 1;
  s_qz_chip_params params{};
  params.sjw = static_cast<uint8_t>((btr0 >> 6) + 1);
  params.tseg1 = static_cast<uint8_t>((btr1 & 15) + 1);
  params.tseg2 = static_cast<uint8_t>((btr1 >> 4 & 7) + 1);
  params.sam = hasBit(btr1, 7) ? 3 : 1;
  params.bitRate = QUANTA_PER_SECOND / prescaler / (1U + params.tseg1 + params.tseg2);
  return params;
}

QZstatus kcanFdSetConfiguration(uint32_t portHandle, uint64_t selector,
                                const s_qz_can_fd_conf& configuration) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const auto& [arbitration, data, reserved32, options, reserved34, reserved36] = configuration;
  if (reserved32 != 0 || reserved34 != 0 || reserved36 != 0) return QZ_ERR_WRONG_PARAMETER;
  if ((options & ~QZ_CAN_FD_OPTION_ISO_SELECT) != 0) return QZ_ERR_WRONG_PARAMETER;
  for (const auto [index, channel] : port->select(selector)) {
    if (options != 0 && !supportsCanFdIso(channel)) return QZ_ERR_WRONG_PARAMETER;
  }

  const auto timing = std::bit_cast<std::array<uint32_t, 8>>(std::array{arbitration, data});
  return forSelectedChannels(port, selector, [&](const PortChannel& channel) {
    const auto knownOptions =
        supportsCanFdIso(channel) ? std::optional(configuration.options) : std::nullopt;
    return canio_set_chip_param_fd(channel.handle, timing, knownOptions);
  });
}

}  // namespace

QZstatus qzCanSetChannelBitrate(uint32_t portHandle, uint64_t selector, uint32_t bitrate) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetChannelBitrate, portHandle, selector, bitrate);
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelBitrate, PH: %d, CM: 0x%" PRIx64 ", bitrate: %u, stat: %d\n",
        portHandle, selector, bitrate, status);
  return status;
}

QZstatus qzCanSetChannelParams(uint32_t portHandle, uint64_t selector,
                               const s_qz_chip_params* params) {
  if (params == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetChannelParams, portHandle, selector, *params);
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelParams, PH: %d, CM: 0x%" PRIx64
        ", bitrate: %u, sjw: %d, tseg1: %d, tseg2: %d, sam: %d, stat: %d\n",
        portHandle, selector, params->bitRate, params->sjw, params->tseg1, params->tseg2,
        params->sam, status);
  return status;
}

QZstatus qzCanSetChannelParamsC200(uint32_t portHandle, uint64_t selector, uint8_t btr0,
                                   uint8_t btr1) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(kcanSetChannelParams, portHandle, selector, timingOfRegisters(btr0, btr1));
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelParamsC200, PH: %d, CM: 0x%" PRIx64
        ", btr0: 0x%x, btr1: 0x%x, stat: %d\n",
        portHandle, selector, btr0, btr1, status);
  return status;
}

QZstatus qzCanFdSetConfiguration(uint32_t portHandle, uint64_t selector,
                                 const s_qz_can_fd_conf* configuration) {
  if (configuration == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanFdSetConfiguration, portHandle, selector, *configuration);
  TRACE(QZ_INIT,
        "qzapi: qzCanFdSetConfiguration, PH: %d, CM: 0x%" PRIx64
        ", bitrates: %u/%u, options: 0x%x, stat: %d\n",
        portHandle, selector, configuration->arbitration.bitRate, configuration->data.bitRate,
        configuration->options, status);
  return status;
}
