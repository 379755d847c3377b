// The requests that every channel driver knows. Each answers success or the status of its failure,
// and writes its outputs on success only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/io/device_request.h"

// Setting a channel up

QZstatus canio_activate_channel(platform::Handle device, uint32_t busType);
QZstatus canio_deactivate_channel(platform::Handle device);
// Prepares a LIN channel.
QZstatus canio_ioctl_20fc(platform::Handle device, uint32_t busType);
// Announces the bus that the channel will be used for.
QZstatus canio_ioctl_2548(platform::Handle device, uint32_t busType, uint32_t second);
QZstatus canio_switch_bustype(platform::Handle device, uint32_t busType);
QZstatus canio_set_channel_index(platform::Handle device, uint32_t channelIndex);
// The name is cut to 64 characters.
QZstatus canio_set_user_name(platform::Handle device, std::string_view name);
QZstatus canio_set_port_option(platform::Handle device, bool applicationTimeSync);

// CAN

struct ChipParameters {
  uint32_t bitrate;
  uint32_t tseg1;
  uint32_t tseg2;
  uint32_t sjw;
  uint32_t sam;
  uint32_t word20;
};
static_assert(sizeof(ChipParameters) == 24);

QZstatus canio_set_chip_param(platform::Handle device, const ChipParameters& parameters);
// `timing` is bit rate, sjw, tseg1 and tseg2, first of the arbitration and then of the data phase.
QZstatus canio_set_chip_param_fd(platform::Handle device, std::array<uint32_t, 8> timing,
                                 std::optional<uint8_t> options);
QZstatus canio_set_default_chip_param(platform::Handle device,
                                      const std::array<uint32_t, 6>& words);
// The top bit of the code chooses the filter for extended ids.
QZstatus canio_set_acceptance(platform::Handle device, uint32_t code, uint32_t mask);
QZstatus canio_add_acceptance_range(platform::Handle device, uint32_t firstId, uint32_t lastId,
                                    bool add);
QZstatus canio_set_output_mode(platform::Handle device, uint32_t mode);
QZstatus canio_set_receive_mode(platform::Handle device, uint32_t errorFrames, uint32_t chipState);
QZstatus canio_set_channel_mode(platform::Handle device, uint32_t tx, uint32_t txrq);
QZstatus canio_set_transceiver_mode(platform::Handle device, uint32_t type, uint32_t lineMode,
                                    uint32_t third);
QZstatus canio_request_chip_state(platform::Handle device);

// Transmitting

// In bytes, of all the entries of one batch.
constexpr uint32_t MAX_TRANSMIT_SIZE = 64768;

// Offers `count` entries in one request. Afterwards, also on failure, `count` is how many of them
// the driver took.
QZstatus canio_transmit(platform::Handle device, uint32_t entrySize, uint32_t& count,
                        const void* entries, uint16_t interfaceVersion);

// The receive queue

QZstatus canio_set_queue_mode(platform::Handle device, uint32_t mode);
QZstatus canio_set_rx_queue_size(platform::Handle device, uint32_t size, uint32_t queueKind);
// Two ways to make two handles share a queue. Both read the queue's id from `idSource` and hand
// it to `device`; older drivers know only the second.
QZstatus canio_connect_rx_queue(platform::Handle device, platform::Handle idSource,
                                uint32_t queueKind);
QZstatus canio_pair_channels(platform::Handle device, platform::Handle idSource);
// The queue's address in this process, valid until the handle is closed. Null on failure.
void* canio_map_rx_queue(platform::Handle device);
QZstatus canio_get_rx_queue_level(platform::Handle device, uint32_t& level);
QZstatus canio_flush_rx_queue(platform::Handle device);
QZstatus canio_set_notification_event(platform::Handle device, platform::Handle event,
                                      uint32_t queueLevel);

// Clocks and timers

QZstatus canio_sync_time(platform::Handle device, uint64_t& time);
QZstatus canio_channel_time(platform::Handle device, uint64_t& time);
QZstatus canio_sync_pulse(platform::Handle device);
QZstatus canio_reset_clock(platform::Handle device);
QZstatus canio_get_clock_offset(platform::Handle device, uint64_t& offset);
QZstatus canio_set_clock_offset(platform::Handle device, uint64_t offset);
QZstatus canio_set_timer_rate(platform::Handle device, uint32_t rate);
// The driver answers the rate that it can really keep.
QZstatus canio_set_timer_rate_and_channel(platform::Handle device, uint32_t& rate);

// The driver's own debug flags. A component name is cut to 255 characters, and must not be null.

QZstatus canio_set_debugflags(platform::Handle device, uint32_t flags);
QZstatus canio_update_debugflags(platform::Handle device, const char* component, uint32_t level);
QZstatus canio_read_debugflags(platform::Handle device, const char* component, uint32_t* level);
