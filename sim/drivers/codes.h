// The control codes that the channel drivers serve.
#pragma once

#include <cstdint>

namespace sim::code {

// Discovery and access
constexpr uint32_t CARD_INFO = 0x8000209C;
constexpr uint32_t CHANNEL_INFO = 0x800020A0;
constexpr uint32_t INTERFACE_CHANNEL_INFO = 0x800020D0;
constexpr uint32_t REQUEST_ACCESS = 0x80002150;
constexpr uint32_t CLOCK_IDENTITY = 0x80002168;
constexpr uint32_t APPLICATION_ENTRY = 0x80002098;
constexpr uint32_t REGISTRY = 0x80002440;

// A port's channel
constexpr uint32_t ANNOUNCE_BUS_TYPE = 0x80002548;
constexpr uint32_t PREPARE_BUS = 0x800020FC;
constexpr uint32_t SWITCH_BUS_TYPE = 0x800024A8;
constexpr uint32_t SET_CHANNEL_INDEX = 0x80002090;
constexpr uint32_t SET_USER_NAME = 0x80002094;
constexpr uint32_t SET_PORT_OPTION = 0x8000246C;
constexpr uint32_t ACTIVATE = 0x800020F8;
constexpr uint32_t DEACTIVATE = 0x8000204C;
constexpr uint32_t TRANSMIT = 0x800020F4;
constexpr uint32_t FLUSH_TRANSMIT_QUEUE = 0x80002078;
constexpr uint32_t DAIO_PARAMETERS = 0x80002108;
constexpr uint32_t RESTRICT_ETHERNET_EVENTS = 0xD0002038;

// Receive queues
constexpr uint32_t SET_QUEUE_MODE = 0x80002190;
constexpr uint32_t SET_QUEUE_SIZE_OTHER = 0x80002070;
constexpr uint32_t SET_QUEUE_SIZE_3 = 0x800020F0;
constexpr uint32_t SET_QUEUE_SIZE_4 = 0x80002110;
constexpr uint32_t GET_QUEUE_ID = 0x80002134;
constexpr uint32_t PAIR_QUEUE = 0x80002138;
constexpr uint32_t CONNECT_QUEUE = 0x80002144;
constexpr uint32_t MAP_QUEUE = 0x80002060;
constexpr uint32_t FLUSH_QUEUE = 0x80002074;
constexpr uint32_t GET_QUEUE_LEVEL = 0x8000207C;
constexpr uint32_t SET_NOTIFICATION = 0x80002084;

// Clocks and timers
constexpr uint32_t RESET_CLOCK = 0x8000203C;
constexpr uint32_t GET_CLOCK_OFFSET = 0x80002040;
constexpr uint32_t SET_CLOCK_OFFSET = 0x80002044;
constexpr uint32_t SYNC_PULSE = 0x800020E0;
constexpr uint32_t SYNC_TIME = 0x800020E4;
constexpr uint32_t CHANNEL_TIME = 0x800024CC;
constexpr uint32_t SET_TIMER_RATE = 0x80002058;
constexpr uint32_t SET_TIMER_RATE_AND_CHANNEL = 0x80002120;

// CAN
constexpr uint32_t SET_CHIP_PARAMS = 0x80002010;
constexpr uint32_t GET_CHIP_PARAMS = 0x80002014;
constexpr uint32_t SET_CHIP_PARAMS_FD = 0x8000253C;
constexpr uint32_t SET_DEFAULT_CHIP_PARAMS = 0x8000252C;
constexpr uint32_t SET_OUTPUT_MODE = 0x800020BC;
constexpr uint32_t GET_OUTPUT_MODE = 0x800020C0;
constexpr uint32_t SET_TRANSCEIVER_MODE = 0x80002050;
constexpr uint32_t SELECT_STANDARD_IDS = 0x8000201C;
constexpr uint32_t SELECT_EXTENDED_IDS = 0x80002020;
constexpr uint32_t SET_ACCEPTANCE = 0x80002018;
constexpr uint32_t ADD_ACCEPTANCE_RANGE = 0x800020CC;
constexpr uint32_t REMOVE_ACCEPTANCE_RANGE = 0x800020D4;
constexpr uint32_t SET_CHANNEL_MODE = 0x800020B0;
constexpr uint32_t SET_RECEIVE_MODE = 0x800020C4;
constexpr uint32_t REQUEST_CHIP_STATE = 0x80002038;

// Device services
constexpr uint32_t SET_DEBUG_FLAGS = 0x80002544;
constexpr uint32_t UPDATE_DEBUG_FLAGS = 0x8000259C;
constexpr uint32_t READ_DEBUG_FLAGS = 0x800025A0;
constexpr uint32_t VERSION_TEXT = 0x800025A8;
constexpr uint32_t SET_REGION_CODE = 0x800025AC;

// Status ports and time-sync providers
constexpr uint32_t STATUS_PORT_ENTRY = 0x8000216C;
constexpr uint32_t ADD_STATUS_PROVIDER = 0x80002170;
constexpr uint32_t START_STATUS_PORT = 0x800023D4;
constexpr uint32_t SET_STATUS_EVENT = 0x80002C78;

}  // namespace sim::code
