// The datagrams in which the library and a device's LIN firmware talk. They travel as events.
#pragma once

#include <cstring>

#include "core/bytes.h"
#include "kqzapi/lin.h"

constexpr uint8_t LIN_TAG_TO_DEVICE = 12;
constexpr uint8_t LIN_TAG_FROM_DEVICE = 13;

// Toward the device.
enum class LinCommand : uint8_t {
  LINop_LIeHighSpeed = 0x38,
  LIreset = 0x70,
  LIinit = 0x71,
  LINop_LIuninit = 0x72,
  LIstart = 0x73,
  LINop_LIstop = 0x74,
  repetitionCounter = 0xB7,
  checksumTable = 0xBC,
  statPar = 0xC4,
  dynParDispatchEx = 0xC5,
  slaveResponse = 0xCC,
  dlcTable = 0xD4,
  sleep = 0xD7,
  wakeUpParameters = 0xD9,
  wakeUp = 0xDB,
  LINop_LIoption = 0xDD,
  LIversion = 0xF0,
  request = 0xF2,
};

// From the device.
enum class LinReport : uint8_t {
  highSpeedCapable = 0x5F,
  YesNo = 0x81,
  LIrcvErrS = 0x84,
  noAnswer = 0x86,
  LIrcvErrL = 0x88,
  syncError = 0x8A,
  message = 0x90,  // Plus the number of data bytes.
  LIansE = 0xB5,
  LICRCinfo = 0xBB,
  LImodel = 0xC0,
  LIstatus = 0xC1,
  state = 0xC2,
  LIFSMerr = 0xCD,
  LIsleepME = 0xD8,
  LIwakeupE = 0xDA,
};

constexpr uint8_t LINsub_BaudRateChange = 4;

// Each block below is the start of an event's tag data; the rest of a command is zero.

#pragma pack(push, 1)

struct LinShortCommand {
  LinCommand opcode;
  uint8_t parameters[4]{};
};

struct LinBaudRateChange {
  LinCommand opcode = LinCommand::LINop_LIoption;
  uint8_t subCode = LINsub_BaudRateChange;
  uint32_t hiResBaudFactor;
};
static_assert(sizeof(LinBaudRateChange) == 6);

struct LinChecksumTable {
  LinCommand opcode = LinCommand::checksumTable;
  uint8_t firstId = 0;
  uint8_t lastId = QZ_LIN_CHECKSUM_ID_COUNT - 1;
  uint8_t codes[15]{};  // Two bits for each id.
};
static_assert(sizeof(LinChecksumTable) == 18);

struct LinStaticParameters {
  LinCommand opcode = LinCommand::statPar;
  uint8_t modeFlags;
  uint16_t baudFactor;
  uint32_t word20 = 0x03E80212;
};
static_assert(sizeof(LinStaticParameters) == 8);

struct LinIdFilter {
  LinCommand opcode = LinCommand::dynParDispatchEx;
  uint64_t passingIds;
};
static_assert(sizeof(LinIdFilter) == 9);

struct LinSlaveResponse {
  LinCommand opcode = LinCommand::slaveResponse;
  uint8_t bytes17[3] = {0x02, 0x40, 0x00};
  uint8_t id;
  uint8_t data[QZ_LIN_MAX_DLC]{};
  uint8_t checksum;
};
static_assert(sizeof(LinSlaveResponse) == 14);

struct LinDlcTable {
  LinCommand opcode = LinCommand::dlcTable;
  uint8_t firstId;
  uint8_t lastId;
  uint8_t pairs[25]{};  // Four bits for each id, the even one's below.
};
static_assert(sizeof(LinDlcTable) == 28);

struct LinShortReport {
  LinReport opcode;
  uint8_t parameters[3];
};

struct LinMessageReport {
  uint8_t opcode;
  uint8_t idAndFlags;
  uint8_t bytes18[3];
  uint8_t data[QZ_LIN_MAX_DLC];
  uint8_t checksum;
};
static_assert(sizeof(LinMessageReport) == 14);

struct LinModelReport {
  LinReport opcode;
  uint8_t bytes17[3];
  uint32_t firmwareBaudBase;
  uint8_t bytes24[8];
  uint32_t txTimeBase;
  uint32_t hiResRxBaudRateBase;
  uint32_t hiResTxBaudRateBase;
};
static_assert(sizeof(LinModelReport) == 28);

#pragma pack(pop)

template <PlainBlock Report>
Report reportIn(const s_qz_bus_event& datagram) {
  static_assert(sizeof(Report) <= sizeof datagram.tagData);
  Report report;
  std::memcpy(&report, datagram.tagData.raw, sizeof report);
  return report;
}

// `LinReport::message` for messages of every length.
inline LinReport opcodeOf(const s_qz_bus_event& datagram) {
  const uint8_t opcode = datagram.tagData.raw[0];
  const bool isMessage = opcode - static_cast<unsigned>(LinReport::message) <= QZ_LIN_MAX_DLC;
  return isMessage ? LinReport::message : LinReport{opcode};
}
